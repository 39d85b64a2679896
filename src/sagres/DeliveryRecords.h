#pragma once
// One file of a delivery mapped whole, cut into its records as the court's
// reader cuts it: at each line end for files that end their records with
// CR LF, every `width` bytes for the one file that does not. The bytes stay
// as they are (Windows-1252); fields are read as views into them.

#include "sagres/RecordLayout.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

// The layout whose file name `fileName` ends with; the longest wins, so
// "...Liquidacao.txt" is not taken for "...Acao.txt". nullptr when none.
const RecordLayout* layoutEnding(const QString& fileName, Qt::CaseSensitivity cs = Qt::CaseSensitive);

class DeliveryRecords {
public:
    // How a record ended. A record of the file without line ends (cut every
    // width bytes) ends with None, or with the line end that follows it at
    // the end of the file.
    enum class End : unsigned char {
        CrLf,  // as the export writes
        Other, // a lone CR or LF (a line break the export never writes)
        None,  // no line end: the end of the file, or the file has none
    };
    struct Record {
        qsizetype offset = 0;
        int length = 0;
        End end = End::CrLf;
    };

    DeliveryRecords() = default;
    explicit DeliveryRecords(const RecordLayout& layout);

    // Reads `path`, mapped; false when the file is missing (`exists()`
    // false) or cannot be read (`error()` says why).
    bool read(const QString& path);
    // The same, read in pieces of about `pieceSize` bytes into `buffer`, each
    // piece cut into whole records and handed to `use` (the records of one
    // piece only, numbered from 0): a file consulted once is so read while
    // its bytes are still in the processor's cache, into memory taken once.
    bool readInPieces(const QString& path, QByteArray* buffer, qsizetype pieceSize,
                      const std::function<void(const DeliveryRecords&)>& use);
    // Uses bytes already in memory (tests).
    void setBytes(const QByteArray& bytes);

    const RecordLayout& layout() const { return *m_layout; }
    const QString& path() const { return m_path; }
    bool exists() const { return m_exists; }
    const QString& error() const { return m_error; }
    qsizetype size() const { return m_size; }
    const std::vector<Record>& records() const { return m_records; }
    int recordCount() const { return int(m_records.size()); }

    // Start of each field within a record of the layout's width.
    int fieldOffset(int field) const { return m_offsets[size_t(field)]; }
    // The record's whole bytes, and one field of a record of full width.
    QByteArrayView recordBytes(int index) const;
    QByteArrayView field(int index, int field) const;
    // The first byte of a record.
    const char* recordData(int index) const { return m_data + m_records[size_t(index)].offset; }
    bool fullWidth(int index) const { return m_records[size_t(index)].length == m_width; }

private:
    bool open(const QString& path);
    // Cuts the bytes into records; with `last` false a record the bytes end
    // inside of is left out. Returns the bytes the records take.
    qsizetype split(bool last = true);

    const RecordLayout* m_layout = nullptr;
    QString m_path;
    QString m_error;
    bool m_exists = false;
    int m_width = 0;
    std::unique_ptr<QFile> m_file; // kept open while its bytes are mapped
    QByteArray m_bytes;            // the bytes when they are not mapped
    const char* m_data = nullptr;
    qsizetype m_size = 0;
    std::vector<Record> m_records;
    std::vector<int> m_offsets;
};
