// Settlement files (Liquidacao, Pagamentos, Retencao) written from a small
// database and compared byte for byte.
#include "ExportDatabase.h"

namespace {

const QString zeros6 = QStringLiteral("000000");

QByteArray liquidacao(const QString& unidade, const QString& nempg, const QString& numsub,
                      const QString& data, const QString& valor) {
    return rec(
        {zeros6, "2011", unidade, nempg, numsub, data, valor, "9", QString(20, '0'), "00000", "00", zeros6});
}

QByteArray pagamento(const QString& unidade, const QString& nempg, const QString& numsub, const QString& data,
                     const QString& valor, const QString& conta, const QString& cheque, const QString& fonte,
                     const QString& tipo) {
    return rec({zeros6, "2011", unidade, nempg, numsub, data, valor, conta, cheque, "00000000000", "000",
                "000000", "000000000000", fonte, tipo, zeros6});
}

QByteArray retencao(const QString& unidade, const QString& nempg, const QString& numsub, const QString& valor,
                    const QString& tipo) {
    return rec({zeros6, "2011", unidade, nempg, numsub, valor, tipo, zeros6});
}

class SettlementFiles : public ExportDatabase {
protected:
    SettlementFiles() { relateSheetsBeforeExport = true; }
    void SetUp() override {
        ExportDatabase::SetUp();
        sql({
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (1, 'PREFEITURA', 7)",
            "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('01', '02', "
            "'01', '0201', 'SAUDE', 201)",
            "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (1, 1, '0201', 'N', '331901')",
            // Commitments carried over from earlier years.
            "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (3, 1, '0201', 'N', '321101')",
            // Another entity's allocation.
            "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (4, 2, '0201', 'N', '331901')",
            // An extra-budget sheet.
            "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (5, 1, '0201', 'S', '211201')",
            // A budget unit without its row in TABUNIDADE (no SAGRES code).
            "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (6, 1, '0999', 'N', '331901')",
            "INSERT INTO DESFOR (CODIF, NOME) VALUES (10, 'FORNECEDOR')",
            "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGO_TCE) VALUES ('001', '001', '7')",
            "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO) VALUES ('001', '003')",
            "INSERT INTO DESCON (CONTA, BALCO, CLASSPI) VALUES ('12.345-6', '311201', NULL)",
            "INSERT INTO DESCON (CONTA, BALCO, CLASSPI) VALUES ('98765', '311401', NULL)",
            "INSERT INTO DESCON (CONTA, BALCO, CLASSPI) VALUES ('CAIXA', '311101', NULL)",
            // Revenue sheets of the withholdings. Sheet 1 shares its number with
            // the commitments' allocation sheet and must not lend them its code.
            "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA) VALUES (1, '1113.05.01.00', 1)",
            "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA) VALUES (10, '1113.05.02.00', 1)",
            "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA) VALUES (11, '1112.04.31.00', 1)",
            "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA) VALUES (12, '1922.99.00.00', 1)",
        });
    }

