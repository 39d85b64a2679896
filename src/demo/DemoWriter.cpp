/*
 * Writes the demo's rows. insert() builds a key from the table and its column list, prepares one
 * INSERT per key, keeps it for reuse, and binds the values by position. exec() runs raw SQL. Both
 * do nothing once an error is recorded, so the first failure is the one kept. Only successful
 * inserts are counted.
 */
#include "demo/DemoWriter.h"

#include <QSqlError>
#include <QStringList>

void DemoWriter::insert(const char* table, DemoValues values) {
    if (!ok())
        return;
    QStringList columns;
    for (const auto& v : values)
        columns << QString::fromLatin1(v.first);
    const QString key =
        QString::fromLatin1(table) + QLatin1Char('(') + columns.join(QLatin1Char(',')) + QLatin1Char(')');
    // Column order is part of the key, so the same columns listed in another order get their own
    // prepared statement.
    auto it = m_prepared.find(key);
    if (it == m_prepared.end()) {
        QSqlQuery q(m_db);
        QStringList marks;
        for (int i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        if (!q.prepare(QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(key, marks.join(QLatin1Char(','))))) {
            m_error = key + QStringLiteral(": ") + q.lastError().text();
            return;
        }
        it = m_prepared.insert(key, q);
    }
    QSqlQuery& q = it.value();
    int i = 0;
    for (const auto& v : values) {
        QVariant value = v.second;
        // A double such as 0.125 becomes 12.5 cents, rounds to 13, and is bound as 0.13.
        if (value.typeId() == QMetaType::Double)
            value = cents(value.toDouble());
        q.bindValue(i++, value);
    }
    if (!q.exec())
        m_error = key + QStringLiteral(": ") + q.lastError().text();
    else
        ++m_rows;
}

void DemoWriter::exec(const QString& sql) {
    if (!ok())
        return;
    QSqlQuery q(m_db);
    if (!q.exec(sql))
        m_error = sql + QStringLiteral(": ") + q.lastError().text();
}
