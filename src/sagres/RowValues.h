#pragma once
// Reading a query's rows the way the writers need them: every column as text
// (NULL as an empty text, CHAR padding dropped, text blobs decoded).
//
// Columns are found by name once per query, never per row: the database
// driver rebuilds the whole column description (with a metadata query per
// column) each time a value is asked for by name.

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <stdexcept>

inline QString columnText(const QVariant& v) {
    if (v.isNull())
        return {};
    QString s = v.typeId() == QMetaType::QByteArray ? QString::fromUtf8(v.toByteArray()) : v.toString();
    // CHAR(n) columns arrive padded with spaces.
    qsizetype end = s.size();
    while (end > 0 && s.at(end - 1) == QLatin1Char(' '))
        --end;
    s.truncate(end);
    return s;
}

// The current row of `query` by column name, or as a whole record.
class RowValues {
public:
    explicit RowValues(const QSqlQuery& query) : m_query(query), m_record(query.record()) {
        for (int i = 0; i < m_record.count(); ++i)
            m_index.insert(m_record.fieldName(i).toUpper(), i);
    }

    QVariant value(const char* column) const { return m_query.value(indexOf(column)); }
    QString text(const char* column) const { return columnText(value(column)); }
    // The current row with its column names, for code that reads records.
    const QSqlRecord& record() {
        for (int i = 0; i < m_record.count(); ++i)
            m_record.setValue(i, m_query.value(i));
        return m_record;
    }

private:
    int indexOf(const char* column) const {
        const auto it = m_index.constFind(QString::fromLatin1(column));
        if (it == m_index.constEnd())
            throw std::logic_error(std::string("query has no column ") + column);
        return *it;
    }

    const QSqlQuery& m_query;
    QSqlRecord m_record;
    QHash<QString, int> m_index;
};
