#pragma once
// Rows reach a report through a cursor: first(), then next() until atEnd(),
// reading value(column) for the current row. Column names are matched without
// regard to case, as the database returns them in capitals.
//
// Two sources are at hand: a database query (streamed, forward-only) and a list
// of rows built in memory.

#include <QHash>
#include <QList>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

class ReportCursor {
public:
    virtual ~ReportCursor() = default;
    // Goes to the first row; false when there is none (or on an error).
    virtual bool first() = 0;
    // Goes to the next row; false at the end (or on an error).
    virtual bool next() = 0;
    virtual bool atEnd() const = 0;
    virtual QVariant value(const QString& column) const = 0;
    // The names of the columns, as the source gives them.
    virtual QStringList columns() const = 0;
    // Why the rows stopped, when they stopped on an error (a failed query).
    virtual QString errorText() const { return {}; }
};

// Over a database query. The query may be prepared with its values bound and
// not yet run (first() runs it) or already run. It is read forward only, so
// first() can be called once. CHAR columns lose their padding and text BLOBs
// (UTF-8 bytes) become text.
class QueryCursor : public ReportCursor {
public:
    explicit QueryCursor(QSqlQuery query);
    bool first() override;
    bool next() override;
    bool atEnd() const override { return m_atEnd; }
    QVariant value(const QString& column) const override;
    QStringList columns() const override { return m_columns; }
    QString errorText() const override { return m_error; }

private:
    bool fetch(bool ok);
    QSqlQuery m_query;
    QStringList m_columns;
    QHash<QString, int> m_index; // upper-case name -> position
    bool m_atEnd = true;
    bool m_started = false;
    QString m_error;
};

// Over rows held in memory, each a map from column name to value.
class ListCursor : public ReportCursor {
public:
    explicit ListCursor(QList<QVariantMap> rows, QStringList columns = {});
    bool first() override;
    bool next() override;
    bool atEnd() const override { return m_pos >= m_rows.size(); }
    QVariant value(const QString& column) const override;
    QStringList columns() const override { return m_columns; }

private:
    QList<QVariantMap> m_rows;
    QStringList m_columns;
    QHash<QString, QString> m_keyOf; // upper-case name -> key as given
    qsizetype m_pos = 0;
};
