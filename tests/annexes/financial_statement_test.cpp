// Annex IV over a small year: budget receipts and deductions, intra-budget
// revenue, extra-budget receipts and payments, commitments of January to
// March with payments in their own and in later months, cancellations,
// a commitment carried over from the year before, cash and bank accounts.
#include "AnnexTestRequest.h"
#include "FinancialStatementByMonth.h"
#include "annexes/FinancialStatement.h"
#include "report/ReportFormat.h"

#include "DatabaseTestCase.h"

#include <gtest/gtest.h>

namespace {

// A line as "code|caption|month|year", amounts in reais with two decimals.
QStringList linesOf(const QList<StatementLine>& lines) {
    // Valor2 holds the month and Valor3 the year to date, both in cents, as the division shows:
    // 72544 prints as "725.44". The caption is trimmed so that padded captions compare by their
    // text alone.
    QStringList out;
    for (const StatementLine& l : lines)
        out << QStringLiteral("%1|%2|%3|%4")
                   .arg(l.balco, l.Nome_Conta.trimmed())
                   .arg(l.Valor2 / 100.0, 0, 'f', 2)
                   .arg(l.Valor3 / 100.0, 0, 'f', 2);
    return out;
}

// Every test shares the year 2011 seeded in SetUp. The expected figures below are sums of these
// rows, so changing one row moves several lines and the totals at once.
class FinancialStatementTest : public DatabaseTestCase {
protected:
    void SetUp() override {
        // The base setup runs before any insert, since the rows below are written through its
        // database.
        DatabaseTestCase::SetUp();
        // A null QVariant of type QString binds as SQL NULL. Sheets 5 to 7 therefore have no
        // revenue code and allocations 10 to 13 no ledger, rather than an empty string.
        const QVariant none{QMetaType(QMetaType::QString)};
        // Sheets with EXTRA "N" are budget sheets classified by CODRE. Sheets with EXTRA "S" are
        // extra-budget sheets classified by BALCO. EMPRESA is the entity, and VINGRUPO/VINCODIGO
        // is the funding link that the filter test selects on.
        const char* sheet = "INSERT INTO RECDIS (FICHA, CODRE, BALCO, EMPRESA, EXTRA, VINGRUPO, VINCODIGO) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?)";
        exec(sheet, {1, "1112.04.31.00", "411101", 1, "N", "001", "001"});
        exec(sheet, {2, "1721.01.02.00", "411101", 1, "N", "001", "002"});
        exec(sheet, {3, "9721.01.01.00", "411101", 1, "N", "001", "001"});
        exec(sheet, {4, "7210.29.00.00", "411101", 2, "N", "001", "001"});
        exec(sheet, {5, none, "323101", 1, "S", "001", "001"}); // withheld, to be paid on
        exec(sheet, {6, none, "323701", 1, "S", "001", "001"}); // financial transfer
        exec(sheet, {7, none, "331101", 1, "S", "001", "001"}); // another extra-budget account
        // Sheet 8 is entity 3's only sheet and has link group 002. Its -1234.56 joins sheet 3's
        // -40 in 9700 as -1274.56 on the consolidated statement, and it is the whole statement of
        // entity 3 in the printing test.
        exec(sheet, {8, "9511.00.00.00", "411101", 3, "N", "002", "001"});
        const char* receipt = "INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (?, ?, ?)";
        // Amounts are entered in reais and read back in cents. The receipt of 1 January is an
        // opening movement: January's month column leaves it out (200), while the year column
        // keeps it (300).
        for (const auto& [ficha, date, value] :
             QList<std::tuple<int, QDate, double>>{{1, {2011, 1, 1}, 100},
                                                   {1, {2011, 1, 15}, 200},
                                                   {1, {2011, 2, 10}, 300},
                                                   {1, {2011, 3, 5}, 400},
                                                   {2, {2011, 3, 20}, 1000},
                                                   {3, {2011, 3, 5}, -40},
                                                   {4, {2011, 3, 10}, 50},
                                                   {5, {2011, 2, 10}, 5},
                                                   {5, {2011, 3, 10}, 30},
                                                   {6, {2011, 3, 10}, 70},
                                                   {7, {2011, 3, 10}, 9},
                                                   {8, {2011, 3, 10}, -1234.56}})
            exec(receipt, {ficha, date, value});

        const char* account = "INSERT INTO DESCON (CONTA, BALCO, EMPRESA, SALDOINICIAL, VINGRUPO, VINCODIGO) "
                              "VALUES (?, ?, ?, ?, ?, ?)";
        exec(account, {"CX", "311101", 1, 10.0, "001", "001"});
        exec(account, {"BB", "311201", 1, 1000.0, "001", "001"});
        exec(account, {"BX", "311501", 1, 500.0, "001", "001"}); // banks of ledger 3115
        exec(account, {"VC", "312101", 2, 0.0, "001", "002"});
        const char* movement = "INSERT INTO ORDCAI (CONTA, DTLAN, CREDI, DEBIT) VALUES (?, ?, ?, ?)";
        // Balance brought into March: 10 + (1000 + 200) + 500 = 1710. After March: 1710 − 300
        // debited from BB + 80 credited to VC = 1490, the closing balance on the expense side.
        for (const auto& [conta, date, credi, debit] :
             QList<std::tuple<const char*, QDate, double, double>>{{"CX", {2011, 1, 1}, 10, 0},
                                                                   {"BB", {2011, 1, 1}, 1000, 0},
                                                                   {"BX", {2011, 1, 1}, 500, 0},
                                                                   {"BB", {2011, 2, 10}, 200, 0},
                                                                   {"BB", {2011, 3, 15}, 0, 300},
                                                                   {"VC", {2011, 3, 20}, 80, 0}})
            exec(movement, {conta, date, credi, debit});

        // Budget allocations carry CFPRO, whose first part picks the expense line: 04 gives
        // 211104, 10 gives 211110, 12 gives 211112 and 20 gives 211120. Extra-budget allocations
        // carry a ledger in BALCO instead.
        const char* allocation =
            "INSERT INTO DESDIS (FICHA, EMPRESA, CFPRO, EXTRA, BALCO) VALUES (?, ?, ?, ?, ?)";
        exec(allocation, {10, 1, "04.122.0001.2001", "N", none}); // Administração
        exec(allocation, {11, 1, "12.361.0002.2002", "N", none}); // Educação
        exec(allocation, {12, 1, "10.301.0003.2003", "N", none}); // Saúde
        exec(allocation, {13, 1, "20.606.0004.2004", "N", none}); // Agricultura
        exec(allocation, {20, 1, none, "S", "323101"});
        exec(allocation, {21, 1, none, "S", "323701"});
        exec(allocation, {22, 1, none, "S", "321101"}); // commitments carried over
        exec(allocation, {23, 1, none, "S", "331101"});
        // PKEMPA ties a cancellation to the commitment it reduces. SUBEM matches the count of
        // settlements inserted below: 3 for commitment 1, and 1 each for commitments 3, 31 and 33.
        // Commitments with SUBEM 0 are paid directly through VAPAG and DTPAG.
        const char* commitment =
            "INSERT INTO DESPES (PKEMP, PKEMPA, EMPRESA, FICHA, DATAE, VADEM, SUBEM, VAPAG, DTPAG, VINGRUPO, "
            "VINCODIGO) VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?, '001', ?)";
        // Typed nulls for a commitment without a parent or without a direct payment date.
        const QVariant noKey{QMetaType(QMetaType::Int)}, noDate{QMetaType(QMetaType::QDate)};
        // January: 500 paid 300 in January, 100 in February, 50 in March; 70 never paid.
        exec(commitment, {1, noKey, 12, QDate(2011, 1, 10), 500.0, 3, 0.0, noDate, "001"});
        exec(commitment, {13, noKey, 13, QDate(2011, 1, 12), 70.0, 0, 0.0, noDate, "001"});
        // February: 800 paid directly in February; 30 of it given back in March.
        exec(commitment, {2, noKey, 10, QDate(2011, 2, 5), 800.0, 0, 800.0, QDate(2011, 2, 25), "001"});
        // March: 1000 (100 cancelled in March, 600 paid); January's cancelled by 50.
        exec(commitment, {3, noKey, 11, QDate(2011, 3, 3), 1000.0, 1, 0.0, noDate, "002"});
        // Cancels 100 of commitment 3 in its own month. Educação shows 1000 − 100 = 900, and 300
        // of it stays unpaid at the end of March after the 600 settlement.
        exec(commitment, {4, 3, 11, QDate(2011, 3, 20), -100.0, 0, 0.0, noDate, "002"});
        // Cancels 50 of January's commitment 1 in March. Saúde's month falls to -50, and the
        // revenue side shows the amount under 2421 as a cancellation of an earlier month's
        // commitment.
        exec(commitment, {5, 1, 12, QDate(2011, 3, 5), -50.0, 0, 0.0, noDate, "001"});
        // Extra-budget payments: directly, through a settlement, an earlier month, carried over.
        exec(commitment, {30, noKey, 20, QDate(2011, 3, 5), 30.0, 0, 30.0, QDate(2011, 3, 10), "001"});
        exec(commitment, {31, noKey, 21, QDate(2011, 3, 5), 70.0, 1, 0.0, noDate, "001"});
        // February's payment on ledger 331101 shows only in the year column of 2340 (0.00|15.00).
        exec(commitment, {32, noKey, 23, QDate(2011, 2, 2), 15.0, 0, 15.0, QDate(2011, 2, 2), "001"});
        exec(commitment, {33, noKey, 22, QDate(2010, 11, 20), 400.0, 1, 0.0, noDate, "001"});
        const char* settlement =
            "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, DTPAG, VAPAG) VALUES (?, ?, ?, ?, ?, ?)";
        const char* payment =
            "INSERT INTO RATEIO_PAGAMENTO (PKEMP, NUMSUB, DTLAN, VALOR) VALUES (?, ?, ?, ?)";
        // Each settlement gets one payment row of the same value and date, so DESSUB and
        // RATEIO_PAGAMENTO agree for every settled commitment.
        for (const auto& [pkemp, numsub, date, value] :
             QList<std::tuple<int, int, QDate, double>>{{1, 1, {2011, 1, 20}, 300},
                                                        {1, 2, {2011, 2, 10}, 100},
                                                        {1, 3, {2011, 3, 10}, 50},
                                                        {3, 1, {2011, 3, 15}, 600},
                                                        {31, 1, {2011, 3, 12}, 70},
                                                        {33, 1, {2011, 3, 18}, 120}}) {
            exec(settlement, {pkemp, numsub, date, value, date, value});
            exec(payment, {pkemp, numsub, date, value});
        }
        // Commitment 2's direct payment is also split, with NUMSUB 0. The -30 of 15 March is the
        // give-back that yields 2332 (-30) on the committed basis and Administração's -30 month on
        // the paid basis.
        exec(payment, {2, 0, QDate(2011, 2, 25), 800.0});
        exec(payment, {2, 0, QDate(2011, 3, 15), -30.0});
    }

