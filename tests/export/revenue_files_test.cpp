// Budget revenue and extra-budget files (ReceitaOrcamentaria, ReceitaExtra,
// DespesaExtra) written from a small database and compared byte for byte.
#include "ExportDatabase.h"

namespace {

// Six zeros open and close every expected record built in this file.
const QString zeros6 = QStringLiteral("000000");

// Expected line of ReceitaOrcamentaria.txt: the code at width 9, the kind ('1' or '2'), and the
// sixteen-character amount with a decimal comma.
QByteArray receita(const QString& code, const char* kind, const char* amount) {
    return rec({zeros6, sp(code, 9), kind, amount, zeros6});
}

// Expected line of ReceitaExtra.txt and DespesaExtra.txt: the fourteen-digit account, the kind and
// the amount.
QByteArray extra(const char* account, const char* kind, const char* amount) {
    return rec({zeros6, account, kind, amount, zeros6});
}

// The flag is set in the constructor, so it already holds when SetUp and the test body run. The
// sheets these tests insert carry no COD_TCE of their own.
class RevenueFiles : public ExportDatabase {
protected:
    RevenueFiles() { relateSheetsBeforeExport = true; }
};

// The month's budget revenue is summed per code cut at the sixth level and written in code order.
// When a total is negative, the line has kind '2' and the magnitude.
TEST_F(RevenueFiles, ReceitaOrcamentaria) {
    sql({
        // Two sheets of one code at the sixth level add up; another month's posting stays out.
        "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA) VALUES (1, '1112.04.10.00', 1, 'N')",
        "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA) VALUES (2, '1112.04.10.01', 1, 'N')",
        "INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (1, '10.03.2011', 1000)",
        "INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (1, '31.03.2011', 234.56)",
        "INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (1, '28.02.2011', 50)",
        "INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (2, '01.03.2011', 100)",
        // A code typed without dots keeps its first nine digits.
        "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA) VALUES (3, '1112041099', 1, 'N')",
        "INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (3, '15.03.2011', 7)",
        // A sheet whose month nets to zero gives no line.
        "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA) VALUES (4, '1325.00.00.00', 1, 'N')",
        "INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (4, '15.03.2011', 300)",
        "INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (4, '16.03.2011', -300)",
        // Two sheets of one code cancelling each other still give a line, of kind 2.
        "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA) VALUES (5, '1722.01.01.00', 1, 'N')",
        "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA) VALUES (6, '1722.01.01.99', 1, 'N')",
        "INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (5, '15.03.2011', 200)",
        "INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (6, '15.03.2011', -200)",
        // A negative total: kind 2 and the magnitude; deductions (95) and intra-budget
        // revenue (97) are kind 1 whatever their sign.
        "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA) VALUES (7, '1911.38.00.00', 1, 'N')",
        "INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (7, '15.03.2011', -50)",
        "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA) VALUES (8, '9517.24.01.00', 1, 'N')",
        "INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (8, '15.03.2011', -80)",
        "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA) VALUES (9, '9721.01.00.00', 1, 'N')",
        "INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (9, '15.03.2011', -12.5)",
        // Another entity's revenue, and an extra-budget receipt.
        "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA) VALUES (10, '1113.05.00.00', 2, 'N')",
        "INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (10, '15.03.2011', 40)",
        "INSERT INTO RECDIS (FICHA, CODRE, BALCO, EMPRESA, EXTRA) VALUES (11, '1112.04.10.00', '218801', 1, "
        "'S')",
        "INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (11, '15.03.2011', 9)",
    });

    // For entity 1 alone, sheets 1 and 2 both cut to 11120410 and add to 1000 + 234.56 + 100 =
    // 1334.56; the February 50 is left out. Sheet 3 keeps nine digits, and sheet 4 nets to zero
    // and is dropped. Sheets 5 and 6 cancel only across sheets, so they still give 0,00 of kind 2.
    exportMonth(3, [](ExportRequest& r) { r.consolidated = false; });
    const QByteArray entityOne =
        receita("11120410", "1", "0000000001334,56") + receita("111204109", "1", "0000000000007,00") +
        receita("17220101", "2", "0000000000000,00") + receita("19113800", "2", "0000000000050,00") +
        receita("95172401", "1", "0000000000080,00") + receita("97210100", "1", "0000000000012,50");
    EXPECT_TRUE(fileHolds("ReceitaOrcamentaria.txt", entityOne));
    EXPECT_EQ(status(19), "1");
    EXPECT_TRUE(errors(19).isEmpty());

    // In the consolidated run, entity 2's 1113.05 line joins in code order. The extra-budget sheet
    // 11 is still not counted.
    exportMonth(3);
    EXPECT_TRUE(fileHolds(
        "ReceitaOrcamentaria.txt",
        receita("11120410", "1", "0000000001334,56") + receita("111204109", "1", "0000000000007,00") +
            receita("11130500", "1", "0000000000040,00") + receita("17220101", "2", "0000000000000,00") +
            receita("19113800", "2", "0000000000050,00") + receita("95172401", "1", "0000000000080,00") +
            receita("97210100", "1", "0000000000012,50")));
}

// Extra-budget receipts are summed per sheet from RECEIT. Payments are summed from
// RATEIO_PAGAMENTO through the commitment's PKEMP. The commitment value VADEM does not enter the
// expected totals.
TEST_F(RevenueFiles, ExtraBudgetReceiptsAndPayments) {
    sql({
        // Receipts: entity 3 and account 218801 make 21880103 and six zeros.
        "INSERT INTO RECDIS (FICHA, BALCO, EMPRESA, EXTRA) VALUES (1, '218801', 3, 'S')",
        "INSERT INTO RECDIS (FICHA, BALCO, EMPRESA, EXTRA) VALUES (2, '218802', 1, 'S')",
        "INSERT INTO RECDIS (FICHA, BALCO, EMPRESA, EXTRA) VALUES (3, '218803', 1, 'S')",
        "INSERT INTO RECDIS (FICHA, BALCO, EMPRESA, EXTRA) VALUES (4, '218804', 1, 'S')",
        "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA) VALUES (5, '1112.04.10.00', 1, 'N')",
        "INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (1, '01.03.2011', 500)",
        "INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (1, '31.03.2011', 250.25)",
        "INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (2, '10.03.2011', 10)",
        "INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (2, '01.04.2011', 99)",
        // Receipts and reversals that cancel out give no line.
        "INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (3, '10.03.2011', 100)",
        "INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (3, '11.03.2011', -100)",
        "INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (4, '11.03.2011', -80)",
        // Budget revenue is not an extra-budget receipt.
        "INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (5, '11.03.2011', 70)",
        // Payments of extra-budget commitments, through the payment shares.
        "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO) VALUES (10, 1, 'S', '218801')",
        "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO) VALUES (11, 3, 'S', '218805')",
        "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO) VALUES (12, 1, 'N', '331901')",
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM) VALUES (1, 1, 10, '01.03.2011', 1000)",
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM) VALUES (2, 2, 11, '01.03.2011', 1000)",
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM) VALUES (3, 3, 12, '01.03.2011', 1000)",
        "INSERT INTO RATEIO_PAGAMENTO (PKEMP, VALOR, DTLAN) VALUES (1, 400, '05.03.2011')",
        "INSERT INTO RATEIO_PAGAMENTO (PKEMP, VALOR, DTLAN) VALUES (1, 100.1, '31.03.2011')",
        "INSERT INTO RATEIO_PAGAMENTO (PKEMP, VALOR, DTLAN) VALUES (1, 300, '28.02.2011')",
        "INSERT INTO RATEIO_PAGAMENTO (PKEMP, VALOR, DTLAN) VALUES (2, -60, '05.03.2011')",
        "INSERT INTO RATEIO_PAGAMENTO (PKEMP, VALOR, DTLAN) VALUES (3, 700, '05.03.2011')",
    });

    // Receipts: sheet 1 gives 500 + 250.25 = 750.25, and sheet 2 counts only its 10 March posting.
    // Sheet 3 nets to zero and gives no line, and sheet 4's -80 is kind 2 with 80,00. Payments:
    // commitment 1 gives 400 + 100.1 = 500.10 without February's 300. Commitment 2's -60 is kind 2
    // with 60,00 under 21880503, and commitment 3 belongs to a budget sheet.
    exportMonth(3);
    EXPECT_TRUE(fileHolds("ReceitaExtra.txt", extra("21880103000000", "1", "0000000000750,25") +
                                                  extra("21880201000000", "1", "0000000000010,00") +
                                                  extra("21880401000000", "2", "0000000000080,00")));
    EXPECT_TRUE(fileHolds("DespesaExtra.txt", extra("21880101000000", "1", "0000000000500,10") +
                                                  extra("21880503000000", "2", "0000000000060,00")));
    // Files 20 and 21 both hold lines, so both statuses are '1'.
    EXPECT_EQ(status(20), "1");
    EXPECT_EQ(status(21), "1");

    // One entity's export leaves the other's accounts out.
    exportMonth(3, [](ExportRequest& r) { r.consolidated = false; });
    // For entity 1 alone, sheet 1 and commitment 2, both of entity 3, drop out.
    EXPECT_TRUE(fileHolds("ReceitaExtra.txt", extra("21880201000000", "1", "0000000000010,00") +
                                                  extra("21880401000000", "2", "0000000000080,00")));
    EXPECT_TRUE(fileHolds("DespesaExtra.txt", extra("21880101000000", "1", "0000000000500,10")));
}

// April has no posting in any sheet, so all three files are empty and each status is '3'.
TEST_F(RevenueFiles, MonthWithoutMovementsGivesEmptyFiles) {
    sql({
        "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA) VALUES (1, '1112.04.10.00', 1, 'N')",
        "INSERT INTO RECDIS (FICHA, BALCO, EMPRESA, EXTRA) VALUES (2, '218801', 1, 'S')",
        "INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (1, '10.03.2011', 1000)",
        "INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (2, '10.03.2011', 1000)",
    });
    exportMonth(4);
    for (const char* name : {"ReceitaOrcamentaria.txt", "ReceitaExtra.txt", "DespesaExtra.txt"})
        EXPECT_TRUE(fileHolds(name, QByteArray()));
    // Statuses of ReceitaOrcamentaria, ReceitaExtra and DespesaExtra, in that order.
    for (int n : {19, 20, 21})
        EXPECT_EQ(status(n), "3") << n;
}

} // namespace
