// Reversal files (LiquidacaoRestoEstorno, PagamentoEstorno, LiquidacaoEstorno,
// LiquidacaoResto, PagamentoRestoEstorno) written from a small database and
// compared byte for byte.
#include "ExportDatabase.h"

namespace {

const QString zeros6 = QStringLiteral("000000");

// One line of the reversal layout (files 33, 34, 35 and 37).
QByteArray reversal(const QString& ano, const QString& unidade, const QString& nempg, const QString& numero,
                    const QString& data, const QString& valor) {
    return rec({zeros6, ano, unidade, nempg, numero, data, valor, sp("NADA INFORMADO", 150), zeros6});
}

class ReversalFiles : public ExportDatabase {
protected:
    void SetUp() override {
        ExportDatabase::SetUp();
        sql({
            "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('01', '02', "
            "'01', '0201', 'SAUDE', 201)",
            "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('01', '03', "
            "'01', '0301', 'SOCIAL', 301)",
            // The year's budget sheet, an extra-budget one, and two of
            // commitments carried over (3211...), one of them extra-budget
            // (kept out of the relationship checks).
            "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (1, 1, '0201', 'N', '331901')",
            "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (3, 1, '0201', 'N', '321101')",
            "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, EXP_TCE) VALUES (5, 1, '0201', 'S', 'N')",
            "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO, EXP_TCE) VALUES (6, 1, '0301', 'S', "
            "'321101', 'N')",
            "INSERT INTO DESFOR (CODIF, NOME, UF) VALUES (10, 'DROGARIA', 'PI')",
            "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGO_TCE) VALUES ('001', '001', '7')",
            "INSERT INTO DESCON (CONTA, BALCO) VALUES ('BB', '311401')",
            // Commitments: 1 of the year, 2 and 4 carried over from 2010, 3 extra-budget.
            "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, VINGRUPO, VINCODIGO, DATAE, VADEM) "
            "VALUES (1, 1, 1, 10, '001', '001', '01.02.2011', 1000)",
            "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, VINGRUPO, VINCODIGO, DATAE, VADEM) "
            "VALUES (2, 2, 3, 10, '001', '001', '10.05.2010', 1000)",
            "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, VINGRUPO, VINCODIGO, DATAE, VADEM) "
            "VALUES (3, 3, 5, 10, '001', '001', '01.02.2011', 1000)",
            "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, VINGRUPO, VINCODIGO, DATAE, VADEM) "
            "VALUES (4, 4, 6, 10, '001', '001', '01.01.2010', 1000)",
            "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, VINGRUPO, VINCODIGO, DATAE, VADEM) "
            "VALUES (5, 5, 3, 10, '001', '001', '01.07.2009', 1000)",
        });
    }

