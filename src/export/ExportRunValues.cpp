#include "export/ExportRunValues.h"

std::optional<int> ExportRunValues::onlyEntity() const {
    if (consolidated)
        return std::nullopt;
    return entity;
}

SqlStatement ExportRunValues::monthCondition(const QString& column) const {
    return periodCondition(column, period.first, period.last);
}

SqlStatement ExportRunValues::entityCondition(const QString& column) const {
    return ::entityCondition(column, onlyEntity());
}
