// Bank reconciliation and balance files (ConciliacaoBancaria, SaldoInicial,
// SaldoMensal) written from a small database and compared byte for byte.
#include "ExportDatabase.h"

namespace {

const QString zeros6 = QStringLiteral("000000");
const QString cash = QStringLiteral("000000000000");

// One line of ConciliacaoBancaria.txt.
QByteArray item(const QString& conta, int seq, const QString& grupo, const QString& nome, const QString& data,
                const QString& cheque, const QString& valor, const QString& tipo) {
    return rec({zeros6, conta, QStringLiteral("%1").arg(seq, 8, 10, QLatin1Char('0')), grupo, sp(nome, 150),
                data, cheque, "00000000000", valor, tipo, zeros6});
}

// One line of SaldoInicial.txt or SaldoMensal.txt.
QByteArray balance(const QString& conta, const QString& saldo, const QString& tipo) {
    return rec({zeros6, conta, saldo, tipo, zeros6});
}

class BankFiles : public ExportDatabase {
protected:
    void SetUp() override {
        ExportDatabase::SetUp();
        sql({
            // Bank accounts: types from the ledger account (3112 "1", 3114 "2") or set explicitly.
            "INSERT INTO DESCON (CONTA, BALCO, EMPRESA, SALDOINICIAL) VALUES ('001', '311201', 1, 1000)",
            "INSERT INTO DESCON (CONTA, BALCO, EMPRESA, SALDOINICIAL) VALUES (' 0002-5', '311401', 1, "
            "-50.25)",
            "INSERT INTO DESCON (CONTA, BALCO, CLASSPI, EMPRESA, SALDOINICIAL) VALUES ('003', '311301', '7', "
            "2, "
            "77)",
            // An account without ledger account.
            "INSERT INTO DESCON (CONTA, EMPRESA, SALDOINICIAL) VALUES ('NB', 1, 5)",
            // Two cash accounts.
            "INSERT INTO DESCON (CONTA, BALCO, EMPRESA, SALDOINICIAL) VALUES ('CX1', '311101', 1, 10)",
            "INSERT INTO DESCON (CONTA, BALCO, EMPRESA, SALDOINICIAL) VALUES ('CX2', '311102', 1, 20)",

            // Account 001: cleared in February; open items of February and March; April.
            "INSERT INTO ORDCAI (CONTA, DTLAN, CREDI, DTCONC) VALUES ('001', '01.02.2011', 500, "
            "'01.02.2011')",
            "INSERT INTO ORDCAI (CONTA, DTLAN, DEBIT, NOME) VALUES ('001', '20.02.2011', 30, 'ANTIGO')",
            "INSERT INTO ORDCAI (CONTA, DTLAN, CREDI, NOME) VALUES ('001', '10.03.2011', 200, "
            "'Depósito d''água')",
            "INSERT INTO ORDCAI (CONTA, DTLAN, DEBIT, CHEQN) VALUES ('001', '15.03.2011', 80, '123')",
            "INSERT INTO ORDCAI (CONTA, DTLAN, CREDI) VALUES ('001', '05.04.2011', 1000)",
            // Bank entries not booked: a credit and a debit on the same day as the cheque.
            "INSERT INTO CONCBANCO (CONTA, DTLAN, CREDI, NOME) VALUES ('001', '15.03.2011', 5.5, 'JUROS')",
            "INSERT INTO CONCBANCO (CONTA, DTLAN, DEBIT, NOME, DOCUM) VALUES ('001', '20.03.2011', 12, "
            "'TARIFA', 'DOC-9')",
            // Already booked before the month's end: not an open item.
            "INSERT INTO CONCBANCO (CONTA, DTLAN, DEBIT, NOME, DTBAIXA) VALUES ('001', '21.03.2011', 3, "
            "'BAIXADO', '25.03.2011')",
            "INSERT INTO ORDCAI (CONTA, DTLAN, DEBIT, CHEQN) VALUES (' 0002-5', '05.03.2011', 40, '45')",
            "INSERT INTO ORDCAI (CONTA, DTLAN, CREDI) VALUES ('003', '07.03.2011', 300)",
            // Cash movements are never reconciliation items.
            "INSERT INTO ORDCAI (CONTA, DTLAN, CREDI) VALUES ('CX1', '08.03.2011', 100)",
            "INSERT INTO ORDCAI (CONTA, DTLAN, DEBIT) VALUES ('CX1', '02.03.2011', 30)",
        });
    }
};

TEST_F(BankFiles, ConsolidatedMonth) {
    exportMonth(3, [](ExportRequest& r) { r.noInitialFiles = false; });

    // Group 1 of the books is "2", 2 (bank credit) "5", 3 (cheque) "3", 4 (bank debit) "4"; the
    // procedure's group 0 (the book balance) is not an item. On one day the higher group comes first.
    EXPECT_TRUE(fileHolds(
        "ConciliacaoBancaria.txt",
        item("000000000025", 1, "3", "SEM DESCRICAO", "05032011", "000045", "0000000000040,00", "2") +
            item("000000000001", 2, "2", "DEPOSITO D AGUA", "10032011", "000000", "0000000000200,00", "1") +
            item("000000000001", 3, "3", "SEM DESCRICAO", "15032011", "000123", "0000000000080,00", "1") +
            item("000000000001", 4, "5", "JUROS", "15032011", "000000", "0000000000005,50", "1") +
            item("000000000001", 5, "4", "TARIFA", "20032011", "00DOC9", "0000000000012,00", "1") +
            item("000000000003", 6, "2", "SEM DESCRICAO", "07032011", "000000", "0000000000300,00", "7")));
    EXPECT_EQ(status(26), "1");

    // Each cash ledger account has its own opening line; a negative balance loses its sign.
    EXPECT_TRUE(fileHolds("SaldoInicial.txt", balance("000000000025", "0000000000050,25", "2") +
                                                  balance("000000000001", "0000000001000,00", "1") +
                                                  balance("000000000003", "0000000000077,00", "7") +
                                                  balance("0000000000NB", "0000000000005,00", "1") +
                                                  balance(cash, "0000000000010,00", "1") +
                                                  balance(cash, "0000000000020,00", "1")));
    EXPECT_EQ(status(27), "1");

    // Balances of every movement up to the month's end; the cash accounts make one total line
    // (CX2 has no movement); the account without ledger account is left out.
    EXPECT_TRUE(fileHolds("SaldoMensal.txt", balance("000000000025", "0000000000040,00", "2") +
                                                 balance("000000000001", "0000000000590,00", "1") +
                                                 balance("000000000003", "0000000000300,00", "7") +
                                                 balance(cash, "0000000000070,00", "1")));
    EXPECT_EQ(status(28), "1");
    EXPECT_TRUE(errors(26).isEmpty() && errors(27).isEmpty() && errors(28).isEmpty());
}

TEST_F(BankFiles, OneEntityWithoutInitialFiles) {
    sql({"INSERT INTO DESCON (CONTA, BALCO, EMPRESA) VALUES ('CX9', '311101', 2)",
         "INSERT INTO ORDCAI (CONTA, DTLAN, CREDI) VALUES ('CX9', '08.03.2011', 1000)"});
    const ExportResult result = exportMonth(3, [](ExportRequest& r) { r.consolidated = false; });

    EXPECT_TRUE(fileHolds(
        "ConciliacaoBancaria.txt",
        item("000000000025", 1, "3", "SEM DESCRICAO", "05032011", "000045", "0000000000040,00", "2") +
            item("000000000001", 2, "2", "DEPOSITO D AGUA", "10032011", "000000", "0000000000200,00", "1") +
            item("000000000001", 3, "3", "SEM DESCRICAO", "15032011", "000123", "0000000000080,00", "1") +
            item("000000000001", 4, "5", "JUROS", "15032011", "000000", "0000000000005,50", "1") +
            item("000000000001", 5, "4", "TARIFA", "20032011", "00DOC9", "0000000000012,00", "1")));
    EXPECT_TRUE(fileHolds("SaldoInicial.txt", QByteArray()));
    EXPECT_EQ(status(27), "3");
    EXPECT_TRUE(fileHolds("SaldoMensal.txt", balance("000000000025", "0000000000040,00", "2") +
                                                 balance("000000000001", "0000000000590,00", "1") +
                                                 balance(cash, "0000000000070,00", "1")));
    EXPECT_TRUE(result.dataFound);
}

TEST_F(BankFiles, OnlyCashAccounts) {
    sql({"DELETE FROM DESCON WHERE NOT BALCO LIKE '3111%' OR BALCO IS NULL"});
    const ExportResult result = exportMonth(1);

    EXPECT_TRUE(fileHolds("ConciliacaoBancaria.txt", QByteArray()));
    EXPECT_EQ(status(26), "3");
    EXPECT_TRUE(fileHolds("SaldoInicial.txt",
                          balance(cash, "0000000000010,00", "1") + balance(cash, "0000000000020,00", "1")));
    EXPECT_EQ(status(27), "1");
    // Without a bank account there is no month-end line, not even the cash total.
    EXPECT_TRUE(fileHolds("SaldoMensal.txt", QByteArray()));
    EXPECT_EQ(status(28), "3");
    EXPECT_TRUE(result.dataFound);
}

} // namespace