    // The basis travels as the "expense" option of the request. The client row is read from the
    // same database that holds the seeded year.
    AnnexRequest request(int month, const QString& entity = "00 - CONSOLIDADO", const QString& group = {},
                         const QString& code = {}, const QString& basis = "committed") {
        AnnexRequest r = annexRequest(db, month, entity, group, code, {{"expense", basis}});
        r.client = AnnexClient::read(db);
        return r;
    }
    // EXPECT_TRUE does not stop the test, so on failure the error is printed and a default
    // statement goes on to the comparisons that follow. When ran is given, it collects the
    // statements executed, which the read-once test counts.
    FinancialStatement build(const AnnexRequest& r, ExpenseBasis basis, QList<StatementText>* ran = nullptr) {
        FinancialStatement st;
        QString error;
        EXPECT_TRUE(buildFinancialStatement(r, basis, &st, &error, ran)) << error.toStdString();
        return st;
    }
    // The same statement read line by line, the month loops month by month.
    FinancialStatement buildMonthByMonth(const AnnexRequest& r, ExpenseBasis basis,
                                         QList<StatementText>* ran) {
        // Sums are gathered first and then turned into lines by statementFromSums, the function
        // this path uses to build its lines.
        StatementSums sums;
        QString error;
        EXPECT_TRUE(readStatementSumsMonthByMonth(r, basis, &sums, &error, ran)) << error.toStdString();
        return statementFromSums(sums, basis);
    }
};

TEST_F(FinancialStatementTest, MarchCommittedBuildsBothSidesAndTheirTotals) {
    const FinancialStatement st = build(request(3), ExpenseBasis::Committed);
    EXPECT_EQ(
        linesOf(st.revenue),
        (QStringList{
            // Entity 3's deduction (sheet 8) counts too: consolidated.
            "10|ORÇAMENTÁRIO|125.44|725.44", "1000|Receitas Correntes|1400.00|2000.00",
            "110000|Receita Tributária|400.00|1000.00", "170000|Transferências Correntes|1000.00|1000.00",
            "2100|RECEITAS INTRA-ORÇAMENTÁRIAS|50.00|50.00",
            "9700|Deduções da Receita Bruta|-1274.56|-1274.56", "24|EXTRA-ORÇAMENTÁRIA|359.00|634.00",
            "|Restos a Pagar|0.00|0.00", "|(Contrapartida de despesa a pagar)|0.00|0.00",
            // Unpaid at each month's end: January 270, February 0, March 300.
            "2420|Despesas orcam. do exercício a pagar|300.00|570.00",
            "2421|Anulação emp. de meses anteriores|-50.00|-50.00", "2430|Depósitos|30.00|35.00",
            "2430|Transferencias Financeiras|70.00|70.00",
            // Budget receipts are not extra-budget operations.
            "2440|Outras Operações|9.00|9.00", "||0.00|0.00", "25|SALDO MES ANTERIOR|1710.00|1510.00",
            "2510|Disponível|1710.00|1510.00", "251101|Caixa|10.00|10.00",
            // Ledger 3115 is a bank on this side as well.
            "251102|Bancos e Correspondentes|1700.00|1500.00", "251105|Vinculado do C/C Bancárias|0.00|0.00",
            "|Exatores|0.00|0.00"}));
    EXPECT_EQ(
        linesOf(st.expense),
        (QStringList{"21|ORÇAMENTÁRIO|850.00|2220.00",
                     // Earlier expense only: printed with an empty month.
                     "211104|Administração|0.00|800.00", "211110|Saúde|-50.00|450.00",
                     "211112|Educação|900.00|900.00", "211120|Agricultura|0.00|70.00",
                     "23|EXTRA-ORÇAMENTÁRIA|240.00|355.00", "2310|Restos a Pagar|120.00|120.00",
                     "|(Pagamento no Exercício)|0.00|0.00", "2331|Empenhos anter. pagos no mês|50.00|150.00",
                     "2332|Anulação pgto de meses anteriores|-30.00|-30.00", "2330|Depósitos|30.00|30.00",
                     "2330|Transferencia Financeiras|70.00|70.00", "2340|Outras Operações|0.00|15.00",
                     "||0.00|0.00", "25|SALDO PARA O MES SEGUINTE|1490.00|1490.00",
                     "2510|Disponível|1490.00|1490.00", "251101|Caixa|10.00|10.00",
                     "251102|Bancos e Correspondentes|1400.00|1400.00",
                     "251105|Vinculado em C/C Bancárias|80.00|80.00", "|Exatores|0.00|0.00"}));
    EXPECT_EQ(st.revenueMonth, 136000 - 123456 + 5000 + 35900 + 171000);
    EXPECT_EQ(st.revenueYear, 196000 - 123456 + 5000 + 63400 + 151000);
    // 850 budget, 240 extra-budget and 1490 carried into April.
    EXPECT_EQ(st.expenseMonth, 85000 + 24000 + 149000);
    EXPECT_EQ(st.expenseYear, 222000 + 35500 + 149000);
}

TEST_F(FinancialStatementTest, PaidLeavesOutTheUnpaidCommitmentLines) {
    const FinancialStatement st = build(request(3), ExpenseBasis::Paid);
    const QStringList revenue = linesOf(st.revenue), expense = linesOf(st.expense);
    // Captions of the unpaid-commitment lines, which the paid basis leaves out.
    for (const char* gone : {"Restos a Pagar", "(Contrapartida", "2420|", "2421|"})
        EXPECT_FALSE(revenue.join('\n').contains(QString::fromUtf8(gone))) << gone;
    // The pipes around "|Restos a Pagar|" let this check pass while the paid line "Restos a Pagar
    // (Pagos)" stays, as checked below.
    for (const char* gone : {"(Pagamento no Exercício)", "2331|", "2332|", "|Restos a Pagar|"})
        EXPECT_FALSE(expense.join('\n').contains(QString::fromUtf8(gone))) << gone;
    EXPECT_EQ(expense.mid(0, 5),
              (QStringList{"21|ORÇAMENTÁRIO|620.00|1820.00", "211104|Administração|-30.00|770.00",
                           "211110|Saúde|50.00|450.00", "211112|Educação|600.00|600.00",
                           "23|EXTRA-ORÇAMENTÁRIA|220.00|235.00"}));
    EXPECT_TRUE(expense.contains("2310|Restos a Pagar (Pagos)|120.00|120.00"));
    // 30 + 70 + 9 = 109, without 2420 and 2421. The year adds February's deposit of 5.
    EXPECT_TRUE(revenue.contains("24|EXTRA-ORÇAMENTÁRIA|109.00|114.00"));
}

TEST_F(FinancialStatementTest, JanuaryLeavesTheFirstDayOutOfTheMonth) {
    const FinancialStatement st = build(request(1), ExpenseBasis::Committed);
    const QStringList revenue = linesOf(st.revenue);
    // The 100 received on 1 January appears in the year column only.
    EXPECT_TRUE(revenue.contains("110000|Receita Tributária|200.00|300.00"))
        << revenue.join('\n').toStdString();
    // Brought forward on 2 January: the opening movements of the 1st.
    EXPECT_TRUE(revenue.contains("25|SALDO MES ANTERIOR|1510.00|1510.00"))
        << revenue.join('\n').toStdString();
    // 500 − 300 paid on 20 January for commitment 1, plus the 70 of commitment 13.
    EXPECT_TRUE(revenue.contains("2420|Despesas orcam. do exercício a pagar|270.00|270.00"));
}

TEST_F(FinancialStatementTest, FiltersLimitEveryLineIncludingTheBalances) {
    // Link 001/002: the transfer receipt, the education commitments, the bound account.
    const FinancialStatement linked =
        build(request(3, "00 - CONSOLIDADO", "001", "002"), ExpenseBasis::Committed);
    // Link 001/002 keeps sheet 2's 1000 and no other revenue sheet. It keeps no account but VC,
    // whose movement falls on 20 March, so nothing is brought forward.
    const QStringList revenue = linesOf(linked.revenue), expense = linesOf(linked.expense);
    EXPECT_EQ(revenue.first(), "10|ORÇAMENTÁRIO|1000.00|1000.00");
    EXPECT_TRUE(revenue.contains("25|SALDO MES ANTERIOR|0.00|0.00")) << revenue.join('\n').toStdString();
    // Commitments 3 and 4 carry code 002: 1000 − 100.
    EXPECT_EQ(expense.mid(0, 2),
              (QStringList{"21|ORÇAMENTÁRIO|900.00|900.00", "211112|Educação|900.00|900.00"}));
    EXPECT_TRUE(expense.contains("251105|Vinculado em C/C Bancárias|80.00|80.00"));
    // The Caixa line is still printed, at zero, since CX belongs to link 001/001.
    EXPECT_TRUE(expense.contains("251101|Caixa|0.00|0.00"));
    // Entity 2: only its intra-budget revenue and its account.
    const FinancialStatement entity2 = build(request(3, "02 - CAMARA"), ExpenseBasis::Committed);
    EXPECT_EQ(linesOf(entity2.revenue).mid(0, 2),
              (QStringList{"10|ORÇAMENTÁRIO|0.00|0.00", "2100|RECEITAS INTRA-ORÇAMENTÁRIAS|50.00|50.00"}));
    // A quote in the typed link is a value.
    const FinancialStatement quoted = build(request(3, "00 - CONSOLIDADO", "0'%"), ExpenseBasis::Committed);
    // A zero year total, balances included, shows the link matched no row, while build still
    // reported success.
    EXPECT_EQ(quoted.revenueYear, 0);
}

TEST_F(FinancialStatementTest, TheYearReadOnceGivesTheFiguresOfTheLineByLineReading) {
    // Rows at the edges of the period and of the grouping: dated before and
    // after the year, on the 1st of January, a commitment of the year before
    // paid this year, a cancellation of another month's commitment paid back,
    // a settlement paid after the year (the loops take the month alone).
    const QVariant noKey{QMetaType(QMetaType::Int)}, noDate{QMetaType(QMetaType::QDate)};
    const char* receipt = "INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (?, ?, ?)";
    // Receipts and movements dated just before and just after 2011. The single reading of the year
    // must exclude them the same way the month loops do.
    exec(receipt, {1, QDate(2010, 12, 31), 11.0});
    exec(receipt, {2, QDate(2012, 1, 10), 13.0});
    const char* movement = "INSERT INTO ORDCAI (CONTA, DTLAN, CREDI, DEBIT) VALUES (?, ?, ?, ?)";
    exec(movement, {"BB", QDate(2010, 12, 31), 17.0, 0.0});
    exec(movement, {"CX", QDate(2012, 1, 3), 0.0, 19.0});
    const char* commitment =
        "INSERT INTO DESPES (PKEMP, PKEMPA, EMPRESA, FICHA, DATAE, VADEM, SUBEM, VAPAG, DTPAG, VINGRUPO, "
        "VINCODIGO) VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?, '001', '001')";
    // Commitment and direct payment both fall on 1 January.
    exec(commitment, {40, noKey, 10, QDate(2011, 1, 1), 23.0, 0, 23.0, QDate(2011, 1, 1)});
    // A commitment of 2010 paid directly in March 2011.
    exec(commitment, {41, noKey, 12, QDate(2010, 12, 20), 29.0, 0, 29.0, QDate(2011, 3, 2)});
    // A cancellation in March of February's commitment 2, paid back with -31.
    exec(commitment, {42, 2, 10, QDate(2011, 3, 8), -31.0, 0, -31.0, QDate(2011, 3, 9)});
    // Commitment 43 has SUBEM 1 but three settlements below, the last paid in 2012, and it is
    // cancelled by 5 in December.
    exec(commitment, {43, noKey, 13, QDate(2011, 2, 14), 37.0, 1, 0.0, noDate});
    exec(commitment, {44, 43, 13, QDate(2011, 12, 5), -5.0, 0, 0.0, noDate});
    const char* settlement =
        "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, DTPAG, VAPAG) VALUES (?, ?, ?, ?, ?, ?)";
    const char* payment = "INSERT INTO RATEIO_PAGAMENTO (PKEMP, NUMSUB, DTLAN, VALOR) VALUES (?, ?, ?, ?)";
    // Commitment 43 is settled in February, December and February 2012, and commitment 31 gets a
    // negative settlement in December.
    for (const auto& [pkemp, numsub, date, value] :
         QList<std::tuple<int, int, QDate, double>>{{43, 1, {2011, 2, 20}, 20},
                                                    {43, 2, {2011, 12, 1}, 12},
                                                    {43, 3, {2012, 2, 6}, 5},
                                                    {31, 2, {2011, 12, 12}, -7}}) {
        exec(settlement, {pkemp, numsub, date, value, date, value});
        exec(payment, {pkemp, numsub, date, value});
    }
    // Payment rows for the direct payments of commitments 40 to 42, under NUMSUB 0 like commitment
    // 2's.
    exec(payment, {40, 0, QDate(2011, 1, 1), 23.0});
    exec(payment, {41, 0, QDate(2011, 3, 2), 29.0});
    exec(payment, {42, 0, QDate(2011, 3, 9), -31.0});

    QList<StatementText> january;
    // January's run gives the reference count of statements.
    build(request(1), ExpenseBasis::Committed, &january);
    // Months 11 and 12 reach the December rows. Each month, basis and entity is built both ways,
    // and both must give equal lines.
    for (int month : {1, 2, 3, 11, 12})
        for (ExpenseBasis basis : {ExpenseBasis::Committed, ExpenseBasis::Paid})
            for (const QString& entity : {QString("00 - CONSOLIDADO"), QString("01 - PREFEITURA")}) {
                QList<StatementText> once, lineByLine;
                const FinancialStatement a = build(request(month, entity), basis, &once);
                const FinancialStatement b = buildMonthByMonth(request(month, entity), basis, &lineByLine);
                EXPECT_EQ(linesOf(a.revenue), linesOf(b.revenue)) << month;
                EXPECT_EQ(linesOf(a.expense), linesOf(b.expense)) << month;
                // Read once: the same statements whatever the month.
                EXPECT_EQ(once.size(), january.size()) << month;
                // From February on, the loops must run more statements than the single reading.
                // January is not checked here.
                if (month > 1) {
                    EXPECT_LT(once.size(), lineByLine.size()) << month;
                }
            }
}

TEST_F(FinancialStatementTest, PrintsTheTwoSidesAsIndependentColumnsAndTheTotals) {
    // Entity 3 has a deduction only: a negative total, printed with its thousands separator.
    AnnexReport report = buildAnnex(financialStatementAnnex(), request(3, "03 - FUNDO"));
    AnnexOutput out = renderAnnex(report);
    ASSERT_TRUE(out.ok()) << out.document.error.toStdString();
    const FinancialStatement st = build(request(3, "03 - FUNDO"), ExpenseBasis::Committed);
    // Rebuilds the expected CSV from the statement itself. Zero amounts become empty cells, and
    // the '.' separators are removed, so -1234.56 is "-1234,56" in the CSV while the page shows
    // "-1.234,56".
    auto side = [](const QList<StatementLine>& lines, const QStringList& titles) {
        AnnexCsvTable t;
        t.titles = titles;
        for (const StatementLine& l : lines) {
            auto cell = [](qint64 cents) {
                return cents == 0 ? QString() : ReportFormat::formatAmount(cents / 100.0).remove('.');
            };
            t.rows << QStringList{l.Nome_Conta.trimmed(), cell(l.Valor2), cell(l.Valor3)};
        }
        return t;
    };
    // The first three CSV titles belong to the revenue side and the next three to the expense
    // side, which sideBySide lays next to each other.
    AnnexCsvTable expected = AnnexCsvTable::sideBySide(side(st.revenue, out.csv.titles.mid(0, 3)),
                                                       side(st.expense, out.csv.titles.mid(3, 3)));
    // The totals row keeps "0,00" for the zero expense side, unlike the empty cells of zero lines.
    expected.rows << QStringList{"TOTAL", "-1234,56", "-1234,56", "TOTAL", "0,00", "0,00"};
    // Both sides' empty lines fall on different rows: no row is empty on both.
    EXPECT_EQ(out.csv.rows, expected.rows);
    EXPECT_EQ(out.csv.titles, (QStringList{"RECEITA Títulos", "RECEITA Mes R$", "RECEITA Até o Mês R$",
                                           "DESPESA Títulos", "DESPESA Mes R$", "DESPESA Até o Mês R$"}));
    const QString page = out.document.pageText(0);
    for (const char* s : {"ANEXO IV", "DEMONSTRATIVO FINANCEIRO", "Referência : MARÇO DE 2011", "RECEITA",
                          "DESPESA", "Até o Mês R$", "-1.234,56"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(s))) << s << "\n" << page.toStdString();
}

TEST_F(FinancialStatementTest, TheBasisIsAskedAndKeptForTheRun) {
    // Before any question, the kept basis is Committed.
    EXPECT_EQ(keptExpenseBasis(), ExpenseBasis::Committed);
    // Queued answers: Yes picks Paid, 0 closes the box and keeps Paid, and No picks Committed.
    dialogs.answers << BtnYes << 0 << BtnNo;
    EXPECT_EQ(askExpenseBasis(), ExpenseBasis::Paid);
    EXPECT_EQ(askExpenseBasis(), ExpenseBasis::Paid); // the box closed: kept
    EXPECT_EQ(askExpenseBasis(), ExpenseBasis::Committed);
    // One box is shown per call, the closed one included.
    ASSERT_EQ(dialogs.shown.size(), 3);
    const UserMessage& m = dialogs.shown.first();
    EXPECT_EQ(m.title, "TCE/PI");
    EXPECT_EQ(m.text, "Considerar a parte da Despesa pela PAGA ou EMPENHADA ?");
    EXPECT_EQ(m.captions.value(BtnYes), "&PAGA");
    EXPECT_EQ(m.captions.value(BtnNo), "&EMPENHADA");
    // The kept basis maps back to "committed", the option string the request helper sends by
    // default.
    EXPECT_EQ(expenseBasisOption(keptExpenseBasis()), "committed");
}

} // namespace
