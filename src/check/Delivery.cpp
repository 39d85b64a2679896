/*
 * Reads one delivery's files from its folder, either keeping each file whole for later lookups or
 * streaming it in pieces to a callback, and counts the bytes read and the first read failure. Kept
 * files are keyed by their layout's address, so every lookup of one layout shares a single read.
 */
#include "check/Delivery.h"

#include "sagres/SagresFile.h"

#include <cstring>

// Linear search over the known files, matching the name exactly, case included.
const RecordLayout* layoutOf(const char* fileName) {
    for (const SagresFile& f : sagresFiles())
        if (std::strcmp(f.layout.fileName, fileName) == 0)
            return &f.layout;
    return nullptr;
}

void Delivery::account(const DeliveryRecords& file, bool read) {
    // A missing file is not an error here. Only the first failure of a file that exists is kept,
    // and later ones are dropped.
    if (!read && file.exists() && m_readError.isEmpty())
        m_readError = QStringLiteral("%1: %2").arg(file.path(), file.error());
    m_bytesRead += file.size();
}

const DeliveryRecords& Delivery::file(const RecordLayout& layout) {
    auto it = m_files.find(&layout);
    if (it != m_files.end())
        return *it->second;
    auto file = std::make_unique<DeliveryRecords>(layout);
    // Whatever read returns, account adds file.size() to the byte count.
    account(*file, file->read(m_folder.filePath(layout)));
    return *m_files.emplace(&layout, std::move(file)).first->second;
}

const DeliveryRecords* Delivery::file(const char* fileName) {
    const RecordLayout* layout = layoutOf(fileName);
    return layout ? &file(*layout) : nullptr;
}

void Delivery::consult(const RecordLayout& layout, QByteArray* buffer,
                       const std::function<void(const DeliveryRecords&)>& use) {
    auto it = m_files.find(&layout);
    // A file already kept, such as one given through setBytes, is handed to use whole in one call
    // and is not read again.
    if (it != m_files.end()) {
        use(*it->second);
        return;
    }
    // Pieces of a quarter of a megabyte stay in the processor's cache from
    // their reading to their last use.
    constexpr qsizetype pieceSize = 256 * 1024;
    DeliveryRecords file(layout);
    account(file, file.readInPieces(m_folder.filePath(layout), buffer, pieceSize, use));
}

void Delivery::setBytes(const RecordLayout& layout, const QByteArray& bytes) {
    auto file = std::make_unique<DeliveryRecords>(layout);
    file->setBytes(bytes);
    // Replaces any file already kept for this layout.
    m_files[&layout] = std::move(file);
}
