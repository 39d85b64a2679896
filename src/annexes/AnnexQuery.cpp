/*
 * Runs one prepared statement for an annex, binding the values in order and stopping at the first
 * step that fails.
 */
#include "annexes/AnnexQuery.h"

#include "shell/LockWait.h"

#include <QSqlError>

bool runAnnexQuery(QSqlQuery& q, const QString& sql, const QVariantList& values, QString* error) {
    // Forward-only is set before prepare, so the rows are read once, front to back.
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        *error = q.lastError().text();
        return false;
    }
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!execLimited(q)) {
        *error = q.lastError().text();
        return false;
    }
    return true;
}
