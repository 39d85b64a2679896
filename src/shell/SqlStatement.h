#pragma once
// One statement the program runs: its text together with the values bound
// to its "?" marks, in the order they stand. Pieces are joined with +, and
// each piece brings its own values, so dates, entities and typed texts never
// enter the text. SqlRunner runs it; shell/SqlPieces.h holds the named
// pieces that many statements share.
//
//   SqlStatement sql = "SELECT NEMPG FROM DESPES WHERE " + period.condition("DATAE");
//   sql += entityCondition("EMPRESA", entity);

#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>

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
