/*
 * Reads a statement's whole result into memory and offers lookups over it for the register lists,
 * search windows and navigation buttons. readRows runs readRowsOnce and, if that read fails, can
 * reopen the connection and read once more. Column names are stored upper-cased and columnOf
 * upper-cases its argument, so value and find match a column whatever case the caller uses. A
 * failed read leaves the text in error and no rows, which navigationRow treats as an empty list.
 */
#include "registers/RowTable.h"

#include "shell/ClientRecord.h"
#include "shell/Reconnect.h"
#include "shell/SqlRunner.h"

#include <QSqlRecord>

QVariant RowTable::value(int row, const QString& column) const {
    const int c = columnOf(column);
    if (row < 0 || row >= rows.size() || c < 0)
        return {};
    return rows[row].value(c);
}

int RowTable::find(const QString& column, const QVariant& key) const {
    const int c = columnOf(column);
    if (c < 0 || key.isNull())
        return -1;
    for (int r = 0; r < rows.size(); ++r)
        if (rows[r].value(c).toString() == key.toString())
            return r;
    return -1;
}

namespace {
// Any SqlFailure thrown by the cursor or while stepping ends the read; columns already named are
// kept, but the rows are dropped.
RowTable readRowsOnce(QSqlDatabase db, const SqlStatement& sql) {
    RowTable t;
    try {
        QSqlQuery q = SqlRunner(db).cursor(sql);
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i)
            t.columns << r.fieldName(i).toUpper();
        while (SqlRunner::next(q)) {
            QVariantList row;
            for (int i = 0; i < r.count(); ++i) {
                QVariant v = q.value(i);
                if (v.typeId() == QMetaType::QString)
                    v = v.toString().trimmed();
                row << v;
            }
            t.rows << row;
        }
    } catch (const SqlFailure& failure) {
        t.error = failure.message();
        // Cleared so a caller never gets part of a result together with an error.
        t.rows.clear();
    }
    return t;
}
} // namespace

RowTable readRows(QSqlDatabase db, const SqlStatement& sql) {
    RowTable t = readRowsOnce(db, sql);
    if (t.error.isEmpty())
        return t;
    // A connection lost since the last read (a server restarted) is opened again.
    QString why;
    // Only one retry: the second read's result is returned as it comes, error included.
    if (reopenLostConnection(db, t.error, &why))
        return readRowsOnce(db, sql);
    // When reopening fails for a stated reason, that reason replaces the first read's error text.
    if (!why.isEmpty())
        t.error = why;
    return t;
}

int navigationRow(const RowTable& list, NavMove move, const QString& column, const QVariant& key,
                  int currentRow) {
    const int last = int(list.rows.size()) - 1;
    if (last < 0)
        return -1;
    if (move == NavMove::First)
        return 0;
    if (move == NavMove::Last)
        return last;
    // Example: with 5 rows and the key on row 4, Next gives qBound(0, 5, 4) = 4, so it stays on
    // the last row; with the key missing and currentRow 9, Prior starts from 4 and gives 3.
    int from = list.find(column, key);
    if (from < 0)
        from = qBound(0, currentRow, last);
    return qBound(0, from + (move == NavMove::Next ? 1 : -1), last);
}

QString clientFiscalYear(QSqlDatabase db) {
    return ClientRecord::of(db).fiscalYear();
}
