#include "sagres/DeliveryRecords.h"

#include "sagres/SagresFile.h"

#include <QFile>
#include <QFileInfo>
#include <cstring>

const RecordLayout* layoutEnding(const QString& fileName, Qt::CaseSensitivity cs) {
    const RecordLayout* best = nullptr;
    for (const SagresFile& f : sagresFiles()) {
        const QLatin1String name(f.layout.fileName);
        if (fileName.endsWith(name, cs) && (!best || name.size() > qsizetype(std::strlen(best->fileName))))
            best = &f.layout;
    }
    return best;
}

DeliveryRecords::DeliveryRecords(const RecordLayout& layout) : m_layout(&layout), m_width(layout.width()) {
    int offset = 0;
    m_offsets.reserve(layout.fields.size());
    for (const FieldSpec& f : layout.fields) {
        m_offsets.push_back(offset);
        offset += f.width;
    }
}

bool DeliveryRecords::open(const QString& path) {
    m_path = path;
    m_bytes.clear();
    m_records.clear();
    m_error.clear();
    m_data = nullptr;
    m_size = 0;
    m_file.reset();
    m_exists = QFileInfo::exists(path);
    if (!m_exists)
        return false;
    m_file = std::make_unique<QFile>(path);
    if (!m_file->open(QIODevice::ReadOnly)) {
        m_error = m_file->errorString();
        return false;
    }
    return true;
}

bool DeliveryRecords::readInPieces(const QString& path, QByteArray* buffer, qsizetype pieceSize,
                                   const std::function<void(const DeliveryRecords&)>& use) {
    if (!open(path))
        return false;
    const qint64 size = m_file->size();
    qsizetype carried = 0; // bytes of an unfinished record kept from the last piece
    qint64 done = 0;
    while (done < size) {
        if (buffer->size() < carried + pieceSize)
            buffer->resize(carried + pieceSize);
        const qint64 want = qMin<qint64>(pieceSize, size - done);
        const qint64 got = m_file->read(buffer->data() + carried, want);
        if (got != want) {
            m_error = m_file->errorString();
            m_file.reset();
            return false;
        }
        done += got;
        m_data = buffer->constData();
        m_size = carried + got;
        const qsizetype used = split(done == size);
        use(*this);
        carried = m_size - used;
        if (carried > 0)
            std::memmove(buffer->data(), buffer->constData() + used, size_t(carried));
        // A record longer than a piece: the next pieces are read after it.
    }
    m_file.reset();
    m_records.clear();
    m_data = nullptr;
    m_size = size;
    return true;
}

bool DeliveryRecords::read(const QString& path) {
    if (!open(path))
        return false;
    // Mapped, not copied: the bytes are read from the page cache where they lie.
    const qint64 size = m_file->size();
    if (size > 0) {
        if (uchar* mapped = m_file->map(0, size)) {
            m_data = reinterpret_cast<const char*>(mapped);
            m_size = size;
        } else {
            m_bytes = m_file->readAll();
            if (m_file->error() != QFileDevice::NoError) {
                m_error = m_file->errorString();
                return false;
            }
            m_data = m_bytes.constData();
            m_size = m_bytes.size();
        }
    }
    split();
    return true;
}

void DeliveryRecords::setBytes(const QByteArray& bytes) {
    m_exists = true;
    m_file.reset();
    m_bytes = bytes;
    m_data = m_bytes.constData();
    m_size = m_bytes.size();
    split();
}

qsizetype DeliveryRecords::split(bool last) {
    m_records.clear();
    const char* data = m_data;
    const qsizetype size = m_size;
    if (!m_layout->lineEnd) {
        // Records follow one another without separators.
        qsizetype at = 0;
        for (; at < size && (last || size - at >= m_width); at += m_width) {
            const QByteArrayView tail(data + at, size - at);
            if (last && !m_records.empty() && (tail == "\r\n" || tail == "\n" || tail == "\r")) {
                // A line end after the last record: that record's end.
                m_records.back().end = tail.size() == 2 ? End::CrLf : End::Other;
                return size;
            }
            m_records.push_back({at, int(qMin<qsizetype>(m_width, size - at)), End::None});
        }
        return qMin(at, size);
    }
    m_records.reserve(size_t(size / qMax(m_width + 2, 1) + 1));
    qsizetype start = 0;
    while (start < size) {
        // A record of full width followed by CR LF, as nearly every record
        // is; a line break inside it is then found by the byte check.
        const qsizetype next = start + m_width;
        if (next + 1 < size && data[next] == '\r' && data[next + 1] == '\n') {
            m_records.push_back({start, m_width, End::CrLf});
            start = next + 2;
            continue;
        }
        // The next LF, then any CR before it: both searches run at memchr's speed.
        const char* lf = static_cast<const char*>(std::memchr(data + start, '\n', size_t(size - start)));
        if (!lf && !last)
            return start; // the rest of this record comes with the next piece
        const qsizetype end = lf ? lf - data : size;
        const char* cr = static_cast<const char*>(std::memchr(data + start, '\r', size_t(end - start)));
        Record r{start, 0, End::None};
        if (cr && cr - data == end - 1 && lf) {
            r.length = int(end - 1 - start);
            r.end = End::CrLf;
            start = end + 1;
        } else if (cr) {
            r.length = int(cr - data - start);
            r.end = End::Other; // a CR that is not followed by LF
            start = cr - data + 1;
        } else if (lf) {
            r.length = int(end - start);
            r.end = End::Other; // a LF without its CR
            start = end + 1;
        } else {
            r.length = int(size - start);
            start = size;
        }
        m_records.push_back(r);
    }
    return size;
}

QByteArrayView DeliveryRecords::recordBytes(int index) const {
    const Record& r = m_records[size_t(index)];
    return QByteArrayView(m_data + r.offset, r.length);
}

QByteArrayView DeliveryRecords::field(int index, int field) const {
    const Record& r = m_records[size_t(index)];
    return QByteArrayView(m_data + r.offset + m_offsets[size_t(field)],
                          m_layout->fields[size_t(field)].width);
}
