#pragma once
// A writer's look-up for each row of its file, read once before the rows.
//
// Where a file needs a value per row from elsewhere (a total of the row's
// payments, an account's balance, the first row that names the row's key),
// the writer runs one grouped query for the whole file instead of one query
// per row: its first `keyColumns` columns are the key, the rest the values.
// A query per row costs a round trip each and, without an index of its own,
// a scan of the month each; one query per file reads the month once.
//
// Keys compare as the database compares them in a WHERE: texts without their
// CHAR padding, numbers and dates by value. Two rows of one key: the first
// one read counts, as a FIRST 1 per row would. What a NULL key matches is the
// look-up's choice (the per-row query's "=" or "IS NOT DISTINCT FROM").
//
// Memory holds one entry per key of the file, never the rows of the year.

#include <QHash>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <initializer_list>

class FileLookup {
public:
    enum class NullKey {
        NoMatch,    // "column = value": a NULL in the key finds nothing
        MatchesNull // "column IS NOT DISTINCT FROM value"
    };

    // Reads every row of `rows` (a SqlRunner cursor; a database error while
    // reading throws SqlFailure).
    FileLookup(QSqlQuery rows, int keyColumns, NullKey nulls);

    // The values (the columns after the key) of the key's row; null when the
    // query returned no such row.
    const QVariantList* find(std::initializer_list<QVariant> key) const;
    // The first value of the key's row as text (NULL or no row: empty).
    QString text(std::initializer_list<QVariant> key) const;
    // Value `column` of the key's row as a number (NULL or no row: 0).
    double number(std::initializer_list<QVariant> key, int column = 0) const;

    qsizetype size() const { return m_rows.size(); }

private:
    // Empty when the key holds a NULL that cannot match.
    QString keyOf(const QVariant* begin, const QVariant* end) const;

    QHash<QString, QVariantList> m_rows;
    NullKey m_nulls;
};
