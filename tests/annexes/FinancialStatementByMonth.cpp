/*
 * Fills a StatementSums with month and year amounts for a financial statement, running SQL
 * statements through one StatementReader built from the request and `ran`. Most blocks get both
 * amounts from one statement: rows are limited to dates up to DtFim, and an IIF keeps only those
 * from DtIni on for the month column. The month loops instead run one statement per month so far,
 * each with the month written in, and readLoop adds the results into AmountsByKey. The basis picks
 * payments or commitments for the expense block, and the six cross-month loops run only on the
 * committed basis.
 */
#include "FinancialStatementByMonth.h"

#include "annexes/AnnexQuery.h"
#include "shell/SqlPieces.h"

namespace {

// A line whose amounts come month by month: v(i) for each month i from 1 to
// the statement's month; the month's amount is v(month), the year's the sum.
// `body` is the statement from FROM on, with "{i}" where the loop's month
// enters a condition; `monthOf` is the date whose month is i. Each month is
// read with its own statement, i written in.
struct MonthLoop {
    // The date column whose month is both selected as MES and tested against i in each statement.
    QString monthOf;
    QString columns; // after the month: [key,] amount
    // Must end inside a WHERE clause, because readLoop appends " AND <month> = i" and then the
    // GROUP BY.
    QString body;
    // Bound to body's placeholders the same way in each month's statement; i is written into the
    // text, not bound.
    QVariantList values;
    // Without a key, every row goes under the empty key, which is where total reads it.
    bool keyed = false; // a key column before the amount
};

// Month 3 gives three statements, for i = 1, 2 and 3. If they return 10, 20 and 30, the key's year
// gets 60 and its month 30, because each statement's rows all have MES = i and only the last
// statement matches the month. All statements are built before any runs. A failed run, or a reader
// not finished after its rows, returns false and leaves the sums added so far in *out.
bool readLoop(StatementReader& reader, const MonthLoop& loop, int month, AmountsByKey* out) {
    const QString monthExpr = QStringLiteral("EXTRACT(MONTH FROM ") + loop.monthOf + QLatin1Char(')');
    const QString head =
        QStringLiteral("SELECT ") + monthExpr + QStringLiteral(" AS MES, ") + loop.columns + QLatin1Char(' ');
    // Keyed statements group by month and key, the others by month alone. Every column after the
    // key is therefore expected to be an aggregate.
    const QString group = loop.keyed ? QStringLiteral(" GROUP BY 1, 2") : QStringLiteral(" GROUP BY 1");
    QList<QString> statements;
    for (int i = 1; i <= month; ++i)
        statements << head + QString(loop.body).replace(QStringLiteral("{i}"), QString::number(i)) +
                          QStringLiteral(" AND ") + monthExpr + QStringLiteral(" = ") + QString::number(i) +
                          group;
    for (const QString& sql : statements) {
        if (!reader.run(sql, loop.values))
            return false;
        QSqlQuery& q = reader.query();
        while (q.next()) {
            const int m = q.value(0).toInt();
            QString key;
            if (loop.keyed) {
                // Rows with a null key are dropped. Keys are trimmed, so padded and unpadded codes
                // fall together.
                if (q.value(1).isNull())
                    continue;
                key = q.value(1).toString().trimmed();
            }
            const qint64 v = annexCents(q.value(loop.keyed ? 2 : 1));
            StatementAmounts& a = (*out)[key];
            a.year += v;
            if (m == month)
                a.month += v;
        }
        if (!reader.finished())
            return false;
    }
    return true;
}

} // namespace

