#pragma once
// The rows of a list statement, read at once: what the register lists and the
// search windows show.

#include "shell/SqlStatement.h"

#include <QSqlDatabase>
#include <QStringList>
#include <QVariantList>

struct RowTable {
    QStringList columns; // column names as the statement gives them, upper case
    QList<QVariantList> rows;
    QString error; // the database's error text when the statement failed

    bool ok() const { return error.isEmpty(); }
    int columnOf(const QString& name) const { return columns.indexOf(name.toUpper()); }
    QVariant value(int row, const QString& column) const;
    // Row holding `key` in `column`, or -1.
    int find(const QString& column, const QVariant& key) const;
};

// Runs `sql` (through SqlRunner) and reads every row. Text columns are
// trimmed (CHAR columns arrive padded). A connection lost since the last read
// is opened again once.
RowTable readRows(QSqlDatabase db, const SqlStatement& sql);

enum class NavMove { First, Prior, Next, Last };

// The row a navigation button lands on: the first or last row, or one step
// forward or back from the row holding `key` in `column` (from `currentRow`
// when the key is not in the list), staying on the last (first) row at the
// end. -1 for an empty list.
int navigationRow(const RowTable& list, NavMove move, const QString& column, const QVariant& key,
                  int currentRow);

// The fiscal year of the database: column MEXER of the client record (CADCLI),
// four digits; empty when it cannot be read or is not a year.
QString clientFiscalYear(QSqlDatabase db);
