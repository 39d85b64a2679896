// Carried-over commitment files (RestosInscritos, EstornoRestos,
// PagamentosRestos, RetencaoRestos) written from a small database and
// compared byte for byte.
#include "ExportDatabase.h"

namespace {

// Six zeros open and close every record in all four files compared here.
const QString zeros6 = QStringLiteral("000000");
// Default PRODU of the fixture's commitments, and so the history expected unless a test overrides
// it.
const char* history = "AQUISICAO DE MEDICAMENTOS";

// One line of RestosInscritos.txt; the defaults are those of the fixture's
// usual commitment of 2010 (unit 201, nature 3.3.90.39, creditor 10, source 7).
struct Inscrito {
    QString ano = "2010";
    QString unidade = "00201";
    QString funcao = "10", subfuncao = "301", programa = "0005", projativ = "2001";
    QString categoria = "3", grupo = "3", modalidade = "90", elemento = "39";
    QString modalidadeLicitacao = "1 ";
    // Zeros here while the second bidding field stays empty is how a bid without a reported number
    // appears (dispensed or other modalities in the January test).
    QString numeroLicitacao = "000152011";  // field 15
    QString numeroLicitacao2 = "000152011"; // field 27
    // No default: every expected line sets the seven-digit commitment number, e.g. "0000001" for
    // commitment(1).
    QString nempg;
    QString tipo = "1";
    QString data = "10052010";
    QString valor = "0000000001500,00";
    QString historico = history;
    QString credor = "12345678000190";
    QString classe = "1";
    QString fonte = "7 ";
    QString processado = "0000000000000,00";
    QString nprocessado = "0000000001500,00";
    QString ordenador = "12345678909";

    // The list is the record's columns in file order, 29 entries: the bidding number is 15th and
    // repeated as 27th, and "999" is a fixed 13th column.
    QByteArray bytes() const {
        return rec({zeros6,
                    ano,
                    unidade,
                    funcao,
                    subfuncao,
                    programa,
                    projativ,
                    zeros6,
                    categoria,
                    grupo,
                    modalidade,
                    elemento,
                    "999",
                    modalidadeLicitacao,
                    numeroLicitacao,
                    nempg,
                    sp(tipo, 1),
                    data,
                    valor,
                    sp(historico, 510),
                    credor,
                    classe,
                    fonte,
                    processado,
                    nprocessado,
                    sp(ordenador, 11),
                    sp(numeroLicitacao2, 9),
                    "00000000",
                    zeros6});
    }
};

// Fixture on the export database: SetUp seeds sheets and bank accounts, and the helpers add
// commitments, payments and rows keyed by PKEMP.
class CarriedOverFiles : public ExportDatabase {
protected:
    // Base setup must run first so the schema exists. Sheet 3 (entity 1) carries commitments over,
    // sheet 4 is entity 2's and sheet 1 is the year's own, which is why tests use 4 and 1 for
    // lines left out. Account 'CX' and '12345-6' map to different balances, which gives the
    // payment type 1 or 2.
    void SetUp() override {
        ExportDatabase::SetUp();
        sql(commitmentSeed);
        sql({
            // The year's allocation, and those of commitments carried over (3211...).
            "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO, VINGRUPO, VINCODIGO) "
            "VALUES (1, 1, '0201', 'N', '331901', '001', '001')",
            "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO, VINGRUPO, VINCODIGO) "
            "VALUES (3, 1, '0201', 'N', '321101', '001', '001')",
            "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO, VINGRUPO, VINCODIGO) "
            "VALUES (4, 2, '0201', 'N', '321101', '001', '001')",
            "INSERT INTO DESCON (CONTA, BALCO) VALUES ('12345-6', '311401')",
            "INSERT INTO DESCON (CONTA, BALCO) VALUES ('CX', '311101')",
        });
    }

    // A commitment of 2010 carried over on sheet 3: unit 0201, 1500.00,
    // nature 3.3.90.39, creditor 10, bidding CONCORRENCIA 15/11, type EX.
    void commitment(int nempg, const QVariantMap& change = {}) {
        // PKEMP and NEMPG start equal; a test may override NEMPG alone, as commitment 101 does to
        // reuse number 1 under another key.
        QVariantMap v{{"PKEMP", nempg},
                      {"NEMPG", nempg},
                      {"FICHA", 3},
                      {"CODIF", 10},
                      {"VINGRUPO", "001"},
                      {"VINCODIGO", "001"},
                      {"CODLO_ANT", "0201"},
                      {"CFPRO_ANT", "10.301.0005.2001"},
                      {"CATEC_ANT", "3.3.90.39.00"},
                      {"LICIT", "CONCORRENCIA"},
                      {"NUMLIC", "15/11"},
                      {"TPEM", "EX"},
                      {"DATAE", QDate(2010, 5, 10)},
                      {"VADEM", 1500.0},
                      {"PRODU", history}};
        // Overrides replace defaults or add columns such as PKEMPA; a null QVariant writes NULL,
        // e.g. a missing history or classification.
        for (auto it = change.begin(); it != change.end(); ++it)
            v[it.key()] = it.value();
        insert("DESPES", v);
    }

