// Annex I over a small reconciliation: the blocks of groups 2 to 5 with their
// totals, the balances of groups 1 and 6 framing the account, and the filters.
#include "AnnexTestRequest.h"
#include "annexes/BankReconciliation.h"

#include "DatabaseTestCase.h"

#include <gtest/gtest.h>

namespace {

// Seeds one bank and three accounts: 0001-5 for entity 1 with link 001/001, 0002-3 for entity 2
// with link 002/010, and 0003-1 for entity 1 with a NULL link. Each starts with a 10000 credit
// reconciled on 1 January, and only 0001-5 gets March moves and bank statement lines.
class BankReconciliationTest : public DatabaseTestCase {
protected:
    void SetUp() override {
        DatabaseTestCase::SetUp();
        exec("INSERT INTO BANCOS (BANCO, NOME) VALUES ('001', 'BANCO DO BRASIL')");
        const char* account =
            "INSERT INTO DESCON (CONTA, BANCO, BALCO, EMPRESA, VINGRUPO, VINCODIGO) VALUES (?, '001', "
            "'111201', ?, ?, ?)";
        exec(account, {"0001-5", 1, "001", "001"});
        exec(account, {"0002-3", 2, "002", "010"});
        exec(account,
             {"0003-1", 1, QVariant(QMetaType(QMetaType::QString)), QVariant(QMetaType(QMetaType::QString))});
        const char* move =
            "INSERT INTO ORDCAI (CONTA, DTLAN, CREDI, DEBIT, CHEQN, DTCONC) VALUES (?, ?, ?, ?, ?, ?)";
        // A NULL DTCONC marks a move not yet reconciled.
        const QVariant open(QMetaType(QMetaType::QDate));
        for (const char* conta : {"0001-5", "0002-3", "0003-1"})
            exec(move, {conta, QDate(2011, 1, 1), 10000.0, 0.0, "SALDO", QDate(2011, 1, 1)});
        exec(move, {"0001-5", QDate(2011, 3, 10), 500.0, 0.0, "DEP01", open});
        exec(move, {"0001-5", QDate(2011, 3, 20), 0.0, 300.0, "000123", open});
        // Reconciled on 2 April, after March ends, so the March report still lists cheque 000124
        // as outstanding.
        exec(move, {"0001-5", QDate(2011, 3, 25), 0.0, 200.0, "000124", QDate(2011, 4, 2)});
        // Reconciled within March, so this cheque is left out of the blocks and brings the final
        // balance to 10000 − 1000 = 9000.
        exec(move, {"0001-5", QDate(2011, 3, 26), 0.0, 1000.0, "000125", QDate(2011, 3, 30)});
        const char* bank =
            "INSERT INTO CONCBANCO (CONTA, DTLAN, DOCUM, CREDI, DEBIT) VALUES ('0001-5', ?, ?, ?, ?)";
        // These statement lines become the blocks of groups 4 and 5; with the two 500 totals
        // offsetting, the opening balance is 9000 − 15 + 7,50 = 8992,50.
        exec(bank, {QDate(2011, 3, 28), "TAR", 0.0, 15.0});
        exec(bank, {QDate(2011, 3, 29), "JUR", 7.5, 0.0});
    }

