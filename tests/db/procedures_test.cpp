// The views and selectable procedures compute from the tables what the
// export, the checks and the annexes rely on.
#include "TestDatabase.h"
#include "shell/FirebirdConnection.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

namespace {

// Each test opens the database returned by createTestDatabase on the connection named conn, and
// TearDown closes it. The helpers below run SQL on that connection.
class ProceduresTest : public ::testing::Test {
protected:
    void SetUp() override {
        QString error;
        ASSERT_TRUE(openFirebird(conn, {createTestDatabase(QStringLiteral("procs")), {}}, &error))
            << error.toStdString();
    }
    void TearDown() override { closeFirebird(conn); }

    // ASSERT inside a void helper only returns from the helper, not from the test. The failure is
    // still recorded, with the SQL and the driver's error.
    void exec(const QString& sql) {
        QSqlQuery q(QSqlDatabase::database(conn));
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }
    // Rows of a query as "COL=value" texts joined by ", ", one line per row.
    std::string rows(const QString& sql) {
        QSqlQuery q(QSqlDatabase::database(conn));
        // EXPECT rather than ASSERT, because a helper that returns a value cannot use ASSERT. A
        // failed query then yields no rows.
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
        QStringList out;
        while (q.next()) {
            QStringList cols;
            for (int i = 0; i < q.record().count(); ++i) {
                const QVariant v = q.value(i);
                // Doubles are fixed at two decimals and dates cut to day.month, so the expected
                // strings stay short. Other values are trimmed, which drops the padding of
                // fixed-width CHAR columns.
                QString text = v.isNull()                        ? QStringLiteral("NULL")
                               : v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'f', 2)
                               : v.typeId() == QMetaType::QDate ? v.toDate().toString(QStringLiteral("dd.MM"))
                                                                : v.toString().trimmed();
                cols << q.record().fieldName(i) + "=" + text;
            }
            out << cols.join(QStringLiteral(", "));
        }
        // An empty result gives an empty string, and the first CALCULA_APAGAR check relies on
        // that.
        return out.join('\n').toStdString();
    }

    const QString conn = QStringLiteral("procedures_test");
};

// Joins expected rows the way rows joins actual ones, one per line.
std::string lines(const QStringList& l) {
    return l.join('\n').toStdString();
}

