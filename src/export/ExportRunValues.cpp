/*
 * Gives the entity that queries are limited to, or none when the export is consolidated.
 */
#include "export/ExportRunValues.h"

std::optional<int> ExportRunValues::onlyEntity() const {
    if (consolidated)
        return std::nullopt;
    return entity;
}
