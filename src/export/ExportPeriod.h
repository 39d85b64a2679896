#pragma once
// The period of an export run: the month chosen in the fiscal year, as its
// first and last day. Everything else the run needs of it (the fiscal year,
// the file names' month and year, the dates of the statements) is made from
// these two dates here, never read back out of a text.

#include <QDate>
#include <QString>

struct ExportPeriod {
    QDate first; // the month's first day
    QDate last;  // the month's last day

    // An invalid period (null dates) unless month is 1..12 and mexer a four-digit year.
    static ExportPeriod of(int month, const QString& mexer);
    bool isValid() const { return first.isValid(); }
    bool isJanuary() const { return first.month() == 1; }
    // The fiscal year, "2011".
    QString mexer() const;
    // The month with two digits, "03".
    QString monthText() const;
    // Month and year without separator, as the file names carry them: "032011".
    QString monthYear() const;
    // The first and last day as quoted literals, '01.03.2011' and
    // '31.03.2011', for the statements that cannot bind them.
    QString sDtIni() const { return sqlDate(first); }
    QString sDtFim() const { return sqlDate(last); }

    // A date as a quoted 'dd.mm.yyyy' literal, read correctly by the database
    // whatever the connection's date settings.
    static QString sqlDate(const QDate& date);
};
