#pragma once
// A connection to the database can be lost while the program runs: the server
// was restarted or stopped, the network was cut. Every statement on it then
// fails (isConnectionLost() tells those texts apart). The user's retry opens
// it again: saves through TransactionGuard, reads through the helpers below.
//
// A connection is never opened again while a TransactionGuard's transaction
// is open on it: the statements after it would run outside that transaction.

#include <QSqlDatabase>
#include <QString>

// After a statement on `db` failed with `failure`: when the failure says the
// connection was lost, or `db` was left closed by an earlier attempt, opens it
// again. True when it is open again: run the statement again on a new
// QSqlQuery (a query made before keeps the lost attachment). False otherwise;
// `why` (optional) then holds the reason the connection could not be opened,
// when that was tried.
bool reopenLostConnection(QSqlDatabase db, const QString& failure, QString* why = nullptr);

// Before work that starts on `db` (the export run): asks the database a
// trivial question and, when the connection was lost, opens it again. False
// when it cannot be reached; `why` holds the database's reason.
bool ensureConnection(QSqlDatabase db, QString* why);
