#pragma once
// The municipal statistics register (VODAV_ESTATISTICA): one row of 21 counts
// per reference month 'mm/yyyy', edited month by month and copied from one
// month to another.

#include "registers/RegisterRecord.h"

#include <QStringList>

// The captions of CAMPO_01 to CAMPO_21, in column order.
const QStringList& statisticsCaptions();
// "CAMPO_01" ... "CAMPO_21".
QString statisticsColumn(int index);

// The twelve references of `year`: "01/<year>" to "12/<year>".
QStringList referencesOfYear(const QString& year);

class StatisticsRegister {
public:
    explicit StatisticsRegister(QSqlDatabase db);

    RegisterRecord& record() { return m_record; }
    const RegisterRecord& record() const { return m_record; }

    // Shows the row of `reference`; false when the month has none.
    bool load(const QString& reference);

    // Puts the month in edit: the shown row, or, for a month without a row, a
    // new row for `reference` (the first row of a year has to come from
    // somewhere, and the export needs the row of its month).
    void startEdit(const QString& reference);

    // Message for the copy page's choice (positions in the two lists, -1 for
    // none), or empty when the copy may go on.
    static QString checkCopyChoice(int basePosition, int newPosition);

    // Whether `reference` has a row already (a copy onto it replaces its
    // counts); false with `error` set when the database refused the query.
    bool hasRow(const QString& reference, QString* error) const;

    // Copies the 21 counts of `base` onto `target`, creating the target's row
    // when it has none, in one transaction. False with empty `error` when the
    // base has no row; false with the database's text in `error` when the
    // copy was refused.
    bool copy(const QString& base, const QString& target, QString* error);

private:
    QSqlDatabase m_db;
    RegisterRecord m_record;
};