// Returns false at the first failure, with the reader's message in *error. Sums filled before that
// point keep their values.
bool readStatementSumsMonthByMonth(const AnnexRequest& request, ExpenseBasis basis, StatementSums* sums,
                                   QString* error, QList<StatementText>* ran) {
    const AnnexSelection& s = request.selection;
    StatementReader reader(request, ran);
    const int mm = s.month;
    // inicio and fim bind DtIni and DtFim, in that order, ahead of each condition's values. mm is
    // the statement month that every loop runs up to.
    const QVariant inicio = s.DtIni, fim = s.DtFim;
    auto link = [&s](const QString& alias) { return statementLink(s, alias); };
    auto entity = [&s](const QString& column) { return s.entityCondition(column); };
    auto failed = [&] {
        *error = reader.error();
        return false;
    };

    // Budget receipts: month and year by the first two characters of the code.
    SqlCondition c = link(QStringLiteral("X"));
    c += entity(QStringLiteral("X.EMPRESA"));
    // The month column sums only receipts dated from DtIni on, and the year column sums everything
    // up to DtFim, keyed by the first two characters of the code.
    if (!reader.byKey(
            QStringLiteral("SELECT SUBSTRING(X.CODRE FROM 1 FOR 2), SUM(IIF(R.DTLAN >= ?, R.VAREC, 0)), "
                           "SUM(R.VAREC) FROM RECEIT R INNER JOIN RECDIS X ON X.FICHA = R.FICHA "
                           "WHERE R.DTLAN <= ?") +
                c.text + QStringLiteral(" GROUP BY 1"),
            QVariantList{inicio, fim} + c.values, &sums->receipts))
        return failed();
    // Intra-budget revenue: second level 7.
    if (!reader.single(QStringLiteral("SELECT SUM(A.MES), SUM(A.ATUAL) FROM RECEITA_NIVEL(?, ?) A "
                                      "INNER JOIN RECDIS X ON X.FICHA = A.FICHA WHERE A.N2 LIKE '7%'") +
                           c.text,
                       QVariantList{inicio, fim} + c.values, &sums->intraBudget))
        return failed();
    // Extra-budget receipts by ledger account. Budget receipts are counted in
    // the budget block already: only extra-budget revenue sheets count here.
    if (!reader.byKey(
            QStringLiteral("SELECT SUBSTRING(X.BALCO FROM 1 FOR 4), SUM(IIF(R.DTLAN >= ?, R.VAREC, 0)), "
                           "SUM(R.VAREC) FROM RECEIT R INNER JOIN RECDIS X ON X.FICHA = R.FICHA "
                           "WHERE R.DTLAN <= ? AND X.EXTRA = 'S'") +
                c.text + QStringLiteral(" GROUP BY 1"),
            QVariantList{inicio, fim} + c.values, &sums->extraReceipts))
        return failed();

    // Cash and banks.
    SqlCondition account = link(QStringLiteral("X"));
    account += entity(QStringLiteral("X.EMPRESA"));
    // Here the IIF takes dates before DtIni, so the first amount is the credit-minus-debit balance
    // before the month, not the month's movement. The second amount runs up to DtFim.
    if (!readStatementBalances(
            reader,
            QStringLiteral("SELECT SUBSTRING(X.BALCO FROM 1 FOR 4), "
                           "SUM(IIF(O.DTLAN < ?, CAST(O.CREDI AS NUMERIC(14,2)) - CAST(O.DEBIT AS "
                           "NUMERIC(14,2)), 0)), "
                           "SUM(CAST(O.CREDI AS NUMERIC(14,2)) - CAST(O.DEBIT AS NUMERIC(14,2))) "
                           "FROM ORDCAI O LEFT JOIN DESCON X ON X.CONTA = O.CONTA WHERE O.DTLAN <= ?"),
            {inicio, fim}, account, sums))
        return failed();

    // Budget expense by function.
    SqlCondition e = link(QStringLiteral("DESPES"));
    // The link is on DESPES but the entity is on X, the DESDIS alias that both expense statements
    // join.
    e += entity(QStringLiteral("X.EMPRESA"));
    // The paid basis sums payments by payment date. The committed basis sums commitments by DATAE,
    // with its placeholders in the order inicio, mm, fim, then the condition's values. Its year
    // column counts a cancellation only when its original commitment (PKEMPA) is dated in a month
    // up to mm.
    if (basis == ExpenseBasis::Paid) {
        if (!reader.byKey(QStringLiteral("SELECT SUBSTRING(X.CFPRO FROM 1 FOR 2), "
                                         "SUM(IIF(V.DTPAG >= ?, V.VAPAG, 0)), SUM(V.VAPAG) FROM VIEWVAPAG V "
                                         "INNER JOIN DESPES ON DESPES.PKEMP = V.PKEMP "
                                         "INNER JOIN DESDIS X ON X.FICHA = DESPES.FICHA WHERE V.DTPAG <= ?") +
                              e.text + QStringLiteral(" GROUP BY 1"),
                          QVariantList{inicio, fim} + e.values, &sums->expense))
            return failed();
    } else {
        // The month: every commitment and cancellation dated in it. The year:
        // commitments, and cancellations of commitments of the months so far.
        if (!reader.byKey(
                QStringLiteral("SELECT SUBSTRING(X.CFPRO FROM 1 FOR 2), "
                               "SUM(IIF(DESPES.DATAE >= ?, DESPES.VADEM, 0)), "
                               "SUM(IIF(DESPES.VADEM > 0 OR (DESPES.VADEM < 0 AND EXISTS (SELECT 1 FROM "
                               "DESPES D WHERE D.PKEMP = DESPES.PKEMPA AND EXTRACT(MONTH FROM D.DATAE) <= "
                               "?)), DESPES.VADEM, 0)) "
                               "FROM DESPES INNER JOIN DESDIS X ON X.FICHA = DESPES.FICHA "
                               "WHERE DESPES.DATAE <= ?") +
                    e.text + QStringLiteral(" GROUP BY 1"),
                QVariantList{inicio, mm, fim} + e.values, &sums->expense))
            return failed();
    }

    // Payments of commitments carried over from earlier years.
    SqlCondition carried = link(QStringLiteral("X"));
    carried += entity(QStringLiteral("DESDIS.EMPRESA"));
    // Covers extra-budget payments on accounts chosen by carriedOverAccount, with the entity on
    // DESDIS.EMPRESA. The month column runs from DtIni, the year up to DtFim.
    if (!reader.single(
            QStringLiteral("SELECT SUM(IIF(X.DTPAG >= ?, X.VAPAG, 0)), SUM(X.VAPAG) FROM VIEWVAPAG X "
                           "INNER JOIN DESDIS ON X.FICHA = DESDIS.FICHA WHERE X.DTPAG <= ? "
                           "AND DESDIS.EXTRA = 'S' AND ") +
                carriedOverAccount(QStringLiteral("DESDIS.BALCO")) + carried.text,
            QVariantList{inicio, fim} + carried.values, &sums->carriedOverPaid))
        return failed();

    // The month loops.
    SqlCondition dp = link(QStringLiteral("DP"));
    dp += entity(QStringLiteral("DESDIS.EMPRESA"));
    SqlCondition paid = entity(QStringLiteral("F.EMPRESA"));
    paid += link(QStringLiteral("X"));
    // Holds for a row whose original commitment (PKEMPA) is dated in month i. The committed loops
    // use it to count a cancellation only in its commitment's month.
    const QString ofMonthI = QStringLiteral(
        "EXISTS (SELECT 1 FROM DESPES A WHERE A.PKEMP = DP.PKEMPA AND EXTRACT(MONTH FROM A.DATAE) = {i})");
    // Every loop runs months 1 to mm. total reads the empty key, where the unkeyed loops put their
    // sums.
    auto loop = [&](const MonthLoop& l, AmountsByKey* out) { return readLoop(reader, l, mm, out); };
    auto total = [](const AmountsByKey& k) { return k.value(QString()); };
    AmountsByKey extraCommitted, extraSettled;
    // Extra-budget payments by 4-character account. The first loop covers DESPES rows with SUBEM =
    // 0, dated by DP.DTPAG; the second covers DESSUB rows, dated by DESSUB.DTPAG. Because of ||,
    // the second loop runs only if the first succeeds.
    if (!loop({QStringLiteral("DP.DTPAG"),
               QStringLiteral("SUBSTRING(DESDIS.BALCO FROM 1 FOR 4), SUM(CAST(DP.VAPAG AS NUMERIC(14,2)))"),
               QStringLiteral("FROM DESPES DP INNER JOIN DESDIS ON DESDIS.FICHA = DP.FICHA "
                              "WHERE DP.SUBEM = 0 AND DESDIS.EXTRA = 'S'") +
                   dp.text,
               dp.values, true},
              &extraCommitted) ||
        !loop(
            {QStringLiteral("DESSUB.DTPAG"),
             QStringLiteral("SUBSTRING(DESDIS.BALCO FROM 1 FOR 4), SUM(CAST(DESSUB.VAPAG AS NUMERIC(14,2)))"),
             QStringLiteral("FROM DESSUB LEFT JOIN DESPES DP ON DP.PKEMP = DESSUB.PKEMP "
                            "LEFT JOIN DESDIS ON DESDIS.FICHA = DP.FICHA WHERE DESDIS.EXTRA = 'S'") +
                 dp.text,
             dp.values, true},
            &extraSettled))
        return failed();
    // The two maps are merged by account: a key found only among the DESSUB rows is added, and a
    // key in both gets the two amounts summed.
    sums->extraPayments = extraCommitted;
    for (auto it = extraSettled.cbegin(); it != extraSettled.cend(); ++it)
        sums->extraPayments[it.key()] += it.value();

    // Only the committed basis runs these six loops. Under the paid basis, the unpaid and
    // cross-month fields of sums keep what they held.
    if (basis == ExpenseBasis::Committed) {
        AmountsByKey committed, paidDirectly, paidBySettlement, cancelled, otherPaid, otherReversed;
        // In order, by month i: commitments of i, plus cancellations whose commitment is also of
        // i; SUBEM = 0 payments made in i on such rows; settlement payments made in i;
        // cancellations of i whose commitment is of an earlier month; positive payments in i on
        // commitments of another month; and negative payments where the commitment or its original
        // is of another month. The || chain stops at the first failure.
        if (!loop({QStringLiteral("DP.DATAE"), QStringLiteral("SUM(CAST(DP.VADEM AS NUMERIC(14,2)))"),
                   QStringLiteral("FROM DESPES DP INNER JOIN DESDIS ON DESDIS.FICHA = DP.FICHA "
                                  "WHERE (DP.VADEM > 0 OR (DP.VADEM < 0 AND ") +
                       ofMonthI + QStringLiteral(")) AND DESDIS.EXTRA = 'N'") + dp.text,
                   dp.values},
                  &committed) ||
            !loop({QStringLiteral("DP.DATAE"), QStringLiteral("SUM(CAST(DP.VAPAG AS NUMERIC(14,2)))"),
                   QStringLiteral("FROM DESPES DP LEFT JOIN DESDIS ON DESDIS.FICHA = DP.FICHA "
                                  "WHERE (DP.VAPAG > 0 OR (DP.VAPAG < 0 AND ") +
                       ofMonthI +
                       QStringLiteral(")) AND DP.SUBEM = 0 AND DESDIS.EXTRA = 'N' "
                                      "AND EXTRACT(MONTH FROM DP.DTPAG) = {i}") +
                       dp.text,
                   dp.values},
                  &paidDirectly) ||
            // Settlements paid in the month: positive payments, and reversals
            // on a commitment (or a cancellation of a commitment) of the month.
            !loop({QStringLiteral("DP.DATAE"), QStringLiteral("SUM(CAST(DESSUB.VAPAG AS NUMERIC(14,2)))"),
                   QStringLiteral("FROM DESSUB INNER JOIN DESPES DP ON DP.PKEMP = DESSUB.PKEMP "
                                  "INNER JOIN DESDIS ON DESDIS.FICHA = DP.FICHA "
                                  "WHERE DESDIS.EXTRA = 'N' AND EXTRACT(MONTH FROM DESSUB.DTPAG) = {i} "
                                  "AND (DESSUB.VAPAG > 0 OR (DESSUB.VAPAG < 0 AND (DP.VADEM >= 0 OR ") +
                       ofMonthI + QStringLiteral(")))") + dp.text,
                   dp.values},
                  &paidBySettlement) ||
            !loop({QStringLiteral("DP.DATAE"), QStringLiteral("SUM(CAST(DP.VADEM AS NUMERIC(14,2)))"),
                   QStringLiteral("FROM DESPES DP INNER JOIN DESDIS ON DESDIS.FICHA = DP.FICHA "
                                  "WHERE DP.VADEM < 0 AND EXISTS (SELECT 1 FROM DESPES A WHERE A.PKEMP = "
                                  "DP.PKEMPA AND EXTRACT(MONTH FROM A.DATAE) < {i}) AND DESDIS.EXTRA = 'N'") +
                       dp.text,
                   dp.values},
                  &cancelled) ||
            !loop({QStringLiteral("X.DTPAG"), QStringLiteral("SUM(X.VAPAG)"),
                   QStringLiteral(
                       "FROM VIEWVAPAG X INNER JOIN DESPES DP ON DP.PKEMP = X.PKEMP "
                       "INNER JOIN DESDIS F ON F.FICHA = X.FICHA WHERE F.EXTRA = 'N' AND X.VAPAG > 0 "
                       "AND (EXTRACT(MONTH FROM DP.DATAE) < {i} OR EXTRACT(MONTH FROM DP.DATAE) > {i})") +
                       paid.text,
                   paid.values},
                  &otherPaid) ||
            !loop({QStringLiteral("X.DTPAG"), QStringLiteral("SUM(X.VAPAG)"),
                   QStringLiteral(
                       "FROM VIEWVAPAG X INNER JOIN DESPES DP ON DP.PKEMP = X.PKEMP "
                       "INNER JOIN DESDIS F ON F.FICHA = X.FICHA WHERE F.EXTRA = 'N' AND X.VAPAG < 0 "
                       "AND (EXISTS (SELECT 1 FROM DESPES P WHERE EXTRACT(MONTH FROM P.DATAE) <> {i} "
                       "AND P.PKEMP = DP.PKEMP) OR EXISTS (SELECT 1 FROM DESPES P WHERE "
                       "EXTRACT(MONTH FROM P.DATAE) <> {i} AND P.PKEMP = DP.PKEMPA))") +
                       paid.text,
                   paid.values},
                  &otherReversed))
            return failed();
        // Unpaid is committed minus what was paid directly and by settlement, with month and year
        // kept apart. A committed year of 1000, direct payments of 600 and settlements of 150
        // leave 250.
        sums->unpaid = total(committed);
        const StatementAmounts direct = total(paidDirectly), settled = total(paidBySettlement);
        sums->unpaid.month -= direct.month + settled.month;
        sums->unpaid.year -= direct.year + settled.year;
        // The other three loops pass straight through as their empty-key totals.
        sums->earlierCancelled = total(cancelled);
        sums->otherMonthsPaid = total(otherPaid);
        sums->otherMonthsRevers = total(otherReversed);
    }
    return true;
}
