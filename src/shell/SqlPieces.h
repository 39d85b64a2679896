#pragma once
// Named pieces of the SQL that the export files and the annexes run, each a
// SqlStatement (shell/SqlStatement.h) that brings its own bound values. The
// text itself is written to be read (and pasted into isql, with the values
// put in place of the marks).

#include "shell/SqlStatement.h"

#include <QString>
#include <QVariant>
#include <optional>

// One bound value: "?".
inline SqlStatement boundValue(const QVariant& value) {
    return {QStringLiteral("?"), {value}};
}

// " AND <column> = ?" with the entity bound; empty without an entity (a
// consolidated export, or a report of every entity).
inline SqlStatement entityCondition(const QString& column, std::optional<int> entity) {
    if (!entity)
        return {};
    return {QStringLiteral(" AND %1 = ?").arg(column), {*entity}};
}

// Commitments carried over from earlier years ("restos a pagar") are those
// whose allocation's ledger account begins with 3211. The pattern as SQL text,
// for statements kept as one literal: "WHERE D.BALCO LIKE " CARRIED_OVER_PATTERN.
#define CARRIED_OVER_PATTERN "'3211%'"
// "<column> LIKE '3211%'". Written into the text, not bound, so the database
// can still use an index on the column.
inline QString carriedOverAccount(const QString& column) {
    return QStringLiteral("%1 LIKE " CARRIED_OVER_PATTERN).arg(column);
}
// "(NOT <column> LIKE '3211%' OR <column> IS NULL)": the year's own commitments.
inline QString ownYearAccount(const QString& column) {
    return QStringLiteral("(NOT %1 OR %2 IS NULL)").arg(carriedOverAccount(column), column);
}
