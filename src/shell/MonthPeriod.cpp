/*
 * Builds a month's first and last day from a month number and a year text. Every text and SQL
 * condition the export needs is then derived from those two dates. Each text accessor gives an
 * empty text for an invalid period.
 */
#include "shell/MonthPeriod.h"

MonthPeriod MonthPeriod::of(int month, const QString& mexer) {
    bool ok = false;
    const int year = mexer.toInt(&ok);
    // The size check rejects short years that toInt accepts. For example, of(3, "11") and of(13,
    // "2011") both give null dates.
    if (month < 1 || month > 12 || !ok || mexer.size() != 4)
        return {};
    const QDate first(year, month, 1);
    // daysInMonth follows leap years, so of(2, "2012") ends on 29.02.2012.
    return {first, QDate(year, month, first.daysInMonth())};
}

QString MonthPeriod::mexer() const {
    return isValid() ? QString::number(first.year()) : QString();
}

QString MonthPeriod::monthText() const {
    return isValid() ? first.toString(QStringLiteral("MM")) : QString();
}

QString MonthPeriod::monthYear() const {
    return isValid() ? last.toString(QStringLiteral("MMyyyy")) : QString();
}

SqlStatement MonthPeriod::condition(const QString& column) const {
    // %1 stands twice and arg fills both with the column. The two dates bind in the order the
    // marks stand.
    return {QStringLiteral("(%1 >= ? AND %1 <= ?)").arg(column), {first, last}};
}

QString MonthPeriod::sqlDate(const QDate& date) {
    return QLatin1Char('\'') + date.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char('\'');
}
