#pragma once
// One delivery being checked or consulted: its folder and its files. The
// delivery checked keeps each file it reads for the rest of the check; an
// earlier delivery is consulted file by file, each read into one shared
// buffer, used and dropped.

#include "check/DeliveryFolder.h"
#include "sagres/DeliveryRecords.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <unordered_map>

class Delivery {
public:
    explicit Delivery(DeliveryFolder folder) : m_folder(std::move(folder)) {}

    const DeliveryFolder& folder() const { return m_folder; }
    // The layout's file, read on first use and kept (missing: no records, `exists()` false).
    const DeliveryRecords& file(const RecordLayout& layout);
    // The file of that name ("Empenhos.txt"); nullptr when no layout has it.
    const DeliveryRecords* file(const char* fileName);
    // The layout's file read in pieces into `buffer` and handed to `use`
    // piece by piece, not kept (a file already kept is handed whole).
    void consult(const RecordLayout& layout, QByteArray* buffer,
                 const std::function<void(const DeliveryRecords&)>& use);
    // Files given in memory instead of read from the folder (tests).
    void setBytes(const RecordLayout& layout, const QByteArray& bytes);

    // The first read failure of a file that exists, empty when none.
    const QString& readError() const { return m_readError; }
    qint64 bytesRead() const { return m_bytesRead; }

private:
    void account(const DeliveryRecords& file, bool read);

    DeliveryFolder m_folder;
    std::unordered_map<const RecordLayout*, std::unique_ptr<DeliveryRecords>> m_files;
    QString m_readError;
    qint64 m_bytesRead = 0;
};

// The layout of a file name ("Empenhos.txt"); nullptr when none.
const RecordLayout* layoutOf(const char* fileName);
