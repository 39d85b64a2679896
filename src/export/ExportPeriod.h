#pragma once
// The period of an export run, from the month chosen and the fiscal year:
// the SQL literals every writer filters by, and the month-year part of the
// file names.

#include <QDate>
#include <QString>

struct ExportPeriod {
    QString mexer;     // fiscal year, "2011"
    QString monthText; // "01" to "12"
    QString sDtIni;    // '01.03.2011' with its quotes
    QString sDtFim;    // '31.03.2011' with its quotes
    QDate first;
    QDate last;

    // An invalid period (empty texts) unless month is 1..12 and mexer a four-digit year.
    static ExportPeriod of(int month, const QString& mexer);
    bool isValid() const { return first.isValid(); }
    bool isJanuary() const { return monthText == QLatin1String("01"); }
    // Month and year of the period end without the dot: "032011".
    QString monthYear() const;
    // "(<column> >= '01.03.2011' AND <column> <= '31.03.2011')", for the
    // prepared per-row look-ups that bind values of their own.
    QString literalCondition(const QString& column) const;
};

// A date as a quoted 'dd.mm.yyyy' literal, read correctly by the database
// whatever the connection's date settings.
QString sqlDate(const QDate& date);
