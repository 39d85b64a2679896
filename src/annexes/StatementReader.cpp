/*
 * Runs the annex's statements on one shared query and gathers their month and year amounts in
 * cents. run records each statement with its values when a list was given, then executes it. byKey
 * and single read the rows and finish through finished(), which turns a fetch error into error().
 * Because every call reuses m_q, each read must be complete before the next run.
 * readStatementBalances makes two byKey reads and spreads them over the opening and closing
 * balance maps.
 */
#include "annexes/StatementReader.h"

#include "annexes/AnnexQuery.h"

#include <QSqlError>

bool StatementReader::run(const QString& sql, const QVariantList& values) {
    if (m_ran)
        m_ran->append({sql, values});
    return runAnnexQuery(m_q, sql, values, &m_error);
}

bool StatementReader::finished() {
    if (m_q.lastError().isValid()) {
        m_error = m_q.lastError().text();
        return false;
    }
    return true;
}

bool StatementReader::byKey(const QString& sql, const QVariantList& values, AmountsByKey* out) {
    if (!run(sql, values))
        return false;
    while (m_q.next()) {
        const QVariant key = m_q.value(0);
        // Rows with a null key are skipped. Rows whose trimmed keys are equal are added together.
        if (key.isNull())
            continue;
        (*out)[key.toString().trimmed()] +=
            StatementAmounts{annexCents(m_q.value(1)), annexCents(m_q.value(2))};
    }
    return finished();
}

bool StatementReader::single(const QString& sql, const QVariantList& values, StatementAmounts* out) {
    if (!run(sql, values))
        return false;
    // If there is no row, *out is left as it was.
    if (m_q.next())
        *out = {annexCents(m_q.value(0)), annexCents(m_q.value(1))};
    return finished();
}

SqlCondition statementLink(const AnnexSelection& s, const QString& alias) {
    return s.linkCondition(alias + QStringLiteral(".VINGRUPO"), alias + QStringLiteral(".VINCODIGO"), true);
}

bool readStatementBalances(StatementReader& reader, const QString& movements, const QVariantList& values,
                           const SqlCondition& account, StatementSums* sums) {
    AmountsByKey moved, opening;
    // Both statements take the account condition after their own text, and both group by the key
    // in column 1.
    if (!reader.byKey(movements + account.text + QStringLiteral(" GROUP BY 1"), values + account.values,
                      &moved) ||
        !reader.byKey(QStringLiteral("SELECT SUBSTRING(X.BALCO FROM 1 FOR 4), 0, "
                                     "SUM(CAST(X.SALDOINICIAL AS NUMERIC(14,2))) FROM DESCON X WHERE 1 = 1") +
                          account.text + QStringLiteral(" GROUP BY 1"),
                      account.values, &opening))
        return false;
    for (auto it = moved.cbegin(); it != moved.cend(); ++it) {
        // The month column of the movements (brought forward) sets the month side of the opening
        // balance. The year column (carried forward) fills both sides of the closing balance.
        sums->openingBalance[it.key()].month = it.value().month;
        sums->closingBalance[it.key()] = {it.value().year, it.value().year};
    }
    for (auto it = opening.cbegin(); it != opening.cend(); ++it)
        sums->openingBalance[it.key()].year = it.value().year;
    return true;
}
