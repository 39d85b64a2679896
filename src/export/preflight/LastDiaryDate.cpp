#include "export/preflight/LastDiaryDate.h"

#include "shell/SqlRunner.h"

#include <QDateTime>
#include <QVariant>

namespace preflight {

namespace {

QDate dateOf(const QVariant& v) {
    if (v.isNull())
        return {};
    return v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
}

} // namespace

QDate lastDiaryDate(const QSqlDatabase& db) {
    const SqlRunner run(db);
    // The first entry: MIN reads the ascending index.
    QDate low = dateOf(run.value("SELECT MIN(DATAE) FROM CONDIA"));
    if (!low.isValid())
        return {};
    // `low` is an entry's date and the last one lies in [low, high].
    QDate high(9999, 12, 31);
    while (low < high) {
        const QDate middle = low.addDays((low.daysTo(high) + 1) / 2);
        // The first entry's date on or after `middle`.
        const QDate found =
            dateOf(run.value({QStringLiteral("SELECT MIN(DATAE) FROM CONDIA WHERE DATAE >= ?"), {middle}}));
        if (found.isValid())
            low = found;
        else
            high = middle.addDays(-1);
    }
    return low;
}

} // namespace preflight
