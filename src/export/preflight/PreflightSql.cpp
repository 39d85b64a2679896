#include "export/preflight/PreflightSql.h"

#include "shell/LockWait.h"

#include <QSqlError>
#include <QSqlQuery>

namespace preflight {

namespace {
QString errorText(const QSqlError& e) {
    const QString db = e.databaseText().trimmed();
    return db.isEmpty() ? e.text() : db;
}

QSqlQuery prepared(const QSqlDatabase& db, const QString& sql, const QVariantMap& binds) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw SqlFailure{errorText(q.lastError())};
    for (auto it = binds.begin(); it != binds.end(); ++it)
        q.bindValue(QLatin1Char(':') + it.key(), it.value());
    if (!execLimited(q))
        throw SqlFailure{errorText(q.lastError())};
    return q;
}
} // namespace

QList<QSqlRecord> selectRows(const QSqlDatabase& db, const QString& sql, const QVariantMap& binds) {
    QSqlQuery q = prepared(db, sql, binds);
    QList<QSqlRecord> rows;
    // The column list is read once: the Firebird driver asks the database for
    // it again on every record() call.
    const QSqlRecord columns = q.record();
    while (q.next()) {
        QSqlRecord row = columns;
        for (int i = 0; i < columns.count(); ++i)
            row.setValue(i, q.value(i));
        rows.append(row);
    }
    // Firebird may report a failure of a SELECT only while its rows are fetched.
    if (q.lastError().isValid())
        throw SqlFailure{errorText(q.lastError())};
    return rows;
}

QVariant selectValue(const QSqlDatabase& db, const QString& sql, const QVariantMap& binds) {
    const auto rows = selectRows(db, sql, binds);
    return rows.isEmpty() ? QVariant() : rows.first().value(0);
}

void execute(const QSqlDatabase& db, const QString& sql, const QVariantMap& binds) {
    prepared(db, sql, binds);
}

QVariantMap toMap(const QSqlRecord& record) {
    QVariantMap map;
    for (int i = 0; i < record.count(); ++i)
        map.insert(record.fieldName(i).toUpper(), record.value(i));
    return map;
}

} // namespace preflight