    // QVariantMap keeps keys sorted, and keys() and values() follow that same order, so each "?"
    // binds the value of the column at its position.
    void insert(const QString& table, const QVariantMap& v) {
        sqlBound("INSERT INTO " + table + " (" + v.keys().join(", ") + ") VALUES (" +
                     QStringList(v.size(), "?").join(", ") + ")",
                 v.values());
    }

    // NUMSUB 0 with PKEMP equal to NEMPG ties the share to the commitment made by
    // commitment(nempg).
    void payment(int id, int nempg, const char* conta, const char* cheqn, double valor, const QDate& dtlan) {
        insert("RATEIO_PAGAMENTO", {{"ID", id},
                                    {"PKEMP", nempg},
                                    {"NEMPG", nempg},
                                    {"NUMSUB", 0},
                                    {"CONTA", conta},
                                    {"CHEQN", cheqn},
                                    {"VALOR", valor},
                                    {"DTLAN", dtlan}});
    }
};

TEST_F(CarriedOverFiles, RestosInscritosInJanuary) {
    // Settled in part: 500.00 processed, 1000.00 not; the bidding number in both fields.
    commitment(1);
    // A 500.00 settlement of the 1500.00 commitment gives processed 500.00 and unprocessed 1500 -
    // 500 = 1000.00 in the expected line.
    insert("DESSUB", {{"PKEMP", 1}, {"NUMSUB", 1}, {"DATAE", QDate(2010, 6, 1)}, {"VADEM", 500.0}});
    // A dispensed bid (no number), a personnel nature (no creditor document
    // asked for) and no history.
    commitment(2, {{"LICIT", "DISPENSA"},
                   {"CODIF", 11},
                   {"CATEC_ANT", "3.1.90.11.00"},
                   {"PRODU", QVariant()},
                   {"TPEM", "GL"}});
    // Inexigibility keeps its number; a history with a line break.
    commitment(3, {{"LICIT", "INEXIGIBILIDADE"}, {"PRODU", "MATERIAL\r\nDE LIMPEZA"}});
    // Former unit 99...: only the unit is reported, the creditor still written.
    commitment(4, {{"CODLO_ANT", "9901"}, {"CODIF", 11}, {"LICIT", "OUTRA"}});
    // Unit 301 without authoriser, no classification, creditor without document.
    commitment(5, {{"CODLO_ANT", "0301"}, {"CODIF", 11}, {"CFPRO_ANT", QVariant()}, {"LICIT", "OUTRA"}});
    // The year's own commitment number 1: its history is not the carried-over one's.
    commitment(101, {{"NEMPG", 1}, {"FICHA", 1}, {"DATAE", QDate(2011, 1, 1)}, {"PRODU", "OUTRA COISA"}});
    // Left out: paid in full, another entity's sheet, the year's sheet.
    commitment(6);
    payment(1, 6, "12345-6", "1", 1500.0, QDate(2010, 12, 1));
    commitment(7, {{"FICHA", 4}});
    commitment(8, {{"FICHA", 1}});

    // Consolidation is turned off for this run; an empty failure text means the export completed.
    ASSERT_EQ(exportMonth(1, [](ExportRequest& r) { r.consolidated = false; }).failure.toStdString(), "");

    // Lines come in the order of the grouping: unit, classification, nature, bidding.
    QByteArray expected;
    expected += Inscrito{.grupo = "1",
                         .elemento = "11",
                         .modalidadeLicitacao = "6 ",
                         .numeroLicitacao = "000000000",
                         .numeroLicitacao2 = "",
                         .nempg = "0000002",
                         .tipo = "3",
                         .historico = "",
                         .credor = "00000000000000",
                         .classe = "6"}
                    .bytes();
    // Commitment 1 precedes 3 within the same unit and nature, since the grouping's last key is
    // the bidding.
    expected +=
        Inscrito{.nempg = "0000001", .processado = "0000000000500,00", .nprocessado = "0000000001000,00"}
            .bytes();
    // The CR LF in the history is dropped rather than replaced, so "MATERIAL\r\nDE LIMPEZA"
    // becomes "MATERIALDE LIMPEZA".
    expected +=
        Inscrito{.modalidadeLicitacao = "8 ", .nempg = "0000003", .historico = "MATERIALDE LIMPEZA"}.bytes();
    // A null classification writes zeros in function, subfunction, program and project. Creditor
    // 11 has no document, so its code is written zero-filled to 14 digits.
    expected += Inscrito{.unidade = "00301",
                         .funcao = "00",
                         .subfuncao = "000",
                         .programa = "0000",
                         .projativ = "0000",
                         .modalidadeLicitacao = "9 ",
                         .numeroLicitacao = "000000000",
                         .numeroLicitacao2 = "",
                         .nempg = "0000005",
                         .credor = "00000000000011",
                         .ordenador = ""}
                    .bytes();
    // Former unit 9901 is written as 00000 but still sorts after 0301, so commitment 4 is the last
    // line.
    expected += Inscrito{.unidade = "00000",
                         .modalidadeLicitacao = "9 ",
                         .numeroLicitacao = "000000000",
                         .numeroLicitacao2 = "",
                         .nempg = "0000004",
                         .credor = "00000000000011",
                         .ordenador = ""}
                    .bytes();
    EXPECT_TRUE(fileHolds("RestosInscritos.txt", expected));
    EXPECT_EQ(status(22), "0");
    // One creditor message although commitments 2, 4 and 5 all use creditor 11; the others name
    // unit 301, commitment 5 and commitment 4 of entity 1.
    EXPECT_EQ(errors(22),
              (QStringList{"RESTOSINSCRITOS|11|CPF/CNPJ CREDOR INVALIDO",
                           "RESTOSINSCRITOS|301|UNIDADE ORÇ. SEM ORDENADOR DE DESPESA",
                           "RESTOSINSCRITOS|5|EMPENHO - FUNCAO, SUB, PROG,PROJATIV IVALIDO",
                           "RESTOSINSCRITOS|4/1|EMPENHO/ENTIDADE - UNIDADE ORÇAMENTÁRIA INVÁLIDA"}));
}

// The carried-over register is sent only in January: a March run leaves the file empty.
TEST_F(CarriedOverFiles, RestosInscritosOnlyInJanuary) {
    commitment(1);
    ASSERT_EQ(exportMonth(3).failure.toStdString(), "");
    EXPECT_TRUE(fileHolds("RestosInscritos.txt", QByteArray()));
    EXPECT_EQ(status(22), "3");
}

// A cancellation is a DESPES row whose PKEMPA points at the carried-over commitment, with a
// negative value.
TEST_F(CarriedOverFiles, EstornoRestos) {
    commitment(1);
    commitment(2);
    // Cancellations in March: one with a two-line history, one without history.
    commitment(50, {{"PKEMPA", 1},
                    {"DATAE", QDate(2011, 3, 10)},
                    {"VADEM", -150.0},
                    {"PRODU", "CANCELADO\r\nPOR SALDO"}});
    // 0.5 goes out as 0000000000000,50. A null history becomes "NAO INFORMADO", and the unit is
    // the cancellation's own 0301, not the original's.
    commitment(51, {{"PKEMPA", 2},
                    {"DATAE", QDate(2011, 3, 31)},
                    {"VADEM", -0.5},
                    {"PRODU", QVariant()},
                    {"CODLO_ANT", "0301"}});
    // Left out: April, the year's sheet.
    commitment(52, {{"PKEMPA", 1}, {"DATAE", QDate(2011, 4, 1)}, {"VADEM", -10.0}});
    // Same month but on the year's sheet 1, so it is not a cancellation of a carried-over
    // commitment.
    commitment(53, {{"PKEMPA", 1}, {"FICHA", 1}, {"DATAE", QDate(2011, 3, 10)}, {"VADEM", -10.0}});

    ASSERT_EQ(exportMonth(3).failure.toStdString(), "");

    // Columns after the year: unit, original commitment, cancellation number, date, unsigned
    // amount and history. -150.0 becomes 0000000000150,00 and the line break is dropped.
    const QByteArray expected = rec({zeros6, "2010", "00201", "0000001", "0000050", "10032011",
                                     "0000000000150,00", sp("CANCELADOPOR SALDO", 120), "0", zeros6}) +
                                rec({zeros6, "2010", "00301", "0000002", "0000051", "31032011",
                                     "0000000000000,50", sp("NAO INFORMADO", 120), "0", zeros6});
    EXPECT_TRUE(fileHolds("EstornoRestos.txt", expected));
    EXPECT_EQ(status(23), "1");
}

TEST_F(CarriedOverFiles, PagamentosRestos) {
    commitment(1);
    commitment(2, {{"CODLO_ANT", "0301"}});
    commitment(8, {{"FICHA", 1}, {"DATAE", QDate(2011, 2, 1)}});
    // Account '12345-6' keeps only its digits, zero-filled to 000000123456; cheque "123" becomes
    // 000123, and the record type is 2.
    payment(7, 1, "12345-6", "123", 500.0, QDate(2011, 3, 5));
    // From the cash account: no account number, type 1; a reversal keeps its sign.
    payment(9, 2, "CX", "", -20.0, QDate(2011, 3, 31));
    // Left out: February, the year's commitment.
    payment(10, 1, "12345-6", "124", 100.0, QDate(2011, 2, 28));
    // March, but commitment 8 is on the year's sheet 1, so its payment is left out.
    payment(11, 8, "12345-6", "125", 100.0, QDate(2011, 3, 5));

    ASSERT_EQ(exportMonth(3).failure.toStdString(), "");

    // The reversal keeps its sign: -20.0 is written as -000000000020,00.
    const QByteArray expected =
        rec({zeros6, "2010", "00201", "0000001", "0000007", "05032011", "0000000000500,00", "000000123456",
             "000123", "00000000000", "000", "000000", "000000000000", "07", "2", zeros6}) +
        rec({zeros6, "2010", "00301", "0000002", "0000009", "31032011", "-000000000020,00", "000000000000",
             "000000", "00000000000", "000", "000000", "000000000000", "07", "1", zeros6});
    EXPECT_TRUE(fileHolds("PagamentosRestos.txt", expected));
    EXPECT_EQ(status(24), "1");
}

// Withholdings are RECEIT rows tied to a commitment through PKEMP, each on one of the revenue
// sheets inserted here.
TEST_F(CarriedOverFiles, RetencaoRestos) {
    // Revenue sheets kept out of the relationship checks (EXP_TCE 'N').
    sql({
        "INSERT INTO RECDIS (FICHA, CODRE, EXP_TCE) VALUES (100, '1113.05.01.00', 'N')",
        "INSERT INTO RECDIS (FICHA, CODRE, EXP_TCE) VALUES (101, '1112.04.31.00', 'N')",
        "INSERT INTO RECDIS (FICHA, CODRE, EXP_TCE) VALUES (102, '1990.99.00.00', 'N')",
    });
    commitment(1);
    commitment(2);
    commitment(3, {{"CODLO_ANT", "0301"}});
    commitment(8, {{"FICHA", 1}, {"DATAE", QDate(2011, 2, 1)}});
    auto withholding = [this](int pkemp, int ficha, double varec, const QDate& date) {
        insert("RECEIT", {{"PKEMP", pkemp}, {"FICHA", ficha}, {"VAREC", varec}, {"DTLAN", date}});
    };
    // Two withholdings of one commitment in the month are summed; the share
    // they paid gives the payment identifier.
    withholding(1, 100, 30.0, QDate(2011, 3, 5));
    // Summed with the 30.00 above into one line of 0000000000050,00.
    withholding(1, 100, 20.0, QDate(2011, 3, 6));
    // A March 'DESCONTO' share of commitment 1 whose ID 9 becomes the line's payment identifier
    // 0000009.
    payment(9, 1, "12345-6", "DESCONTO", 50.0, QDate(2011, 3, 5));
    // No 'DESCONTO' share in the month: identifier zeros.
    withholding(2, 101, 12.5, QDate(2011, 3, 10));
    // The only 'DESCONTO' share is from February, so commitment 2's identifier is 0000000.
    payment(12, 2, "12345-6", "DESCONTO", 12.5, QDate(2011, 2, 10));
    withholding(3, 102, 1.0, QDate(2011, 3, 10));
    // Left out: April, the year's commitment.
    withholding(1, 100, 5.0, QDate(2011, 4, 1));
    // Commitment 8 is on the year's sheet 1, so its withholding is excluded even in March.
    withholding(8, 100, 5.0, QDate(2011, 3, 5));

    ASSERT_EQ(exportMonth(3).failure.toStdString(), "");

    // The last code follows the revenue sheet: 100 gives 01, 101 gives 02 and 102 gives 05.
    const QByteArray expected =
        rec({zeros6, "2010", "00201", "0000001", "0000009", "0000000000050,00", "01", zeros6}) +
        rec({zeros6, "2010", "00201", "0000002", "0000000", "0000000000012,50", "02", zeros6}) +
        rec({zeros6, "2010", "00301", "0000003", "0000000", "0000000000001,00", "05", zeros6});
    EXPECT_TRUE(fileHolds("RetencaoRestos.txt", expected));
    EXPECT_EQ(status(25), "1");
}

} // namespace
