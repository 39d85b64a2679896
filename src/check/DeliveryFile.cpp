/*
 * Holds one fixed-width file's bytes and splits them into records, each an offset, a length and a
 * kind of line end. Records and fields are then viewed in place without copies, using field
 * offsets computed once from the layout.
 */
#include "check/DeliveryFile.h"

#include <QFile>
#include <QFileInfo>

// Field offsets are running sums of the widths: widths 4, 6 and 8 give offsets 0, 4 and 10.
DeliveryFile::DeliveryFile(const RecordLayout& layout) : m_layout(&layout), m_width(layout.width()) {
    int offset = 0;
    m_offsets.reserve(layout.fields.size());
    for (const FieldSpec& f : layout.fields) {
        m_offsets.push_back(offset);
        offset += f.width;
    }
}

bool DeliveryFile::read(const QString& path) {
    m_path = path;
    m_bytes.clear();
    m_records.clear();
    m_error.clear();
    // State is cleared first, so a failed or missing read leaves no records from an earlier read.
    // A missing file returns false with no error text.
    m_exists = QFileInfo::exists(path);
    if (!m_exists)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = file.errorString();
        return false;
    }
    m_bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        m_error = file.errorString();
        return false;
    }
    split();
    return true;
}

void DeliveryFile::setBytes(const QByteArray& bytes) {
    m_exists = true;
    m_bytes = bytes;
    split();
}

void DeliveryFile::split() {
    m_records.clear();
    const char* data = m_bytes.constData();
    const qsizetype size = m_bytes.size();
    // Without line ends the bytes are cut every m_width bytes, and a shorter tail at the end
    // becomes a shorter last record.
    if (!m_layout->lineEnd) {
        // Records follow one another without separators.
        for (qsizetype at = 0; at < size; at += m_width)
            m_records.push_back({at, int(qMin<qsizetype>(m_width, size - at)), End::None});
        return;
    }
    // Reserves about one record for every width plus two bytes of line end.
    m_records.reserve(size_t(size / qMax(m_width + 2, 1) + 1));
    qsizetype start = 0;
    while (start < size) {
        qsizetype at = start;
        while (at < size && data[at] != '\r' && data[at] != '\n')
            ++at;
        Record r{start, int(at - start), End::None};
        // Only CR followed by LF counts as CrLf; a lone CR or LF ends the record as Other. So
        // "AB\r\nCD" gives "AB" (CrLf) and "CD" (None), "\n\n" gives two empty records, and a
        // final CRLF adds no empty record.
        if (at + 1 < size && data[at] == '\r' && data[at + 1] == '\n') {
            r.end = End::CrLf;
            start = at + 2;
        } else if (at < size) {
            r.end = End::Other;
            start = at + 1;
        } else {
            start = at;
        }
        m_records.push_back(r);
    }
}

QByteArrayView DeliveryFile::recordBytes(int index) const {
    const Record& r = m_records[size_t(index)];
    return QByteArrayView(m_bytes.constData() + r.offset, r.length);
}

// The view starts at the record's offset plus the field's offset and spans the field's width in
// the layout.
QByteArrayView DeliveryFile::field(int index, int field) const {
    const Record& r = m_records[size_t(index)];
    return QByteArrayView(m_bytes.constData() + r.offset + m_offsets[size_t(field)],
                          m_layout->fields[size_t(field)].width);
}