// A commitment of 1000 settled 600 and paid 400: 600 to pay, 200 of it
// settled (processed) and 400 not yet settled; nothing before its date; an
// annulment lowers what is owed from its own date on; a fully paid
// commitment is not listed.
TEST_F(ProceduresTest, CalculaApagarSplitsWhatIsLeftToPay) {
    // Commitment 1 is 1000 on 10.01. It is settled at 600 on 15.01 (DESSUB) and paid at 400 on
    // 20.01 (RATEIO_PAGAMENTO).
    exec("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, CATEC, VADEM, DATAE) "
         "VALUES (1, 10, 5, 7, '3.3.90.30.00', 1000, '10.01.2011')");
    exec("INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM) VALUES (1, 1, '15.01.2011', 600)");
    exec("INSERT INTO RATEIO_PAGAMENTO (PKEMP, NEMPG, NUMSUB, DTLAN, VALOR, CONTA, CHEQN) "
         "VALUES (1, 10, 1, '20.01.2011', 400, '1234', '000123')");
    // PKEMP 2 is an annulment of commitment 1, linked through PKEMPA: -100 on 10.02.
    exec("INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, CODIF, VADEM, DATAE) "
         "VALUES (2, 1, 11, 5, 7, -100, '10.02.2011')");
    // Commitment 3 is settled and paid in full, 50 of 50, so it never appears. Its payment is
    // marked DESCONTO.
    exec("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, VADEM, DATAE) VALUES (3, 12, 5, 7, 50, "
         "'05.01.2011')");
    exec("INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM) VALUES (3, 1, '05.01.2011', 50)");
    exec("INSERT INTO RATEIO_PAGAMENTO (PKEMP, NEMPG, NUMSUB, DTLAN, VALOR, CONTA, CHEQN) "
         "VALUES (3, 12, 1, '06.01.2011', 50, '1234', 'DESCONTO')");

    const QString cols =
        "SELECT FICHA, PKEMP, CODIF, NEMPG, CATEC, VADEM, APAGAR, PROCESSADO, NPROCESSADO FROM ";
    // No commitment is dated on or before 04.01, so the result is empty.
    EXPECT_EQ(rows(cols + "CALCULA_APAGAR('04.01.2011')"), "");
    // At 31.01: APAGAR = 1000 - 400 paid = 600. PROCESSADO = 600 settled - 400 paid = 200.
    // NPROCESSADO = 1000 - 600 settled = 400.
    EXPECT_EQ(rows(cols + "CALCULA_APAGAR('31.01.2011')"),
              lines({"FICHA=5, PKEMP=1, CODIF=7, NEMPG=10, CATEC=3.3.90.30.00, VADEM=1000.00, APAGAR=600.00, "
                     "PROCESSADO=200.00, NPROCESSADO=400.00"}));
    // At 28.02 the annulment lowers VADEM to 900. NPROCESSADO falls to 900 - 600 = 300, and APAGAR
    // to 900 - 400 = 500.
    EXPECT_EQ(rows("SELECT VADEM, APAGAR, PROCESSADO, NPROCESSADO FROM CALCULA_APAGAR('28.02.2011')"),
              lines({"VADEM=900.00, APAGAR=500.00, PROCESSADO=200.00, NPROCESSADO=300.00"}));
    // Bound as a date parameter, as the checks do.
    QSqlQuery q(QSqlDatabase::database(conn));
    // On 16.01 commitment 1 is settled but unpaid, and commitment 3 has been paid off since 06.01.
    // The count is therefore one.
    ASSERT_TRUE(q.prepare("SELECT COUNT(*) FROM CALCULA_APAGAR(:DATA) C WHERE C.VADEM > 0"));
    q.bindValue(":DATA", QDate(2011, 1, 16));
    ASSERT_TRUE(q.exec() && q.next());
    EXPECT_EQ(q.value(0).toLongLong(), 1);
}

// Movements dated on the day asked count; movements without a date never do.
TEST_F(ProceduresTest, CalculaApagarCountsMovementsOfTheDayAndSkipsUndatedOnes) {
    exec("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, VADEM, DATAE) VALUES (1, 10, 5, 7, 1000, "
         "'10.01.2011')");
    exec("INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, CODIF, VADEM, DATAE) "
         "VALUES (2, 1, 11, 5, 7, -100, '20.01.2011')");
    // This annulment has no DATAE.
    exec("INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, CODIF, VADEM) VALUES (3, 1, 12, 5, 7, -50)");
    exec("INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM) VALUES (1, 1, '20.01.2011', 600)");
    // This settlement of 70 has no date.
    exec("INSERT INTO DESSUB (PKEMP, NUMSUB, VADEM) VALUES (1, 2, 70)");
    exec("INSERT INTO RATEIO_PAGAMENTO (PKEMP, DTLAN, VALOR) VALUES (1, '20.01.2011', 400)");
    // This payment of 30 has no date.
    exec("INSERT INTO RATEIO_PAGAMENTO (PKEMP, VALOR) VALUES (1, 30)");

    const QString cols = "SELECT PKEMP, VADEM, APAGAR, PROCESSADO, NPROCESSADO FROM ";
    // On 19.01 only the commitment itself counts, so all of it is unsettled and still to pay.
    EXPECT_EQ(rows(cols + "CALCULA_APAGAR('19.01.2011')"),
              "PKEMP=1, VADEM=1000.00, APAGAR=1000.00, PROCESSADO=0.00, NPROCESSADO=1000.00");
    // On the 20th the -100 annulment, the 600 settlement and the 400 payment, all dated that day,
    // count. That gives 900 - 400 = 500 to pay, 600 - 400 = 200 processed and 900 - 600 = 300 not
    // processed. Counting the undated -50, 70 or 30 would change every figure.
    EXPECT_EQ(rows(cols + "CALCULA_APAGAR('20.01.2011')"),
              "PKEMP=1, VADEM=900.00, APAGAR=500.00, PROCESSADO=200.00, NPROCESSADO=300.00");
}