    AnnexOutput run(const QString& entity = "00 - CONSOLIDADO", const QString& account = {},
                    const QString& group = {}) {
        AnnexRequest r = annexRequest(db, 3, entity, group, {}, {{"account", account}});
        r.client = AnnexClient::read(db);
        AnnexReport report = buildAnnex(bankReconciliationAnnex(), r);
        return renderAnnex(report);
    }
};

TEST_F(BankReconciliationTest, ListsTheOpenItemsOfEachAccountBetweenItsTwoBalances) {
    const AnnexOutput out = run();
    ASSERT_TRUE(out.ok()) << out.document.error.toStdString();
    // The account without a funding link is left out: the group filter keeps only linked accounts.
    ASSERT_EQ(out.document.pages.size(), 2) << "one page per account";
    // The CSV starts with a UTF-8 byte order mark, ends each row with CRLF and writes amounts with
    // a decimal comma and no thousands separator, while the page shows 8.992,50.
    const QString expected =
        QString::fromUtf8("\xEF\xBB\xBF"
                          "DESCRIÇÃO;DOCUMENTO;DATA;Valor\r\n"
                          "Nº DA CONTA / BANCO: 0001-5 / BANCO DO BRASIL;;;\r\n"
                          "SALDO INICIAL:;;;8992,50\r\n"
                          "Depósitos Contabilizados e não Creditados em Banco;DEP01;10/03/2011;500,00\r\n"
                          "TOTAL;;;500,00\r\n"
                          "Cheques Emitidos e ainda não debitados pelo Banco;000123;20/03/2011;300,00\r\n"
                          "Cheques Emitidos e ainda não debitados pelo Banco;000124;25/03/2011;200,00\r\n"
                          "TOTAL;;;500,00\r\n"
                          "4;TAR;28/03/2011;15,00\r\n"
                          "TOTAL;;;15,00\r\n"
                          "5;JUR;29/03/2011;7,50\r\n"
                          "TOTAL;;;7,50\r\n"
                          "SALDO FINAL:;;;9000,00\r\n"
                          "Nº DA CONTA / BANCO: 0002-3 / BANCO DO BRASIL;;;\r\n"
                          "SALDO INICIAL:;;;10000,00\r\n"
                          "SALDO FINAL:;;;10000,00\r\n");
    EXPECT_EQ(QString::fromUtf8(out.csv.bytes()), expected) << out.csv.bytes().toStdString();
    const QString first = out.document.pageText(0);
    for (const char* text : {"ANEXO I", "CONCILIAÇÃO BANCÁRIA", "Entidade: Consolidado", "DESCRIÇÃO",
                             "DOCUMENTO", "8.992,50", "SALDO FINAL:", "Página 1 de 2"})
        EXPECT_TRUE(first.contains(QString::fromUtf8(text))) << text << "\n" << first.toStdString();
}

TEST_F(BankReconciliationTest, FiltersByEntityAccountAndFundingLink) {
    // The account number is the sixth space-separated word of a header row: in "Nº DA CONTA /
    // BANCO: 0001-5 / …" word 5 is "0001-5".
    auto accounts = [](const AnnexOutput& out) {
        QStringList list;
        for (const QStringList& row : out.csv.rows)
            if (row[0].startsWith(QString::fromUtf8("Nº DA CONTA")))
                list << row[0].section(' ', 5, 5);
        return list;
    };
    // Each call narrows by one filter: entity 2, a typed account, or link group 002, which only
    // 0002-3 carries.
    EXPECT_EQ(accounts(run("02 - CAMARA")), QStringList{"0002-3"});
    EXPECT_EQ(accounts(run("00 - CONSOLIDADO", "0001-5")), QStringList{"0001-5"});
    EXPECT_EQ(accounts(run("00 - CONSOLIDADO", {}, "002")), QStringList{"0002-3"});
    // A typed account cannot change the statement.
    EXPECT_TRUE(accounts(run("00 - CONSOLIDADO", "0001-5' OR '1'='1")).isEmpty());
    // An entity with no accounts still yields one page, saying no records were found and naming
    // the entity by the text after its code.
    const AnnexOutput none = run("09 - SEM CONTAS");
    ASSERT_TRUE(none.ok());
    ASSERT_EQ(none.document.pages.size(), 1);
    EXPECT_TRUE(none.document.pageText(0).contains("Nenhum registro"));
    EXPECT_TRUE(none.document.pageText(0).contains("Entidade: SEM CONTAS"));

    // 0003-1 exists although its NULL link keeps it out of the report; the quoted text must match
    // no account.
    EXPECT_TRUE(bankAccountExists(db, "0003-1"));
    EXPECT_FALSE(bankAccountExists(db, "9999"));
    EXPECT_FALSE(bankAccountExists(db, "0003-1' OR '1'='1"));
}

} // namespace
