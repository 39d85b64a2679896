/*
 * Implements the query-backed and list-backed cursors. Both look up columns by a trimmed,
 * upper-cased key, so "vadem " and "VADEM" reach the same value. The query cursor runs its query,
 * or adopts one already run, on its single first(). It records column positions once and keeps the
 * error text of a failed run or fetch. The list cursor maps each upper-cased key back to the
 * spelling used in its row maps.
 */
#include "ReportCursor.h"

#include <QSqlError>
#include <QSqlRecord>

namespace {
QString key(const QString& column) {
    return column.trimmed().toUpper();
}

// Text as a report prints it: CHAR padding dropped, BLOB text decoded.
QVariant cleaned(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::QString: {
        QString s = v.toString();
        qsizetype n = s.size();
        // Only trailing spaces are dropped and leading ones stay. An all-blank value becomes an
        // empty string, and a value with nothing to drop is returned unchanged.
        while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
            --n;
        return n == s.size() ? v : QVariant(s.left(n));
    }
    case QMetaType::QByteArray:
        return QString::fromUtf8(v.toByteArray());
    default:
        return v;
    }
}
} // namespace

QueryCursor::QueryCursor(QSqlQuery query) : m_query(std::move(query)) {
    m_query.setForwardOnly(true);
}

bool QueryCursor::first() {
    // The query reads forward only, so a second pass cannot rewind. It ends at once, with an
    // error, instead.
    if (m_started) {
        m_error = QStringLiteral("QueryCursor: first() called twice on a forward-only query");
        m_atEnd = true;
        return false;
    }
    m_started = true;
    // A failed prepare() keeps the database's reason; exec() would replace it
    // with "unprepared statement".
    if (!m_query.isActive() && (m_query.lastError().isValid() || !m_query.exec())) {
        m_error = m_query.lastError().text();
        m_atEnd = true;
        return false;
    }
    const QSqlRecord rec = m_query.record();
    for (int i = 0; i < rec.count(); ++i) {
        m_columns << rec.fieldName(i);
        m_index.insert(key(rec.fieldName(i)), i);
    }
    return fetch(m_query.next());
}

bool QueryCursor::next() {
    return !m_atEnd && fetch(m_query.next());
}

bool QueryCursor::fetch(bool ok) {
    m_atEnd = !ok;
    // A SELECT's error can surface at a fetch rather than at exec().
    if (!ok && m_query.lastError().isValid())
        m_error = m_query.lastError().text();
    return ok;
}

QVariant QueryCursor::value(const QString& column) const {
    const int i = m_index.value(key(column), -1);
    // An unknown column and a read past the last row both give a null QVariant.
    return i < 0 || m_atEnd ? QVariant() : cleaned(m_query.value(i));
}

ListCursor::ListCursor(QList<QVariantMap> rows, QStringList columns)
    : m_rows(std::move(rows)), m_columns(std::move(columns)) {
    if (m_columns.isEmpty() && !m_rows.isEmpty())
        m_columns = m_rows.first().keys();
    // Keys are gathered from every row, so a column missing from the first row can still be found.
    for (const auto& row : m_rows)
        for (auto it = row.keyBegin(); it != row.keyEnd(); ++it)
            m_keyOf.insert(key(*it), *it);
    for (const auto& c : std::as_const(m_columns))
        m_keyOf.insert(key(c), c);
}

bool ListCursor::first() {
    m_pos = 0;
    return !atEnd();
}

bool ListCursor::next() {
    if (!atEnd())
        ++m_pos;
    return !atEnd();
}

QVariant ListCursor::value(const QString& column) const {
    if (atEnd())
        return {};
    // When the upper-cased name is not known, the name as given is looked up directly. A key
    // absent from the row's map gives a null QVariant.
    return m_rows.at(m_pos).value(m_keyOf.value(key(column), column));
}
