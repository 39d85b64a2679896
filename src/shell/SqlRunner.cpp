/*
 * Funnels every statement through cursor() or run(). Both prepare, bind and execute through
 * execLimited and turn any refusal into SqlFailure. rows(), value() and execute() are thin uses of
 * cursor(). next() raises errors that only surface while rows are fetched.
 */
#include "shell/SqlRunner.h"

#include "shell/LockWait.h"

QString databaseError(const QSqlError& error) {
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.text().trimmed();
    return text.isEmpty() ? QStringLiteral("Erro desconhecido no banco de dados") : text;
}

QSqlQuery SqlRunner::cursor(const SqlStatement& sql) const {
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    // Both a refused prepare and a failed execution read q's lastError, so the message names
    // whichever step failed.
    if (!sql.prepare(q) || !execLimited(q))
        throw SqlFailure(databaseError(q.lastError()));
    return q;
}

bool SqlRunner::next(QSqlQuery& cursor) {
    if (cursor.next())
        return true;
    // Firebird may report the failure of a SELECT only while its rows are fetched.
    if (cursor.lastError().isValid())
        throw SqlFailure(databaseError(cursor.lastError()));
    return false;
}

QList<QSqlRecord> SqlRunner::rows(const SqlStatement& sql) const {
    QSqlQuery q = cursor(sql);
    QList<QSqlRecord> rows;
    // The column list is read once: the Firebird driver asks the database for
    // it again on every record() call.
    const QSqlRecord columns = q.record();
    while (next(q)) {
        // Copying the column record keeps each field's name and type, and only the values are set.
        QSqlRecord row = columns;
        for (int i = 0; i < columns.count(); ++i)
            row.setValue(i, q.value(i));
        rows.append(row);
    }
    return rows;
}

QVariant SqlRunner::value(const SqlStatement& sql) const {
    QSqlQuery q = cursor(sql);
    // Only the first row is fetched, and any further rows are left unread.
    return next(q) ? q.value(0) : QVariant();
}

void SqlRunner::execute(const SqlStatement& sql) const {
    // The returned query is dropped; the call matters only for the exception it may throw.
    cursor(sql);
}

QSqlQuery SqlRunner::prepared(const QString& text) const {
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    if (!q.prepare(text))
        throw SqlFailure(databaseError(q.lastError()));
    return q;
}

void SqlRunner::run(QSqlQuery& prepared, const QVariantList& values) {
    // finish() releases the previous run's result, so the same prepared statement can run again
    // with new values.
    prepared.finish();
    for (int i = 0; i < values.size(); ++i)
        prepared.bindValue(i, values.at(i));
    if (!execLimited(prepared))
        throw SqlFailure(databaseError(prepared.lastError()));
}
