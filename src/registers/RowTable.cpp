#include "registers/RowTable.h"

#include "registers/RegisterRecord.h"
#include "shell/Reconnect.h"

#include <QRegularExpression>
#include <QSqlQuery>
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
RowTable readRowsOnce(QSqlDatabase db, const QString& sql, const QVariantList& values) {
    RowTable t;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        t.error = databaseErrorText(q.lastError());
        return t;
    }
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec()) {
        t.error = databaseErrorText(q.lastError());
        return t;
    }
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i)
        t.columns << r.fieldName(i).toUpper();
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < r.count(); ++i) {
            QVariant v = q.value(i);
            if (v.typeId() == QMetaType::QString)
                v = v.toString().trimmed();
            row << v;
        }
        t.rows << row;
    }
    if (q.lastError().isValid()) {
        t.error = databaseErrorText(q.lastError());
        t.rows.clear();
    }
    return t;
}
} // namespace

RowTable readRows(QSqlDatabase db, const QString& sql, const QVariantList& values) {
    RowTable t = readRowsOnce(db, sql, values);
    if (t.error.isEmpty())
        return t;
    // A connection lost since the last read (a server restarted) is opened again.
    QString why;
    if (reopenLostConnection(db, t.error, &why))
        return readRowsOnce(db, sql, values);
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
    int from = list.find(column, key);
    if (from < 0)
        from = qBound(0, currentRow, last);
    return qBound(0, from + (move == NavMove::Next ? 1 : -1), last);
}

QString clientFiscalYear(QSqlDatabase db) {
    const RowTable t = readRows(db, QStringLiteral("SELECT MEXER FROM CADCLI"));
    const QString year = t.value(0, QStringLiteral("MEXER")).toString().trimmed();
    static const QRegularExpression fourDigits(QStringLiteral("^[0-9]{4}$"));
    return fourDigits.match(year).hasMatch() ? year : QString();
}
