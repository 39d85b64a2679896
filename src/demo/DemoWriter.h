#pragma once
// Inserting the demo's rows: one prepared INSERT per table and column list,
// values bound (dates as QDate, amounts rounded to cents). The first failure
// is kept and every later insert is skipped, so the caller checks once.

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <initializer_list>
#include <utility>

using DemoValues = std::initializer_list<std::pair<const char*, QVariant>>;

class DemoWriter {
public:
    explicit DemoWriter(QSqlDatabase db) : m_db(db) {}

    void insert(const char* table, DemoValues values);
    void exec(const QString& sql);

    bool ok() const { return m_error.isEmpty(); }
    // Records a failure of work done outside insert()/exec() (the first one is kept).
    void fail(const QString& error) {
        if (m_error.isEmpty())
            m_error = error;
    }
    QSqlDatabase database() const { return m_db; }
    const QString& error() const { return m_error; }
    qint64 rowCount() const { return m_rows; }

private:
    QSqlDatabase m_db;
    QHash<QString, QSqlQuery> m_prepared;
    QString m_error;
    qint64 m_rows = 0;
};

// Reais rounded to cents.
inline double cents(double value) {
    return double(qRound64(value * 100.0)) / 100.0;
}
