#pragma once
// Runs the statements of the accounting database: every SELECT and every
// statement without rows goes through here, prepared with its values bound,
// bounded by execLimited() (shell/LockWait.h) when a LockWaitLimit lives on
// the connection. A statement the database refuses, and a SELECT that fails
// while its rows are fetched, throw SqlFailure with databaseError()'s text.
//
// A long result is read as a cursor, one row at a time, so memory does not
// grow with the rows:
//
//   const SqlRunner run(db);
//   QSqlQuery rows = run.cursor("SELECT NEMPG, VADEM FROM DESPES WHERE " + period.condition("DATAE"));
//   while (SqlRunner::next(rows))
//       total += rows.value(1).toDouble();
//
// A short one (a list, a count, one record) is read whole:
//
//   const QList<QSqlRecord> units = run.rows("SELECT CODLO, NOME FROM TABUNIDADE");
//   const QVariant count = run.value({"SELECT COUNT(*) FROM DESPES WHERE FICHA = ?", {ficha}});
//
//   QSqlQuery name = run.prepared("SELECT NOMRE FROM RECTAB WHERE CODRE = ?");
//   SqlRunner::run(name, {code});
//
// Callers that report instead of throwing catch SqlFailure and show message().
// Only from the thread that owns the connection.

#include "shell/SqlStatement.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <stdexcept>

// The one wording of a database failure: the database's own text, or else the
// driver's general one; never empty.
QString databaseError(const QSqlError& error);

class SqlFailure : public std::runtime_error {
public:
    explicit SqlFailure(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

class SqlRunner {
public:
    explicit SqlRunner(QSqlDatabase db) : m_db(std::move(db)) {}

    // Runs a SELECT and returns it positioned before its first row, forward
    // only: read it with next().
    QSqlQuery cursor(const SqlStatement& sql) const;
    // The next row of a cursor; false after the last one.
    static bool next(QSqlQuery& cursor);

    // Every row of a SELECT, each with its column names (as the statement
    // gives them). Values are as the driver gives them: CHAR columns padded.
    QList<QSqlRecord> rows(const SqlStatement& sql) const;
    // The first column of the first row; null when there is no row.
    QVariant value(const SqlStatement& sql) const;
    // A statement without rows (UPDATE, DELETE, INSERT, EXECUTE PROCEDURE).
    void execute(const SqlStatement& sql) const;

    // A look-up run once per row of a long read: prepared once here, then
    // run with each row's values by run() and read with next().
    QSqlQuery prepared(const QString& text) const;
    static void run(QSqlQuery& prepared, const QVariantList& values);

    const QSqlDatabase& database() const { return m_db; }

private:
    QSqlDatabase m_db;
};