// RECEITA_NIVEL: one row per budget revenue sheet with the levels of its
// code, the level names, MES between the two dates and ATUAL up to the last.
TEST_F(ProceduresTest, ReceitaNivelCollectsByPeriod) {
    // Names for the levels of revenue codes. A level gets a name only where its full code is
    // listed here.
    exec("INSERT INTO RECTAB VALUES ('1000.00.00.00', 'RECEITAS CORRENTES')");
    exec("INSERT INTO RECTAB VALUES ('1100.00.00.00', 'RECEITA TRIBUTARIA')");
    exec("INSERT INTO RECTAB VALUES ('1112.04.00.00', 'IMPOSTO SOBRE A RENDA')");
    exec("INSERT INTO RECTAB VALUES ('1112.04.31.00', 'IRRF - TRABALHO')");
    // Sheet 1 has a code at the deepest level, and its ancestors 1000, 1100 and 1112.04 are listed
    // in RECTAB.
    exec(
        "INSERT INTO RECDIS (FICHA, CODRE, TOTOR, EXTRA, EMPRESA) VALUES (1, '1112.04.31.00', 5000, 'N', 1)");
    // Sheet 2's code has no RECTAB entry below the top level, 1000.00.00.00.
    exec("INSERT INTO RECDIS (FICHA, CODRE, TOTOR, EXTRA, EMPRESA) VALUES (2, '1720.00.00.00', 100, 'N', 1)");
    // Sheet 3 has EXTRA 'S' and is absent from every expected result below.
    exec("INSERT INTO RECDIS (FICHA, CODRE, TOTOR, EXTRA, EMPRESA) VALUES (3, '2188.01.00.00', 0, 'S', 1)");
    exec("INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (1, '10.02.2011', 300)");
    exec("INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (1, '10.03.2011', 200)");
    // Dated after March, so it is in neither MES nor ATUAL for the March call.
    exec("INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (1, '01.04.2011', 999)");
    exec("INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (2, '15.03.2011', 150)");
    exec("INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (3, '15.03.2011', 70)");

    // For 1112.04.31.00, N1 to N4 are the first one to four digits and N5 to N7 grow by dot
    // groups. NOME7 repeats NOME6 because the full code is listed. Sheet 2 gets only NOME1.
    EXPECT_EQ(rows("SELECT FICHA, N1, N2, N3, N4, N5, N6, N7, NOME1, NOME2, NOME5, NOME6, NOME7 "
                   "FROM RECEITA_NIVEL('01.03.2011', '31.03.2011')"),
              lines({"FICHA=1, N1=1, N2=11, N3=111, N4=1112, N5=1112.04, N6=1112.04.31, N7=1112.04.31.00, "
                     "NOME1=RECEITAS CORRENTES, NOME2=RECEITA TRIBUTARIA, NOME5=IMPOSTO SOBRE A RENDA, "
                     "NOME6=IRRF - TRABALHO, NOME7=IRRF - TRABALHO",
                     "FICHA=2, N1=1, N2=17, N3=172, N4=NULL, N5=NULL, N6=1720.00.00, N7=1720.00.00.00, "
                     "NOME1=RECEITAS CORRENTES, NOME2=NULL, NOME5=NULL, NOME6=NULL, NOME7=NULL"}));
    // DIF_MAIS and DIF_MENOS split ATUAL minus ORCADA_ATUAL by sign. 500 - 5000 gives 4500 short,
    // and 150 - 100 gives 50 over.
    EXPECT_EQ(rows("SELECT FICHA, ORCADA_INICIAL, ORCADA_ATUAL, MES, ATUAL, DIF_MAIS, DIF_MENOS "
                   "FROM RECEITA_NIVEL('01.03.2011', '31.03.2011')"),
              lines({"FICHA=1, ORCADA_INICIAL=5000.00, ORCADA_ATUAL=5000.00, MES=200.00, ATUAL=500.00, "
                     "DIF_MAIS=0.00, DIF_MENOS=4500.00",
                     "FICHA=2, ORCADA_INICIAL=100.00, ORCADA_ATUAL=100.00, MES=150.00, ATUAL=150.00, "
                     "DIF_MAIS=50.00, DIF_MENOS=0.00"}));
    // For February both sums hold only the 300 of 10.02. Sheet 2 still gets a row, with zeros.
    EXPECT_EQ(rows("SELECT FICHA, MES, ATUAL FROM RECEITA_NIVEL('01.02.2011', '28.02.2011')"),
              lines({"FICHA=1, MES=300.00, ATUAL=300.00", "FICHA=2, MES=0.00, ATUAL=0.00"}));
}

