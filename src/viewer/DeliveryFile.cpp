#include "viewer/DeliveryFile.h"

#include "export/ExportFiles.h"
#include "shell/Win1252.h"

#include <QFileInfo>
#include <cstring>

const RecordLayout* DeliveryFile::layoutFor(const QString& fileName) {
    const QString name = QFileInfo(fileName).fileName();
    const RecordLayout* best = nullptr;
    for (const ExportFile& f : exportFiles()) {
        const QString candidate = QString::fromLatin1(f.layout.fileName);
        if (name.endsWith(candidate, Qt::CaseInsensitive) &&
            (!best || candidate.size() > qsizetype(std::strlen(best->fileName))))
            best = &f.layout;
    }
    return best;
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
    file_.close();
    copy_.clear();
    file_.setFileName(path);
    if (!file_.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(path, file_.errorString());
        return false;
    }
    size_ = file_.size();
    data_ = nullptr;
    if (size_ > 0) {
        if (uchar* mapped = file_.map(0, size_)) {
            data_ = reinterpret_cast<const char*>(mapped);
        } else {
            copy_ = file_.readAll();
            if (copy_.size() != size_) {
                *error =
                    QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(path, file_.errorString());
                return false;
            }
            data_ = copy_.constData();
        }
    }

    layout_ = layout;
    // Every record starts after a line feed; a last line without one is a
    // record too (Orcamento.txt has no line end at all).
    starts_.clear();
    problems_ = 0;
    qint64 pos = 0;
    while (pos < size_) {
        starts_.push_back(pos);
        const void* lf = std::memchr(data_ + pos, '\n', size_t(size_ - pos));
        pos = lf ? static_cast<const char*>(lf) - data_ + 1 : size_;
    }
    for (int i = 0; i < recordCount(); ++i)
        if (!wellFormed(i))
            ++problems_;

    fieldStarts_.clear();
    int start = 0;
    for (const FieldSpec& f : layout_->fields) {
        fieldStarts_.push_back(start);
        start += f.width;
    }
    return true;
}

DeliveryFile::Span DeliveryFile::span(int index) const {
    const qint64 begin = starts_[size_t(index)];
    const qint64 next = size_t(index) + 1 < starts_.size() ? starts_[size_t(index) + 1] : size_;
    qint64 end = next;
    const bool lf = end > begin && data_[end - 1] == '\n';
    if (lf)
        --end;
    const bool cr = end > begin && data_[end - 1] == '\r';
    if (cr)
        --end;
    const bool lineEndOk = layout_->lineEnd ? (lf && cr) : (!lf && !cr);
    return {begin, end, lineEndOk};
}

QString DeliveryFile::record(int index) const {
    const Span s = span(index);
    return fromWin1252(QByteArray::fromRawData(data_ + s.begin, qsizetype(s.end - s.begin)));
}

int DeliveryFile::recordWidth(int index) const {
    const Span s = span(index);
    return int(s.end - s.begin);
}

bool DeliveryFile::wellFormed(int index) const {
    const Span s = span(index);
    return s.lineEndOk && s.end - s.begin == layout_->recordLength;
}

QString DeliveryFile::problem(int index) const {
    const Span s = span(index);
    QStringList found;
    const int width = int(s.end - s.begin);
    if (width != layout_->recordLength)
        found << QStringLiteral("registro com %1 caracteres; o leiaute pede %2")
                     .arg(width)
                     .arg(layout_->recordLength);
    if (!s.lineEndOk)
        found << (layout_->lineEnd ? QStringLiteral("sem fim de linha CR LF")
                                   : QStringLiteral("com fim de linha, que este arquivo não tem"));
    return found.join(QStringLiteral("; "));
}

QStringView DeliveryFile::field(QStringView record, int field) const {
    const int start = fieldStarts_[size_t(field)];
    if (start >= record.size())
        return {};
    return record.mid(start, layout_->fields[size_t(field)].width);
}
