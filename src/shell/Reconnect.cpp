/*
 * Reopens a database connection after a statement fails because the connection was lost, and
 * probes a connection before work starts. Both paths refuse to reopen while a TransactionGuard
 * transaction is open on it.
 */
#include "shell/Reconnect.h"

#include "shell/LockWait.h"
#include "shell/TransactionGuard.h"

#include <QSqlError>
#include <QSqlQuery>

bool reopenLostConnection(QSqlDatabase db, const QString& failure, QString* why) {
    // A closed connection is reopened whatever the failure text says. An open one is reopened only
    // when the text says it was lost.
    if (!db.isValid() || (db.isOpen() && !isConnectionLost(failure)) || TransactionGuard::isOpenOn(db))
        return false;
    db.close();
    if (db.open())
        return true;
    if (why)
        *why = db.lastError().text();
    return false;
}

bool ensureConnection(QSqlDatabase db, QString* why) {
    QString failure;
    if (db.isOpen()) {
        QSqlQuery probe(db);
        if (probe.exec(QStringLiteral("SELECT 1 FROM RDB$DATABASE")))
            return true;
        failure = probe.lastError().text();
    }
    if (reopenLostConnection(db, failure, why))
        return true;
    // Keeps the reopen attempt's reason when there was one. Otherwise it keeps the probe's failure
    // text.
    if (why && why->isEmpty())
        *why = failure;
    return false;
}