// CONCILIA and CONCILIACAO: movements the bank has not cleared on the date
// and bank entries not yet booked; cash accounts have no reconciliation.
TEST_F(ProceduresTest, ReconciliationItemsAtADate) {
    // 1234 is a bank account. CX, a cash account, must yield no reconciliation rows.
    exec("INSERT INTO DESCON (CONTA, BALCO, EMPRESA) VALUES ('1234', '311201', 1)");
    exec("INSERT INTO DESCON (CONTA, BALCO, EMPRESA) VALUES ('CX', '311101', 1)");
    // The opening credit of 1000 was cleared the same day, so it is not an open item.
    exec("INSERT INTO ORDCAI (CONTA, DTLAN, CREDI, NOME, DTCONC) VALUES ('1234', '01.01.2011', 1000, "
         "'ABERTURA', "
         "'01.01.2011')");
    // The cheque of 400 is cleared on 05.02, so it is open at the end of January.
    exec("INSERT INTO ORDCAI (CONTA, DTLAN, DEBIT, CHEQN, NOME, DTCONC) VALUES ('1234', '20.01.2011', 400, "
         "'000123', 'CHEQUE FORNECEDOR', '05.02.2011')");
    exec("INSERT INTO ORDCAI (CONTA, DTLAN, CREDI, NOME) VALUES ('1234', '30.01.2011', 50, 'DEPOSITO')");
    exec("INSERT INTO ORDCAI (CONTA, DTLAN, CREDI, NOME) VALUES ('1234', '02.02.2011', 80, 'DEPOSITO FEV')");
    exec("INSERT INTO ORDCAI (CONTA, DTLAN, CREDI, NOME) VALUES ('CX', '10.01.2011', 5, 'CAIXA')");
    // The bank fee on the statement is written off on 10.02.
    exec("INSERT INTO CONCBANCO (CONTA, DTLAN, DEBIT, NOME, DOCUM, DTBAIXA) VALUES ('1234', '31.01.2011', 7, "
         "'TARIFA', 'TAR01', '10.02.2011')");
    // The bank yield has no write-off date.
    exec("INSERT INTO CONCBANCO (CONTA, DTLAN, CREDI, NOME) VALUES ('1234', '31.01.2011', 3, 'RENDIMENTO')");

    // SALDO is the book balance at the date, 1000 - 400 + 50 = 650, repeated on every row. The
    // 02.02 deposit falls after the date and is absent.
    EXPECT_EQ(
        rows("SELECT CONTA, GRUPO, NOME, DTLAN, CHEQN, CREDI, DEBIT, SALDO FROM CONCILIA('31.01.2011')"),
        lines({"CONTA=1234, GRUPO=0, NOME=SALDO CONTABIL, DTLAN=31.01, CHEQN=NULL, CREDI=0.00, DEBIT=0.00, "
               "SALDO=650.00",
               "CONTA=1234, GRUPO=3, NOME=CHEQUE FORNECEDOR, DTLAN=20.01, CHEQN=000123, CREDI=0.00, "
               "DEBIT=400.00, "
               "SALDO=650.00",
               "CONTA=1234, GRUPO=1, NOME=DEPOSITO, DTLAN=30.01, CHEQN=NULL, CREDI=50.00, DEBIT=0.00, "
               "SALDO=650.00",
               "CONTA=1234, GRUPO=4, NOME=TARIFA, DTLAN=31.01, CHEQN=TAR01, CREDI=0.00, DEBIT=7.00, "
               "SALDO=650.00",
               "CONTA=1234, GRUPO=2, NOME=RENDIMENTO, DTLAN=31.01, CHEQN=NULL, CREDI=3.00, DEBIT=0.00, "
               "SALDO=650.00"}));
    // In February the cheque and the fee are cleared, the deposits are not.
    EXPECT_EQ(rows("SELECT GRUPO, NOME FROM CONCILIA('28.02.2011') WHERE GRUPO > 0"),
              lines({"GRUPO=1, NOME=DEPOSITO", "GRUPO=1, NOME=DEPOSITO FEV", "GRUPO=2, NOME=RENDIMENTO"}));

    // The annex passes its date as month/day/year. From the bank statement
    // (1000 + 3 - 7 = 996: the cheque is not debited yet) to the books (650).
    EXPECT_EQ(
        rows("SELECT GRUPO, CONTA, DATA, CHEQUE, CREDIT, DEBIT, SALDO FROM CONCILIACAO('01/31/2011')"),
        lines({"GRUPO=1, CONTA=1234, DATA=31.01, CHEQUE=NULL, CREDIT=0.00, DEBIT=0.00, SALDO=996.00",
               "GRUPO=2, CONTA=1234, DATA=30.01, CHEQUE=NULL, CREDIT=50.00, DEBIT=0.00, SALDO=1046.00",
               "GRUPO=3, CONTA=1234, DATA=20.01, CHEQUE=000123, CREDIT=0.00, DEBIT=400.00, SALDO=646.00",
               "GRUPO=4, CONTA=1234, DATA=31.01, CHEQUE=TAR01, CREDIT=0.00, DEBIT=7.00, SALDO=653.00",
               "GRUPO=5, CONTA=1234, DATA=31.01, CHEQUE=NULL, CREDIT=3.00, DEBIT=0.00, SALDO=650.00",
               "GRUPO=6, CONTA=1234, DATA=31.01, CHEQUE=NULL, CREDIT=0.00, DEBIT=0.00, SALDO=650.00"}));
}

