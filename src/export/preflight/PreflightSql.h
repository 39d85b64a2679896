#pragma once
// Small query runner of the pre-flight checks: a refused statement becomes a
// SqlFailure carrying the database's own text, which ends the run cleanly.

#include <QList>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QVariantMap>

namespace preflight {

struct SqlFailure {
    QString text;
};

// All rows of a SELECT (named placeholders bound from `binds`).
QList<QSqlRecord> selectRows(const QSqlDatabase& db, const QString& sql, const QVariantMap& binds = {});
// First column of the first row; null when there is no row.
QVariant selectValue(const QSqlDatabase& db, const QString& sql, const QVariantMap& binds = {});
// A statement without result rows.
void execute(const QSqlDatabase& db, const QString& sql, const QVariantMap& binds = {});

// A record as a map of its column names to values (for the reports).
QVariantMap toMap(const QSqlRecord& record);

} // namespace preflight
