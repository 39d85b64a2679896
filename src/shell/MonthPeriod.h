#pragma once
// One month of the fiscal year, as its first and last day: the period of an
// export run and of the annexes. Everything else made of it (the fiscal
// year, the file names' month and year, the statements' dates) comes from
// these two dates here, never read back out of a text.
//
//   const MonthPeriod p = MonthPeriod::of(3, "2011");   // March 2011
//   SqlStatement where = "WHERE " + p.condition("A.DTLAN");
//   // "WHERE (A.DTLAN >= ? AND A.DTLAN <= ?)", 01.03.2011 and 31.03.2011 bound

#include "shell/SqlStatement.h"

#include <QDate>
#include <QString>

struct MonthPeriod {
    QDate first; // the month's first day
    QDate last;  // the month's last day

    // An invalid period (null dates) unless month is 1..12 and mexer a four-digit year.
    static MonthPeriod of(int month, const QString& mexer);
    bool isValid() const { return first.isValid(); }
    bool isJanuary() const { return first.month() == 1; }
    int month() const { return first.month(); }
    int fiscalYear() const { return first.year(); }
    // The fiscal year, "2011".
    QString mexer() const;
    // The month with two digits, "03".
    QString monthText() const;
    // Month and year without separator, as the file names carry them: "032011".
    QString monthYear() const;
    // The first day of the month's movements: 2 January in January, whose
    // 1st holds the year's opening entries; the first day otherwise.
    QDate firstMovementDay() const { return isJanuary() ? first.addDays(1) : first; }

    // "(<column> >= ? AND <column> <= ?)" with the first and last day bound.
    SqlStatement condition(const QString& column) const;

    // The first and last day as quoted literals, '01.03.2011' and
    // '31.03.2011', for a statement kept as one text that cannot bind them.
    QString sDtIni() const { return sqlDate(first); }
    QString sDtFim() const { return sqlDate(last); }
    // A date as a quoted 'dd.mm.yyyy' literal, read correctly by the database
    // whatever the connection's date settings.
    static QString sqlDate(const QDate& date);
};
