#pragma once
// What Annex IV reads, by source, and the runner of its statements: each
// source gives a line's month amount (the month asked) and year amount (from
// 1 January to the end of the month), in cents, whole or by key (the leading
// characters of a revenue code, functional code or ledger account).

#include "annexes/AnnexReport.h"

#include <QHash>
#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

struct StatementAmounts {
    qint64 month = 0;
    qint64 year = 0;
    StatementAmounts& operator+=(const StatementAmounts& o) {
        month += o.month;
        year += o.year;
        return *this;
    }
};

using AmountsByKey = QHash<QString, StatementAmounts>; // key: a code's leading characters

// Everything the two sides read, by source.
struct StatementSums {
    AmountsByKey receipts, extraReceipts, openingBalance, closingBalance, expense, extraPayments;
    StatementAmounts intraBudget, unpaid, earlierCancelled, carriedOverPaid, otherMonthsPaid,
        otherMonthsRevers;
};

// A statement the annex ran, with its values.
struct StatementText {
    QString sql;
    QVariantList values;
};

// Runs the statements, recording them in `ran` when given.
class StatementReader {
public:
    StatementReader(const AnnexRequest& request, QList<StatementText>* ran) : m_q(request.db), m_ran(ran) {}

    bool run(const QString& sql, const QVariantList& values);
    // False with error() set when the rows stopped on an error.
    bool finished();
    QSqlQuery& query() { return m_q; }
    const QString& error() const { return m_error; }

    // Key (first column, trimmed), month and year amounts (second and third).
    bool byKey(const QString& sql, const QVariantList& values, AmountsByKey* out);
    // Month and year amounts of a single row.
    bool single(const QString& sql, const QVariantList& values, StatementAmounts* out);

private:
    QSqlQuery m_q;
    QList<StatementText>* m_ran;
    QString m_error;
};

// The funding-link condition on the VINGRUPO/VINCODIGO of `alias`; the group
// condition stands even with a blank group.
SqlCondition statementLink(const AnnexSelection& s, const QString& alias);

// Cash and banks: `movements` gives per ledger account (first four
// characters) the movements before the month (brought forward) and up to its
// end (carried forward); the year's column of the brought-forward side is the
// opening balance of the year.
bool readStatementBalances(StatementReader& reader, const QString& movements, const QVariantList& values,
                           const SqlCondition& account, StatementSums* sums);
