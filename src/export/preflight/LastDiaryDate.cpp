#include "export/preflight/LastDiaryDate.h"

#include "export/preflight/PreflightSql.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace preflight {

namespace {

QDate dateOf(const QVariant& v) {
    if (v.isNull())
        return {};
    return v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
}

// The first entry's date on or after `day` (invalid when there is none).
class FirstDateFrom {
public:
    explicit FirstDateFrom(const QSqlDatabase& db) : m_query(db) {
        m_query.setForwardOnly(true);
        if (!m_query.prepare(QStringLiteral("SELECT MIN(DATAE) FROM CONDIA WHERE DATAE >= ?")))
            throw SqlFailure{m_query.lastError().text()};
    }
    QDate operator()(const QDate& day) {
        m_query.bindValue(0, day);
        if (!m_query.exec())
            throw SqlFailure{m_query.lastError().text()};
        const QDate found = m_query.next() ? dateOf(m_query.value(0)) : QDate();
        m_query.finish();
        return found;
    }

private:
    QSqlQuery m_query;
};

} // namespace

QDate lastDiaryDate(const QSqlDatabase& db) {
    // The first entry: MIN reads the ascending index.
    QDate low = dateOf(selectValue(db, QStringLiteral("SELECT MIN(DATAE) FROM CONDIA")));
    if (!low.isValid())
        return {};
    // `low` is an entry's date and the last one lies in [low, high].
    QDate high(9999, 12, 31);
    FirstDateFrom firstFrom(db);
    while (low < high) {
        const QDate middle = low.addDays((low.daysTo(high) + 1) / 2);
        const QDate found = firstFrom(middle);
        if (found.isValid())
            low = found;
        else
            high = middle.addDays(-1);
    }
    return low;
}

} // namespace preflight