    void settlement(int pkemp, int numsub, const QVariant& numsuba, const QDate& date, double vadem) {
        sqlBound("INSERT INTO DESSUB (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM) VALUES (?, ?, ?, ?, ?)",
                 {pkemp, numsub, numsuba, date, vadem});
    }
    void payment(int id, int pkemp, int numsub, const QDate& date, double valor) {
        sqlBound("INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NEMPG, NUMSUB, CONTA, CHEQN, VALOR, DTLAN) "
                 "VALUES (?, ?, ?, ?, 'BB', '1', ?, ?)",
                 {id, pkemp, pkemp, numsub, valor, date});
    }
};

TEST_F(ReversalFiles, SettlementReversals) {
    // The year's commitment: settled in February, reversed in part in March.
    settlement(1, 1, 2, QDate(2011, 2, 10), 500.0);
    settlement(1, 2, 1, QDate(2011, 3, 5), -150.0);
    // Carried over: the date sent is that of the settlement reversed.
    settlement(2, 1, 2, QDate(2011, 1, 10), 300.0);
    settlement(2, 2, 1, QDate(2011, 3, 7), -100.0);
    // Carried over, extra-budget sheet, a reversal linked to no settlement: the zero date.
    settlement(4, 5, QVariant(), QDate(2011, 3, 8), -1.0);
    // Left out everywhere: an extra-budget sheet of the year, April.
    settlement(3, 1, QVariant(), QDate(2011, 3, 5), -10.0);
    settlement(1, 3, QVariant(), QDate(2011, 4, 1), -10.0);

    ASSERT_EQ(exportMonth(3).failure.toStdString(), "");

    EXPECT_TRUE(fileHolds("LiquidacaoEstorno.txt",
                          reversal("2011", "00201", "0000001", "0000002", "05032011", "0000000000150,00")));
    EXPECT_TRUE(fileHolds("LiquidacaoRestoEstorno.txt",
                          (reversal("2010", "00201", "0000002", "0000002", "10012011", "0000000000100,00") +
                           reversal("2010", "00301", "0000004", "0000005", "30121899", "0000000000001,00"))));
    EXPECT_EQ(status(33), "1");
    EXPECT_EQ(status(35), "1");
}

TEST_F(ReversalFiles, PaymentReversals) {
    // Two reversed shares of one settlement and day: one line with their sum.
    payment(1, 1, 1, QDate(2011, 3, 10), -100.0);
    payment(2, 1, 1, QDate(2011, 3, 10), -50.0);
    // Carried over: one line per share, with its sign, under the fiscal year.
    payment(3, 2, 1, QDate(2011, 3, 11), -100.0);
    payment(4, 4, 1, QDate(2011, 3, 12), -0.5);
    // Left out: a payment, an extra-budget sheet of the year, another month.
    payment(5, 1, 1, QDate(2011, 3, 10), 100.0);
    payment(6, 3, 1, QDate(2011, 3, 10), -10.0);
    payment(7, 2, 1, QDate(2011, 2, 28), -10.0);

    ASSERT_EQ(exportMonth(3).failure.toStdString(), "");

    EXPECT_TRUE(fileHolds("PagamentoEstorno.txt",
                          reversal("2011", "00201", "0000001", "0000001", "10032011", "0000000000150,00")));
    EXPECT_TRUE(fileHolds("PagamentoRestoEstorno.txt",
                          (reversal("2011", "00201", "0000002", "0000003", "11032011", "-000000000100,00") +
                           reversal("2011", "00301", "0000004", "0000004", "12032011", "-000000000000,50"))));
    EXPECT_EQ(status(34), "1");
    EXPECT_EQ(status(37), "1");
}

TEST_F(ReversalFiles, LiquidacaoResto) {
    // Two invoices: two lines with the whole settled amount; "000" is no invoice.
    sql({"INSERT INTO NOTA (PKEMP, NOTA, SERIE) VALUES (2, 'NF-123', 'A')",
         "INSERT INTO NOTA (PKEMP, NOTA, SERIE) VALUES (2, '000', 'B')",
         // More digits than a 32-bit number holds: still an invoice.
         "INSERT INTO NOTA (PKEMP, NOTA, SERIE) VALUES (4, '12345678901234567890', 'C')"});
    settlement(2, 1, QVariant(), QDate(2011, 3, 10), 300.0);
    settlement(4, 1, QVariant(), QDate(2011, 3, 12), 40.0);
    // No invoice at all.
    settlement(5, 1, QVariant(), QDate(2011, 3, 15), 25.0);
    // Left out: the year's commitment, a reversal, another month.
    settlement(1, 1, QVariant(), QDate(2011, 3, 10), 300.0);
    settlement(2, 2, QVariant(), QDate(2011, 3, 11), -10.0);
    settlement(2, 3, QVariant(), QDate(2011, 4, 1), 10.0);

    ASSERT_EQ(exportMonth(3).failure.toStdString(), "");

    auto line = [](const QString& unidade, const QString& nempg, const QString& data, const QString& valor,
                   const QString& tipo, const QString& nota, const QString& serie, const QString& uf) {
        return rec({zeros6, "2011", unidade, nempg, "0000001", data, valor, tipo, sp(nota, 20), sp(serie, 5),
                    sp(uf, 2), zeros6});
    };
    EXPECT_TRUE(fileHolds(
        "LiquidacaoResto.txt",
        (line("00201", "0000002", "10032011", "0000000000300,00", "9", "", "", "") +
         line("00201", "0000002", "10032011", "0000000000300,00", "1", "NF-123", "A", "PI") +
         line("00201", "0000005", "15032011", "0000000000025,00", "9", "", "", "") +
         line("00301", "0000004", "12032011", "0000000000040,00", "1", "12345678901234567890", "C", "PI"))));
    EXPECT_EQ(status(36), "1");
}

} // namespace
