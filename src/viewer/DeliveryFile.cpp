/*
 * Reads a delivery file back through the layout chosen by its name. `open` picks the layout, cuts
 * the file into records and counts the ill-formed ones. The per-record methods decode text, check
 * width and line end, and slice fields, all through `m_layout` and `m_records`, so they need a
 * successful `open` first.
 */
#include "viewer/DeliveryFile.h"

#include "shell/Win1252.h"

#include <QFileInfo>

const RecordLayout* DeliveryFile::layoutFor(const QString& fileName) {
    // Only the file name is matched, so the directory part of the path plays no role.
    return layoutEnding(QFileInfo(fileName).fileName(), Qt::CaseInsensitive);
}

bool DeliveryFile::open(const QString& path, QString* error) {
    m_path = path;
    // Cleared first so `isOpen()` is false after any failed attempt.
    m_layout = nullptr;
    const RecordLayout* layout = layoutFor(path);
    if (!layout) {
        *error =
            QStringLiteral("O arquivo %1 não é um dos arquivos do SAGRES: o nome deve terminar com o nome "
                           "de um dos 41 arquivos (Empenhos.txt, Pagamentos.txt...).")
                .arg(QFileInfo(path).fileName());
        return false;
    }
    m_records = DeliveryRecords(*layout);
    if (!m_records.read(path)) {
        *error =
            QStringLiteral("Não foi possível abrir o arquivo %1: %2")
                .arg(path, m_records.exists() ? m_records.error() : QStringLiteral("arquivo não encontrado"));
        return false;
    }
    // The layout is set only after a successful read, so `isOpen()` means records are available.
    m_layout = layout;
    m_problems = 0;
    for (int i = 0; i < recordCount(); ++i)
        if (!wellFormed(i))
            ++m_problems;
    return true;
}

QString DeliveryFile::record(int index) const {
    const QByteArrayView bytes = m_records.recordBytes(index);
    // `fromRawData` wraps the record's bytes without copying; only the decoded `QString` is new.
    return fromWin1252(QByteArray::fromRawData(bytes.data(), bytes.size()));
}

int DeliveryFile::recordWidth(int index) const {
    return m_records.records()[size_t(index)].length;
}

namespace {
bool lineEndOk(const RecordLayout& layout, DeliveryRecords::End end) {
    // A layout with line ends requires CR LF on every record; one without requires none, and any
    // other end fails either way.
    return layout.lineEnd ? end == DeliveryRecords::End::CrLf : end == DeliveryRecords::End::None;
}
} // namespace

bool DeliveryFile::wellFormed(int index) const {
    const DeliveryRecords::Record& r = m_records.records()[size_t(index)];
    return lineEndOk(*m_layout, r.end) && r.length == m_layout->recordLength;
}

QString DeliveryFile::problem(int index) const {
    const DeliveryRecords::Record& r = m_records.records()[size_t(index)];
    QStringList found;
    // Both faults can appear in one message, joined by "; ".
    if (r.length != m_layout->recordLength)
        found << QStringLiteral("registro com %1 caracteres; o leiaute pede %2")
                     .arg(r.length)
                     .arg(m_layout->recordLength);
    if (!lineEndOk(*m_layout, r.end))
        found << (m_layout->lineEnd ? QStringLiteral("sem fim de linha CR LF")
                                    : QStringLiteral("com fim de linha, que este arquivo não tem"));
    return found.join(QStringLiteral("; "));
}

QStringView DeliveryFile::field(QStringView record, int field) const {
    const int start = fieldStart(field);
    // A record too short to reach the field gives an empty view.
    if (start >= record.size())
        return {};
    // `mid` clips at the record's end. In a 10-character record, a field starting at 8 with width
    // 5 yields 2 characters.
    return record.mid(start, m_layout->fields[size_t(field)].width);
}
