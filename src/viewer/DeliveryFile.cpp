#include "viewer/DeliveryFile.h"

#include "shell/Win1252.h"

#include <QFileInfo>

const RecordLayout* DeliveryFile::layoutFor(const QString& fileName) {
    return layoutEnding(QFileInfo(fileName).fileName(), Qt::CaseInsensitive);
}

bool DeliveryFile::open(const QString& path, QString* error) {
    path_ = path;
    layout_ = nullptr;
    const RecordLayout* layout = layoutFor(path);
    if (!layout) {
        *error =
            QStringLiteral("O arquivo %1 não é um dos arquivos do SAGRES: o nome deve terminar com o nome "
                           "de um dos 41 arquivos (Empenhos.txt, Pagamentos.txt...).")
                .arg(QFileInfo(path).fileName());
        return false;
    }
    records_ = DeliveryRecords(*layout);
    if (!records_.read(path)) {
        *error =
            QStringLiteral("Não foi possível abrir o arquivo %1: %2")
                .arg(path, records_.exists() ? records_.error() : QStringLiteral("arquivo não encontrado"));
        return false;
    }
    layout_ = layout;
    problems_ = 0;
    for (int i = 0; i < recordCount(); ++i)
        if (!wellFormed(i))
            ++problems_;
    return true;
}

QString DeliveryFile::record(int index) const {
    const QByteArrayView bytes = records_.recordBytes(index);
    return fromWin1252(QByteArray::fromRawData(bytes.data(), bytes.size()));
}

int DeliveryFile::recordWidth(int index) const {
    return records_.records()[size_t(index)].length;
}

namespace {
bool lineEndOk(const RecordLayout& layout, DeliveryRecords::End end) {
    return layout.lineEnd ? end == DeliveryRecords::End::CrLf : end == DeliveryRecords::End::None;
}
} // namespace

bool DeliveryFile::wellFormed(int index) const {
    const DeliveryRecords::Record& r = records_.records()[size_t(index)];
    return lineEndOk(*layout_, r.end) && r.length == layout_->recordLength;
}

QString DeliveryFile::problem(int index) const {
    const DeliveryRecords::Record& r = records_.records()[size_t(index)];
    QStringList found;
    if (r.length != layout_->recordLength)
        found << QStringLiteral("registro com %1 caracteres; o leiaute pede %2")
                     .arg(r.length)
                     .arg(layout_->recordLength);
    if (!lineEndOk(*layout_, r.end))
        found << (layout_->lineEnd ? QStringLiteral("sem fim de linha CR LF")
                                   : QStringLiteral("com fim de linha, que este arquivo não tem"));
    return found.join(QStringLiteral("; "));
}

QStringView DeliveryFile::field(QStringView record, int field) const {
    const int start = fieldStart(field);
    if (start >= record.size())
        return {};
    return record.mid(start, layout_->fields[size_t(field)].width);
}