    void commitment(int nempg, int ficha, const char* vincodigo = "001") {
        sqlBound("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, VINGRUPO, VINCODIGO, DATAE, VADEM) "
                 "VALUES (?, ?, ?, 10, '001', ?, ?, 1000)",
                 {nempg, nempg, ficha, vincodigo, QDate(2011, 2, 1)});
    }
    void settlement(int pkemp, int numsub, const QDate& date, double value) {
        sqlBound("INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM) VALUES (?, ?, ?, ?)",
                 {pkemp, numsub, date, value});
    }
    void payment(int pkemp, const QVariant& numsub, const QDate& date, const char* conta,
                 const QVariant& cheque, double value) {
        sqlBound("INSERT INTO RATEIO_PAGAMENTO (PKEMP, NEMPG, NUMSUB, DTLAN, CONTA, CHEQN, VALOR) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?)",
                 {pkemp, pkemp, numsub, date, conta, cheque, value});
    }
    void withholding(int pkemp, const QVariant& numsub, int ficha, const QDate& date, double value) {
        sqlBound("INSERT INTO RECEIT (PKEMP, NUMSUB, FICHA, DTLAN, VAREC) VALUES (?, ?, ?, ?, ?)",
                 {pkemp, numsub, ficha, date, value});
    }
};

const QDate march10(2011, 3, 10);
const QDate march20(2011, 3, 20);

TEST_F(SettlementFiles, Liquidacao) {
    commitment(1, 1);
    commitment(2, 6);
    settlement(1, 1, march10, 400.5);
    settlement(1, 2, march20, 0.5);
    settlement(2, 1, QDate(2011, 3, 31), 12.0);
    // Left out: a reversal, another month, a carried-over, an extra-budget and
    // another entity's commitment.
    settlement(1, 3, march20, -400.5);
    settlement(1, 4, QDate(2011, 4, 1), 5.0);
    commitment(3, 3);
    settlement(3, 1, march10, 7.0);
    commitment(5, 5);
    settlement(5, 1, march10, 7.0);
    commitment(4, 4);
    settlement(4, 1, march10, 7.0);

    exportMonth(3, [](ExportRequest& r) { r.consolidated = false; });
    EXPECT_TRUE(fileHolds("Liquidacao.txt",
                          liquidacao("00000", "0000002", "0000001", "31032011", "0000000000012,00") +
                              liquidacao("00201", "0000001", "0000001", "10032011", "0000000000400,50") +
                              liquidacao("00201", "0000001", "0000002", "20032011", "0000000000000,50")));
    EXPECT_EQ(status(16), "1");
    EXPECT_TRUE(errors(16).isEmpty());
}

TEST_F(SettlementFiles, SettlementsAndPaymentsTheFilesLeaveOutAreLoggedOneByOne) {
    commitment(1, 1);
    const auto commitmentWith = [this](int nempg, const QVariant& ficha, const QVariant& codif,
                                       const char* vincodigo) {
        sqlBound("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, VINGRUPO, VINCODIGO, DATAE, VADEM) "
                 "VALUES (?, ?, ?, ?, '001', ?, ?, 1000)",
                 {nempg, nempg, ficha, codif, vincodigo, QDate(2011, 2, 1)});
    };
    commitmentWith(20, 99, 10, "001");        // allocation that does not exist
    commitmentWith(21, 1, 77, "001");         // creditor that does not exist
    commitmentWith(22, 1, 10, "999");         // funding link that does not exist
    commitmentWith(23, 4, 77, "001");         // another entity's: not this run's to report
    for (int pkemp : {20, 21, 22, 23, 500}) { // 500: no commitment at all
        settlement(pkemp, 1, march10, 10.0);
        payment(pkemp, 1, march10, "12.345-6", "1", 10.0);
    }
    payment(1, 1, march10, "NOPE", "2", 10.0); // a bank account that does not exist

    exportMonth(3, [](ExportRequest& r) { r.consolidated = false; });
    // The settlement of the commitment without funding link is sent (the
    // settlement file does not read the link): only Empenhos.txt leaves it out.
    EXPECT_TRUE(fileHolds("Liquidacao.txt",
                          liquidacao("00201", "0000022", "0000001", "10032011", "0000000000010,00")));
    const QString settlementOut = QStringLiteral("LIQUIDAÇÃO NÃO EXPORTADA (SEU EMPENHO TAMBÉM NÃO): ");
    EXPECT_EQ(errors(16),
              (QStringList{
                  "LIQUIDACAO|PKEMP 500/1|LIQUIDAÇÃO NÃO EXPORTADA: EMPENHO INEXISTENTE (PKEMP 500)",
                  "LIQUIDACAO|20/1|" + settlementOut + "FICHA 99 INEXISTENTE",
                  "LIQUIDACAO|21/1|" + settlementOut + "CREDOR 77 INEXISTENTE",
              }));
    EXPECT_EQ(status(16), "0");
    EXPECT_TRUE(fileHolds("Pagamentos.txt", QByteArray()));
    const QString paymentOut = QStringLiteral("PAGAMENTO NÃO EXPORTADO (SEU EMPENHO TAMBÉM NÃO): ");
    EXPECT_EQ(errors(17), (QStringList{
                              "PAGAMENTOS|1/1|PAGAMENTO NÃO EXPORTADO: CONTA BANCÁRIA NOPE INEXISTENTE",
                              "PAGAMENTOS|20/1|" + paymentOut + "FICHA 99 INEXISTENTE",
                              "PAGAMENTOS|21/1|" + paymentOut + "CREDOR 77 INEXISTENTE",
                              "PAGAMENTOS|22/1|" + paymentOut + "VÍNCULO 001.999 INEXISTENTE",
                              "PAGAMENTOS|500/1|PAGAMENTO NÃO EXPORTADO: EMPENHO INEXISTENTE (PKEMP 500)",
                          }));
}

TEST_F(SettlementFiles, Pagamentos) {
    commitment(1, 1);
    commitment(2, 1);
    commitment(3, 1);
    commitment(4, 6, "003");
    commitment(5, 1);
    // One settlement paid from two bank accounts: both lines carry the
    // settlement's bank total; the cash share is a line of its own.
    payment(1, 1, march10, "12.345-6", "001234", 300.0);
    payment(1, 1, march10, "98765", "55", 100.5);
    // Paid from cash, without a cheque number.
    payment(1, 1, march20, "CAIXA", QVariant(), 40.0);
    // Paid only by withholding: the cheque field keeps the letters it can.
    payment(2, 1, march10, "12.345-6", "DESCONTO", 20.0);
    // A withholding beside a cheque takes that cheque and joins its line.
    payment(3, 2, march10, "12.345-6", "777", 200.0);
    payment(3, 2, march10, "12.345-6", "DESCONTO", 20.0);
    // No SAGRES unit, no SAGRES funding source, no settlement number.
    payment(4, QVariant(), march20, "98765", "8", 10.0);
    // Nothing paid: no line.
    payment(5, 1, march10, "12.345-6", "9", 0.0);
    // Left out: another month, a carried-over, an extra-budget and another
    // entity's commitment.
    payment(1, 1, QDate(2011, 4, 1), "12.345-6", "1", 1.0);
    commitment(6, 3);
    payment(6, 1, march10, "12.345-6", "1", 1.0);
    commitment(7, 5);
    payment(7, 1, march10, "12.345-6", "1", 1.0);
    commitment(8, 4);
    payment(8, 1, march10, "12.345-6", "1", 1.0);

    exportMonth(3, [](ExportRequest& r) { r.consolidated = false; });
    const QString cash(12, '0');
    EXPECT_TRUE(
        fileHolds("Pagamentos.txt", pagamento("00000", "0000004", "0000000", "20032011", "0000000000010,00",
                                              "000000098765", "000008", "99", "2") +
                                        pagamento("00201", "0000001", "0000001", "10032011",
                                                  "0000000000400,50", "000000123456", "001234", "07", "1") +
                                        pagamento("00201", "0000001", "0000001", "10032011",
                                                  "0000000000400,50", "000000098765", "000055", "07", "2") +
                                        pagamento("00201", "0000001", "0000001", "20032011",
                                                  "0000000000040,00", cash, "000000", "07", "1") +
                                        pagamento("00201", "0000002", "0000001", "10032011",
                                                  "0000000000020,00", "000000123456", "DESCON", "07", "1") +
                                        pagamento("00201", "0000003", "0000002", "10032011",
                                                  "0000000000220,00", "000000123456", "000777", "07", "1")));
    EXPECT_EQ(status(17), "1");
    EXPECT_TRUE(errors(17).isEmpty());
}

TEST_F(SettlementFiles, PaymentsWhoseTotalsAreZeroLeaveAnEmptyFile) {
    commitment(5, 1);
    payment(5, 1, march10, "12.345-6", "9", 0.0);
    const ExportResult result = exportMonth(3);
    EXPECT_TRUE(fileHolds("Pagamentos.txt", QByteArray()));
    // The query found a payment: the run has data, the list shows the empty file as "3".
    EXPECT_TRUE(result.dataFound);
    EXPECT_EQ(status(17), "3");
    EXPECT_TRUE(errors(17).isEmpty());
}

TEST_F(SettlementFiles, Retencao) {
    commitment(1, 1);
    commitment(2, 1);
    // Two withholdings of one revenue code are summed; each other code is a
    // line of its own, with the type its code gives.
    withholding(1, 1, 10, march10, 30.0);
    withholding(1, 1, 10, march20, 12.5);
    withholding(1, 1, 11, march10, 8.0);
    withholding(1, 1, 12, march10, 5.0);
    // No settlement number: settlement 1.
    withholding(2, QVariant(), 10, march10, 3.0);
    // A carried-over commitment's withholding is sent here too.
    commitment(6, 3);
    withholding(6, 1, 11, march10, 4.0);
    // Left out: another month, an extra-budget and another entity's commitment.
    withholding(1, 1, 10, QDate(2011, 4, 1), 1.0);
    commitment(7, 5);
    withholding(7, 1, 10, march10, 1.0);
    commitment(8, 4);
    withholding(8, 1, 10, march10, 1.0);

    exportMonth(3, [](ExportRequest& r) { r.consolidated = false; });
    EXPECT_TRUE(
        fileHolds("Retencao.txt", retencao("00201", "0000001", "0000001", "0000000000008,00", "02") +
                                      retencao("00201", "0000001", "0000001", "0000000000042,50", "01") +
                                      retencao("00201", "0000001", "0000001", "0000000000005,00", "05") +
                                      retencao("00201", "0000002", "0000001", "0000000000003,00", "01") +
                                      retencao("00201", "0000006", "0000001", "0000000000004,00", "02")));
    EXPECT_EQ(status(18), "1");
    EXPECT_TRUE(errors(18).isEmpty());
}

TEST_F(SettlementFiles, MonthWithoutSettlements) {
    exportMonth(3);
    for (const char* name : {"Liquidacao.txt", "Pagamentos.txt", "Retencao.txt"})
        EXPECT_TRUE(fileHolds(name, QByteArray()));
    EXPECT_EQ(status(16), "3");
    EXPECT_EQ(status(17), "3");
    EXPECT_EQ(status(18), "3");
}

} // namespace