TEST_F(ProceduresTest, ViewsListSettlementsAndPayments) {
    // VINGRUPO and VINCODIGO are set on the commitment and must show on each of its payment rows
    // in VIEWVAPAG.
    exec("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, VINGRUPO, VINCODIGO, VADEM, DATAE) "
         "VALUES (1, 10, 5, '001', '002', 1000, '10.01.2011')");
    exec("INSERT INTO DESSUB (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM) VALUES (1, 1, 2, '15.01.2011', 600)");
    exec("INSERT INTO DESSUB (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM) VALUES (1, 2, 1, '20.01.2011', -100)");
    exec("INSERT INTO RATEIO_PAGAMENTO (PKEMP, NEMPG, NUMSUB, DTLAN, VALOR) VALUES (1, 10, 1, '21.01.2011', "
         "450)");
    exec("INSERT INTO RATEIO_PAGAMENTO (PKEMP, NEMPG, NUMSUB, DTLAN, VALOR) VALUES (1, 10, 1, '22.01.2011', "
         "-50)");
    // VIEWLIQ lists every settlement, including the negative one.
    EXPECT_EQ(rows("SELECT PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM FROM VIEWLIQ ORDER BY NUMSUB"),
              lines({"PKEMP=1, NUMSUB=1, NUMSUBA=2, DATAE=15.01, VADEM=600.00",
                     "PKEMP=1, NUMSUB=2, NUMSUBA=1, DATAE=20.01, VADEM=-100.00"}));
    // VIEWVAPAG lists every payment, the -50 reversal too, with FICHA and the VIN codes taken from
    // the commitment.
    EXPECT_EQ(rows("SELECT PKEMP, FICHA, DTPAG, VAPAG, VINGRUPO, VINCODIGO FROM VIEWVAPAG ORDER BY DTPAG"),
              lines({"PKEMP=1, FICHA=5, DTPAG=21.01, VAPAG=450.00, VINGRUPO=001, VINCODIGO=002",
                     "PKEMP=1, FICHA=5, DTPAG=22.01, VAPAG=-50.00, VINGRUPO=001, VINCODIGO=002"}));
}

} // namespace
