#include "check/Delivery.h"

#include "export/ExportFiles.h"

#include <cstring>

const RecordLayout* layoutOf(const char* fileName) {
    for (const ExportFile& f : exportFiles())
        if (std::strcmp(f.layout.fileName, fileName) == 0)
            return &f.layout;
    return nullptr;
}

const DeliveryRecords& Delivery::file(const RecordLayout& layout) {
    auto it = m_files.find(&layout);
    if (it != m_files.end())
        return *it->second;
    auto file = std::make_unique<DeliveryRecords>(layout);
    const QString path = m_folder.filePath(layout);
    if (!file->read(path) && file->exists() && m_readError.isEmpty())
        m_readError = QStringLiteral("%1: %2").arg(path, file->error());
    m_bytesRead += file->size();
    return *m_files.emplace(&layout, std::move(file)).first->second;
}

const DeliveryRecords* Delivery::file(const char* fileName) {
    const RecordLayout* layout = layoutOf(fileName);
    return layout ? &file(*layout) : nullptr;
}

void Delivery::setBytes(const RecordLayout& layout, const QByteArray& bytes) {
    auto file = std::make_unique<DeliveryRecords>(layout);
    file->setBytes(bytes);
    m_files[&layout] = std::move(file);
}
