#pragma once
// Named pieces of the SQL that the export files and the annexes run.
//
// A statement is its text together with the values bound to its "?" marks,
// in the order they stand: pieces are joined with +, and each piece brings
// its own values, so dates, entities and other typed values never enter the
// text. The text itself is written to be read (and pasted into isql, with
// the values put in place of the marks).

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <optional>

class SqlStatement {
public:
    SqlStatement() = default;
    SqlStatement(const QString& text) : m_text(text) {} // NOLINT: a text is a statement without values
    SqlStatement(const char* text) : m_text(QString::fromUtf8(text)) {} // NOLINT: likewise
    SqlStatement(const QString& text, QVariantList values) : m_text(text), m_values(std::move(values)) {}

    const QString& text() const { return m_text; }
    const QVariantList& values() const { return m_values; }
    bool isEmpty() const { return m_text.isEmpty(); }

    SqlStatement& operator+=(const SqlStatement& other) {
        m_text += other.m_text;
        m_values += other.m_values;
        return *this;
    }
    friend SqlStatement operator+(SqlStatement a, const SqlStatement& b) { return a += b; }

    // Prepares `query` with the text and binds the values; false when the
    // database refuses the text (query.lastError() says why).
    bool prepare(QSqlQuery& query) const {
        if (!query.prepare(m_text))
            return false;
        for (int i = 0; i < m_values.size(); ++i)
            query.bindValue(i, m_values.at(i));
        return true;
    }

private:
    QString m_text;
    QVariantList m_values;
};

// One bound value: "?".
inline SqlStatement boundValue(const QVariant& value) {
    return {QStringLiteral("?"), {value}};
}

// "(<column> >= ? AND <column> <= ?)", the period's first and last day bound.
inline SqlStatement periodCondition(const QString& column, const QDate& first, const QDate& last) {
    return {QStringLiteral("(%1 >= ? AND %1 <= ?)").arg(column), {first, last}};
}

// " AND <column> = ?" with the entity bound; empty without an entity (a
// consolidated export, or a report of every entity).
inline SqlStatement entityCondition(const QString& column, std::optional<int> entity) {
    if (!entity)
        return {};
    return {QStringLiteral(" AND %1 = ?").arg(column), {*entity}};
}

// Commitments carried over from earlier years ("restos a pagar") are those
// whose allocation's ledger account begins with 3211. The pattern as SQL text,
// for statements kept as one literal: "WHERE D.BALCO LIKE " CARRIED_OVER_PATTERN.
#define CARRIED_OVER_PATTERN "'3211%'"
// "<column> LIKE '3211%'". Written into the text, not bound, so the database
// can still use an index on the column.
inline QString carriedOverAccount(const QString& column) {
    return QStringLiteral("%1 LIKE " CARRIED_OVER_PATTERN).arg(column);
}
// "(NOT <column> LIKE '3211%' OR <column> IS NULL)": the year's own commitments.
inline QString ownYearAccount(const QString& column) {
    return QStringLiteral("(NOT %1 OR %2 IS NULL)").arg(carriedOverAccount(column), column);
}

// The database's own error text, or else the driver's general one (never empty
// for an error).
inline QString databaseError(const QSqlError& error) {
    const QString text = error.databaseText().trimmed();
    return text.isEmpty() ? error.text() : text;
}
