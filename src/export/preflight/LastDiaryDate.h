#pragma once
// The date of the last entry of the accounting diary (MAX(DATAE) of CONDIA)
// read through the suite's own ascending index on CONDIA.DATAE.
//
// A MAX is read from a descending index only; a suite's database has none on
// the diary's dates, and MAX then reads the whole diary (a second or more in a
// large municipality's year). The first date on or after a day is one look-up
// in the ascending index; a halving search over the days reaches the last
// date in about 22 such look-ups, whatever the size of the diary.

#include <QDate>
#include <QSqlDatabase>

namespace preflight {

// The last DATAE of CONDIA; an invalid date when the diary has no dated entry.
// A refused statement throws SqlFailure (shell/SqlRunner.h).
QDate lastDiaryDate(const QSqlDatabase& db);

} // namespace preflight
