/*
 * Builds a month period from a month number and a year text, and derives every other form the run
 * needs from its first and last dates.
 */
#include "export/ExportPeriod.h"

#include "sagres/FieldFormat.h"

// The year text must convert to a number and be exactly four characters long, so "2011" is
// accepted and "11" is rejected. The last day comes from ULTIMO_DIA.
ExportPeriod ExportPeriod::of(int month, const QString& mexer) {
    bool ok = false;
    const int year = mexer.toInt(&ok);
    if (month < 1 || month > 12 || !ok || mexer.size() != 4)
        return {};
    return {QDate(year, month, 1), QDate(year, month, ULTIMO_DIA(month, year))};
}

QString ExportPeriod::mexer() const {
    return isValid() ? QString::number(first.year()) : QString();
}

QString ExportPeriod::monthText() const {
    return isValid() ? first.toString(QStringLiteral("MM")) : QString();
}

QString ExportPeriod::monthYear() const {
    // Taken from the last day, which is in the same month and year as the first.
    return isValid() ? last.toString(QStringLiteral("MMyyyy")) : QString();
}

// Both ends are included. Column DATA in March 2011 gives "(DATA >= '01.03.2011' AND DATA <=
// '31.03.2011')", and the column name goes into the text as given.
QString ExportPeriod::literalCondition(const QString& column) const {
    return QStringLiteral("(%1 >= %2 AND %1 <= %3)").arg(column, sqlDate(first), sqlDate(last));
}

QString ExportPeriod::sqlDate(const QDate& date) {
    return QLatin1Char('\'') + date.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char('\'');
}
