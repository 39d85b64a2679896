// Commitment files (Empenhos, EmpenhoEstorno) written from a small database
// and compared byte for byte.
#include "ExportDatabase.h"

#include "export/writers/CommitmentRules.h"

namespace {

// Six zeros open and close every expected record, and fill the eighth field of Empenhos lines.
const QString zeros6 = QStringLiteral("000000");
// A history long enough for SAGRES (50 characters or more).
const char* history = "AQUISICAO DE MEDICAMENTOS PARA O POSTO DE SAUDE DO BAIRRO CENTRO";

// One line of Empenhos.txt; the defaults are those of the fixture's usual commitment.
struct Empenho {
    // Each field holds the exact text expected in Empenhos.txt. A test overrides only what its
    // commitment changes, using designated initialisers that must follow declaration order.
    QString ano = "2011";
    // Allocation unit '0201' from SetUp is expected as "00201".
    QString unidade = "00201";
    QString funcao = "10", subfuncao = "301", programa = "0005", projativ = "2001";
    QString categoria = "3", grupo = "3", modalidade = "90", elemento = "39";
    QString modalidadeLicitacao = "01";
    // One value fills both bidding-number fields, each passed through sp at width 9. Rows of
    // modality 06 or 09 expect an empty value here even when NUMLIC is set.
    QString numeroLicitacao = "000152011"; // fields 15 and 23
    // Left empty by default, so every test sets the seven-digit commitment number itself.
    QString nempg;
    // "1" is what TPEM 'OR' and 'AD' give. 'ES' and 'RD' give "2", 'GL' gives "3", and an unknown
    // code such as 'XX' gives a single space.
    QString tipo = "1";
    QString data = "15032011";
    // Thirteen integer digits, a comma and two decimals: 1500.0 gives this text, 0.5 gives
    // "0000000000000,50", and an annulment of -1234567.891 gives "0000001234567,89".
    QString valor = "0000000001500,00";
    QString historico = history;
    QString credor = "12345678000190";
    QString classe = "1";
    // Taken from VINCODIGO_TCE of the commitment's link and expected two characters wide. Link
    // 001.002, mapped to '12' in SetUp, expects "12".
    QString fonte = "7 ";
    // Units without an expense authoriser expect eleven zeros here.
    QString ordenador = "12345678909";

    // Puts the 26 fields in file order. The literal "999" and the three zero blocks are the same
    // for every commitment, and only the padded fields go through sp.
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
                    sp(numeroLicitacao, 9),
                    nempg,
                    sp(tipo, 1),
                    data,
                    valor,
                    sp(historico, 510),
                    sp(credor, 14),
                    classe,
                    sp(numeroLicitacao, 9),
                    sp(fonte, 2),
                    ordenador,
                    zeros6});
    }
};

// SetUp seeds a database with allocations and a funding link, and commitment() inserts DESPES rows
// on top of it. Each test then runs exportMonth and checks the written file, the file's status and
// its error log.
class CommitmentFiles : public ExportDatabase {
protected:
    void SetUp() override {
        ExportDatabase::SetUp();
        // The common commitment seed goes in before the rows below, which only add to it.
        sql(commitmentSeed);
        // Allocations 1 (unit 0201) and 2 (unit 0301) belong to entity 1. Allocation 3 has no
        // function, subfunction, program or action. Allocation 4 repeats allocation 1's
        // classification under entity 2, so only the entity filter keeps it apart.
        sql({
            "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, EXTRA, BALCO) "
            "VALUES (1, 1, '0201', '10', '301', '0005', '2001', 'N', '331901')",
            "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, EXTRA, BALCO) "
            "VALUES (2, 1, '0301', '08', '244', '0010', '2010', 'N', '331901')",
            // An allocation of commitments carried over from earlier years.
            "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (3, 1, '0201', 'N', '321101')",
            // Another entity's allocation.
            "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, EXTRA, BALCO) "
            "VALUES (4, 2, '0201', '10', '301', '0005', '2001', 'N', '331901')",
            "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGO_TCE) VALUES ('001', '002', '12')",
        });
    }

    // A commitment of unit 201 on 15 March, 1500.00, nature 3.3.90.39, creditor 10, source 7.
    void commitment(int nempg, const QString& licit, const QString& numlic, const QVariantMap& change = {}) {
        // PKEMP and NEMPG both take nempg. Tests that need several rows with one number override
        // PKEMP so that the keys stay distinct.
        QVariantMap v{{"PKEMP", nempg},     {"NEMPG", nempg},
                      {"FICHA", 1},         {"CODIF", 10},
                      {"VINGRUPO", "001"},  {"VINCODIGO", "001"},
                      {"CATEGORIA", "3"},   {"GRUPO", "3"},
                      {"MODALIDADE", "90"}, {"ELEMENTO", "39"},
                      {"LICIT", licit},     {"NUMLIC", numlic},
                      {"TPEM", "OR"},       {"DATAE", QDate(2011, 3, 15)},
                      {"VADEM", 1500.0},    {"PRODU", history}};
        // Overrides replace a default or add a column such as PKEMPA. A null QVariant binds NULL,
        // which the tests use for a missing history, allocation, value or number.
        for (auto it = change.begin(); it != change.end(); ++it)
            v[it.key()] = it.value();
        // QVariantMap keys() and values() both come in key order, so each placeholder pairs with
        // its column.
        sqlBound("INSERT INTO DESPES (" + v.keys().join(", ") + ") VALUES (" +
                     QStringList(v.size(), "?").join(", ") + ")",
                 v.values());
    }
};

TEST_F(CommitmentFiles, Empenhos) {
    // Bidding number forms and modalities.
    commitment(1, "CONCORRENCIA", "15/11");
    // DISPENSA maps to modality 06, and the expected bidding number is empty although "15/11" is
    // given.
    commitment(2, "DISPENSA", "15/11");
    commitment(3, "INEXIGIBILIDADE", "15/11");
    // With a four-digit year, biddingNumber returns "15", and the line expects "000000015".
    commitment(4, "CONCORRENCIA", "15/2011");
    // TOMADA DE PRECOS is modality 02, and the two-digit year 98 becomes 1998.
    commitment(5, "TOMADA DE PRECOS", "15/98");
    commitment(6, "OUTRA", "15/11");
    // PREGAO is modality 00. The ten digits pass biddingNumber unchanged, and the nine-character
    // field expects "123456789".
    commitment(7, "PREGAO", "1234567890");
    // A personnel nature: no creditor document, none asked for.
    commitment(8, "OUTRA", "", {{"GRUPO", "1"}, {"ELEMENTO", "11"}});
    // A creditor without CPF/CNPJ stands in with its code.
    commitment(9, "OUTRA", "", {{"CODIF", 11}, {"ELEMENTO", "30"}});
    // No history; an unknown commitment type; a two-character funding code.
    commitment(10, "OUTRA", "", {{"PRODU", QVariant()}, {"TPEM", "XX"}, {"VINCODIGO", "002"}});
    // Unit 301 has no expense authoriser: reported once for its two commitments.
    commitment(11, "OUTRA", "", {{"FICHA", 2}, {"ELEMENTO", "51"}});
    commitment(12, "OUTRA", "", {{"FICHA", 2}, {"ELEMENTO", "52"}, {"TPEM", "ES"}, {"VADEM", 0.5}});
    // Left out: another month, another entity, an annulment.
    commitment(13, "OUTRA", "", {{"DATAE", QDate(2011, 4, 1)}});
    commitment(14, "OUTRA", "", {{"FICHA", 4}});
    // A negative value is an annulment and never becomes a line of Empenhos.txt.
    commitment(15, "OUTRA", "", {{"VADEM", -10.0}});

    exportMonth(3, [](ExportRequest& r) { r.consolidated = false; });

    // Lines come in commitment-number order, 1 to 12.
    QByteArray expected;
    expected += Empenho{.nempg = "0000001"}.bytes();
    expected += Empenho{.modalidadeLicitacao = "06", .numeroLicitacao = "", .nempg = "0000002"}.bytes();
    expected += Empenho{.modalidadeLicitacao = "08", .nempg = "0000003"}.bytes();
    expected += Empenho{.numeroLicitacao = "000000015", .nempg = "0000004"}.bytes();
    expected +=
        Empenho{.modalidadeLicitacao = "02", .numeroLicitacao = "000151998", .nempg = "0000005"}.bytes();
    expected += Empenho{.modalidadeLicitacao = "09", .numeroLicitacao = "", .nempg = "0000006"}.bytes();
    expected +=
        Empenho{.modalidadeLicitacao = "00", .numeroLicitacao = "123456789", .nempg = "0000007"}.bytes();
    // A personnel nature expects fourteen zeros for the creditor and class 6, with no log entry.
    expected += Empenho{.grupo = "1",
                        .elemento = "11",
                        .modalidadeLicitacao = "09",
                        .numeroLicitacao = "",
                        .nempg = "0000008",
                        .credor = "00000000000000",
                        .classe = "6"}
                    .bytes();
    // Creditor 11 has no CPF/CNPJ, so its code stands in, left-padded with zeros, and is logged
    // under identifier 11.
    expected += Empenho{.elemento = "30",
                        .modalidadeLicitacao = "09",
                        .numeroLicitacao = "",
                        .nempg = "0000009",
                        .credor = "00000000000011",
                        .classe = "3"}
                    .bytes();
    // A null PRODU is written as "NADA INFORMADO", which is shorter than 50 characters and so is
    // logged under commitment 10.
    expected += Empenho{.modalidadeLicitacao = "09",
                        .numeroLicitacao = "",
                        .nempg = "0000010",
                        .tipo = " ",
                        .historico = "NADA INFORMADO",
                        .fonte = "12"}
                    .bytes();
    // Allocation 2's unit and classification, and no authoriser for unit 301.
    expected += Empenho{.unidade = "00301",
                        .funcao = "08",
                        .subfuncao = "244",
                        .programa = "0010",
                        .projativ = "2010",
                        .elemento = "51",
                        .modalidadeLicitacao = "09",
                        .numeroLicitacao = "",
                        .nempg = "0000011",
                        .classe = "4",
                        .ordenador = "00000000000"}
                    .bytes();
    // TPEM 'ES' gives type 2, and 0.50 is written with thirteen zero integer digits.
    expected += Empenho{.unidade = "00301",
                        .funcao = "08",
                        .subfuncao = "244",
                        .programa = "0010",
                        .projativ = "2010",
                        .elemento = "52",
                        .modalidadeLicitacao = "09",
                        .numeroLicitacao = "",
                        .nempg = "0000012",
                        .tipo = "2",
                        .valor = "0000000000000,50",
                        .classe = "3",
                        .ordenador = "00000000000"}
                    .bytes();
    EXPECT_TRUE(fileHolds("Empenhos.txt", expected));
    // In these tests, status 0 goes with a non-empty log, 1 with an empty log, and 3 with an empty
    // file.
    EXPECT_EQ(status(14), "0");
    // Entries follow row order: creditor 11 from row 9, commitment 10, then unit 301 only once
    // although rows 11 and 12 both lack an authoriser.
    EXPECT_EQ(errors(14), (QStringList{"EMPENHOS|11|CPF/CNPJ DO CREDOR INVALIDO",
                                       "EMPENHOS|10|HISTÓRIO MENOR QUE 50 CARACTERES",
                                       "EMPENHOS|301|UNIDADE ORÇ. SEM ORDENADOR DE DESPESA"}));
}

// Rows that cannot be written are skipped, and each is logged with its reason. The export still
// ends Finished, with only row 1 in the file.
TEST_F(CommitmentFiles, CommitmentsLeftOutAndUnitsThatAreNotNumbersAreLoggedAndTheRunGoesOn) {
    commitment(1, "CONCORRENCIA", "15/11");
    // Allocation 99 does not exist.
    commitment(2, "OUTRA", "", {{"FICHA", 99}});
    commitment(3, "OUTRA", "", {{"FICHA", QVariant()}});
    commitment(4, "OUTRA", "", {{"CODIF", 77}});
    // Link 001.999 does not exist.
    commitment(5, "OUTRA", "", {{"VINCODIGO", "999"}});
    commitment(6, "OUTRA", "", {{"VADEM", QVariant()}});
    // Another entity's commitment and an annulment are not this run's to report.
    commitment(7, "OUTRA", "", {{"FICHA", 4}, {"CODIF", 77}});
    // Rows 7 and 8 also use unknown creditor 77, yet they log nothing: rows outside this run are
    // not checked.
    commitment(8, "OUTRA", "", {{"VADEM", -10.0}, {"CODIF", 77}});
    // Authorisers whose unit the database cannot compare with a unit code.
    sql({"INSERT INTO VODAV_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI) VALUES (2, 1, 'ABC', '01.01.2011')",
         "INSERT INTO VODAV_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI) VALUES (3, 1, '', '01.01.2011')"});

    // The result is kept so that the end state can be asserted, and the failure text is printed if
    // it is not Finished.
    const ExportResult r = exportMonth(3, [](ExportRequest& q) { q.consolidated = false; });
    EXPECT_EQ(r.end, ExportEnd::Finished) << r.failure.toStdString();
    EXPECT_TRUE(fileHolds("Empenhos.txt", Empenho{.nempg = "0000001"}.bytes()));
    EXPECT_EQ(status(14), "0");
    const QString leftOut = QStringLiteral("EMPENHO NÃO EXPORTADO (NEM SUAS LIQUIDAÇÕES E PAGAMENTOS): ");
    // Authoriser problems come after the commitment entries in the same log, under their own tag.
    EXPECT_EQ(errors(14),
              (QStringList{
                  "EMPENHOS|2|" + leftOut + "FICHA 99 INEXISTENTE",
                  "EMPENHOS|3|" + leftOut + "FICHA NÃO INFORMADA",
                  "EMPENHOS|4|" + leftOut + "CREDOR 77 INEXISTENTE",
                  "EMPENHOS|5|" + leftOut + "VÍNCULO 001.999 INEXISTENTE",
                  "EMPENHOS|6|" + leftOut + "VALOR NÃO INFORMADO",
                  "ORDENADOR DE DESPESA|2|REGISTRO NÃO EXPORTADO: UNIDADE ORÇAMENTÁRIA \"ABC\" NÃO É "
                  "UM CÓDIGO SAGRES",
                  "ORDENADOR DE DESPESA|3|REGISTRO NÃO EXPORTADO: UNIDADE ORÇAMENTÁRIA VAZIA",
              }));
}

// A consolidated export. Both March annulments point by PKEMPA at commitment 1's key, so each line
// carries the annulled number, then the annulling one.
TEST_F(CommitmentFiles, EmpenhoEstorno) {
    commitment(1, "OUTRA", "");
    // The history is expected with line breaks dropped without a space, accents removed,
    // upper-cased and 150 wide. The value is written without its sign.
    commitment(2, "OUTRA", "",
               {{"PKEMPA", 1},
                {"VADEM", -150.0},
                {"DATAE", QDate(2011, 3, 20)},
                {"PRODU", "Anulação parcial\r\ndo empenho\npor desistência"}});
    // A null history gives "NAO INFORMADO" here, unlike "NADA INFORMADO" in Empenhos, and is not
    // logged.
    commitment(3, "OUTRA", "", {{"PKEMPA", 1}, {"VADEM", -10.0}, {"PRODU", QVariant()}});
    // The annulment of a commitment carried over from 2010 belongs to EstornoRestos.txt only.
    commitment(100, "OUTRA", "", {{"FICHA", 3}, {"DATAE", QDate(2010, 5, 2)}, {"VADEM", 900.0}});
    // The March annulment of allocation 3's 2010 commitment gives no line in EmpenhoEstorno.txt.
    commitment(101, "OUTRA", "", {{"FICHA", 3}, {"PKEMPA", 100}, {"VADEM", -900.0}});

    exportMonth(3);
    EXPECT_TRUE(fileHolds("EmpenhoEstorno.txt",
                          rec({zeros6, "2011", "00201", "0000001", "0000002", "20032011", "0000000000150,00",
                               sp("ANULACAO PARCIALDO EMPENHOPOR DESISTENCIA", 150), zeros6}) +
                              rec({zeros6, "2011", "00201", "0000001", "0000003", "15032011",
                                   "0000000000010,00", sp("NAO INFORMADO", 150), zeros6})));
    // Status 1 and an empty log: these annulments raise no problem.
    EXPECT_EQ(status(15), "1");
    EXPECT_TRUE(errors(15).isEmpty());
}

// Rows the files carry in a form the accountant would not recognise: still
// written as before, each logged with what to fix.
TEST_F(CommitmentFiles, ACommitmentWithoutNumberAndAnAnnulmentOfNoCommitmentAreLogged) {
    // A NULL number is written as 0000000 and logged under the allocation/creditor identifier
    // "FICHA/CREDOR 10".
    commitment(1, "OUTRA", "", {{"NEMPG", QVariant()}});
    commitment(2, "OUTRA", "", {{"VADEM", -20.0}});
    // PKEMPA 999 matches no commitment and is treated like a missing PKEMPA.
    commitment(3, "OUTRA", "", {{"PKEMPA", 999}, {"VADEM", -5.0}});
    exportMonth(3);
    // Only the presence of 0000000 is checked, and the whole file is printed on failure.
    EXPECT_TRUE(file("Empenhos.txt").contains("0000000")) << file("Empenhos.txt").constData();
    EXPECT_EQ(errors(14), QStringList{"EMPENHOS|FICHA/CREDOR 10|EMPENHO SEM NÚMERO: ENVIADO COMO 0000000"});
    const QString noCommitment = QStringLiteral(
        "VALOR NEGATIVO QUE NÃO ANULA UM EMPENHO ENVIADO: ENVIADO COMO ANULAÇÃO DO EMPENHO 0000000");
    // Sorted, so the check does not depend on the order in which annulments are logged.
    QStringList annulments = errors(15);
    annulments.sort();
    EXPECT_EQ(annulments,
              (QStringList{"EMPENHO ESTORNO|2|" + noCommitment, "EMPENHO ESTORNO|3|" + noCommitment}));
    EXPECT_EQ(status(15), "0");
}

// With no March rows, both files are written empty with status 3, and only the dialog is shown.
TEST_F(CommitmentFiles, MonthWithoutCommitments) {
    exportMonth(3);
    EXPECT_TRUE(fileHolds("Empenhos.txt", QByteArray()));
    EXPECT_TRUE(fileHolds("EmpenhoEstorno.txt", QByteArray()));
    EXPECT_EQ(status(14), "3");
    EXPECT_EQ(status(15), "3");
    // Nothing in any file the run writes itself, and no error either.
    EXPECT_EQ(dialogs.texts(), QStringList{"Nenhum Arquivo para Ser Exportado....!"});
}

TEST_F(CommitmentFiles, ConsolidatedCommitmentsAndHistoryLength) {
    // Commitment 1's surrounding spaces and trailing CR/LF are trimmed, leaving exactly 50
    // characters, which is accepted. CONVITE is modality 03 and GL is type 3.
    const QString fifty(50, QLatin1Char('H'));
    // Exactly 50 characters once cleaned is long enough; 49 is not.
    commitment(1, "CONVITE", "7", {{"PRODU", "  " + fifty + "\r\n"}, {"TPEM", "GL"}});
    // The hyphen and newline are dropped, leaving 49 characters, which is logged. LEILAO is
    // modality 05 and the empty number gives nine zeros.
    commitment(2, "LEILAO", "", {{"PRODU", fifty.left(48) + "-\nX"}, {"TPEM", "AD"}, {"GRUPO", "4"}});
    // Another entity's commitment belongs to a consolidated export; its creditor
    // document is cleaned of its punctuation.
    commitment(3, "CONCURSO", "9/99", {{"FICHA", 4}, {"TPEM", "RD"}, {"ELEMENTO", "35"}});
    // A longer history is cut at 510 characters.
    commitment(4, "PREGAO PRESENCIAL", "", {{"PRODU", QString(600, QLatin1Char('z'))}, {"MODALIDADE", "91"}});

    // Consolidated by default, so entity 2's commitment 3 is written.
    exportMonth(3);

    QByteArray expected;
    expected += Empenho{.modalidadeLicitacao = "03",
                        .numeroLicitacao = "000000007",
                        .nempg = "0000001",
                        .tipo = "3",
                        .historico = fifty}
                    .bytes();
    expected += Empenho{.grupo = "4",
                        .modalidadeLicitacao = "05",
                        .numeroLicitacao = "000000000",
                        .nempg = "0000002",
                        .historico = fifty.left(48) + "X"}
                    .bytes();
    // CONCURSO is modality 04, and "9/99" becomes "000091999".
    expected += Empenho{.elemento = "35",
                        .modalidadeLicitacao = "04",
                        .numeroLicitacao = "000091999",
                        .nempg = "0000003",
                        .tipo = "2"}
                    .bytes();
    // Expense modality 91 expects fourteen zeros for the creditor, and PREGAO PRESENCIAL gives
    // bidding modality 00. The 600 'z' are upper-cased and cut to 510.
    expected += Empenho{.modalidade = "91",
                        .modalidadeLicitacao = "00",
                        .numeroLicitacao = "000000000",
                        .nempg = "0000004",
                        .historico = QString(510, QLatin1Char('Z')),
                        .credor = "00000000000000"}
                    .bytes();
    EXPECT_TRUE(fileHolds("Empenhos.txt", expected));
    EXPECT_EQ(status(14), "0");
    // Only commitment 2 is logged.
    EXPECT_EQ(errors(14), QStringList{"EMPENHOS|2|HISTÓRIO MENOR QUE 50 CARACTERES"});
}

TEST_F(CommitmentFiles, CommitmentsAlikeButForTheirHistoryAreEachALine) {
    // Sixty characters each, above the 50-character minimum.
    const QString a = QString(60, QLatin1Char('A'));
    const QString b = QString(60, QLatin1Char('B'));
    // Three rows of number 5 alike in every field the file sends but the
    // history, two of them with the same one: two lines, by history. Number
    // 4 sorts first; number 6 comes once although its unit's code is listed
    // twice (one line per distinct row).
    commitment(6, "OUTRA", "", {{"FICHA", 2}});
    // Distinct PKEMP keys keep NEMPG 5 on three rows.
    commitment(5, "OUTRA", "", {{"PKEMP", 51}, {"PRODU", b}});
    commitment(5, "OUTRA", "", {{"PKEMP", 52}, {"PRODU", a}});
    // Same history as key 51, so the two rows give one line.
    commitment(5, "OUTRA", "", {{"PKEMP", 53}, {"PRODU", b}});
    commitment(4, "OUTRA", "");
    // A second unit row for CODLO '0301' lists unit 301 twice, yet commitment 6 still gives a
    // single line.
    sql({"INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('01', '03', "
         "'02', '0301', 'SOCIAL', 301)"});

    exportMonth(3);

    // The defaults of this fixture's commitment with modality 09 and an empty bidding number.
    Empenho own;
    own.modalidadeLicitacao = "09";
    own.numeroLicitacao = "";
    Empenho four = own, fiveA = own, fiveB = own, six = own;
    four.nempg = "0000004";
    fiveA.nempg = fiveB.nempg = "0000005";
    fiveA.historico = a;
    fiveB.historico = b;
    six.nempg = "0000006";
    six.unidade = "00301";
    six.funcao = "08";
    six.subfuncao = "244";
    six.programa = "0010";
    six.projativ = "2010";
    six.ordenador = "00000000000";
    // Number 4, then number 5 by history (A before B), then 6.
    EXPECT_TRUE(fileHolds("Empenhos.txt", four.bytes() + fiveA.bytes() + fiveB.bytes() + six.bytes()));
}

TEST_F(CommitmentFiles, AnnulmentsOfOneEntity) {
    // Allocation 5's unit 0999 and missing account give unit "00000". Commitment 1 has no PKEMPA,
    // so its annulled number is 0000000. Its value of -0.01 gives ",01", and a history of only
    // "\r\n" cleans to empty and is not replaced.
    sql({"INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (5, 1, '0999', 'N')"});
    // Without a recorded annulled commitment, an allocation without account or unit.
    commitment(1, "OUTRA", "", {{"FICHA", 5}, {"VADEM", -0.01}, {"PRODU", "\r\n"}});
    commitment(2, "OUTRA", "");
    // 100 'a', a newline, then 100 'b' gives 100 'A' and 50 'B' at width 150.
    commitment(
        3, "OUTRA", "",
        {{"PKEMPA", 2}, {"VADEM", -1234567.891}, {"PRODU", QString(100, 'a') + "\n" + QString(100, 'b')}});
    // Another entity's annulment stays out of an export of entity 1.
    commitment(4, "OUTRA", "", {{"FICHA", 4}, {"PKEMPA", 2}, {"VADEM", -5.0}});

    // Consolidation off, so row 4 of entity 2 stays out.
    exportMonth(3, [](ExportRequest& r) { r.consolidated = false; });
    EXPECT_TRUE(fileHolds("EmpenhoEstorno.txt",
                          rec({zeros6, "2011", "00000", "0000000", "0000001", "15032011", "0000000000000,01",
                               sp("", 150), zeros6}) +
                              rec({zeros6, "2011", "00201", "0000002", "0000003", "15032011",
                                   "0000001234567,89", QString(100, 'A') + QString(50, 'B'), zeros6})));
    // The first annuls no commitment: written all the same, and logged.
    EXPECT_EQ(status(15), "0");
    // ASSERT stops the test before an empty list is indexed.
    ASSERT_EQ(errors(15).size(), 1);
    EXPECT_TRUE(errors(15)[0].startsWith(u"EMPENHO ESTORNO|1|VALOR NEGATIVO QUE NÃO ANULA"_qs));
}

// An INSMF of only punctuation counts as no document. Creditor code 12 stands in, zero-padded to
// fourteen digits, and is logged.
TEST_F(CommitmentFiles, CreditorDocumentOfPunctuationOnlyIsMissing) {
    // A document typed as punctuation only is no document: the creditor's code
    // stands in and the accountant is told, as for an empty one.
    sql({"INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (12, 'SO PONTUACAO', ' - / ')"});
    commitment(1, "OUTRA", "", {{"CODIF", 12}});
    exportMonth(3);
    EXPECT_TRUE(fileHolds("Empenhos.txt", (Empenho{.modalidadeLicitacao = "09",
                                                   .numeroLicitacao = "",
                                                   .nempg = "0000001",
                                                   .credor = "00000000000012"}
                                               .bytes())));
    EXPECT_EQ(errors(14), QStringList{"EMPENHOS|12|CPF/CNPJ DO CREDOR INVALIDO"});
}

TEST_F(CommitmentFiles, ProblemsWithEqualIdentifiersAreLoggedOnce) {
    // Creditor 11 has no document and commitment 11 a short history: the log
    // keeps one entry per tag and identifier, the first found.
    commitment(11, "OUTRA", "", {{"CODIF", 11}, {"PRODU", "CURTO"}});
    // Commitment 11's creditor 11 has no document and its history "CURTO" is short. Both entries
    // would be EMPENHOS with identifier 11, so only the first, the creditor's, is kept, and the
    // history is still written.
    exportMonth(3);
    EXPECT_TRUE(fileHolds("Empenhos.txt", (Empenho{.modalidadeLicitacao = "09",
                                                   .numeroLicitacao = "",
                                                   .nempg = "0000011",
                                                   .historico = "CURTO",
                                                   .credor = "00000000000011"}
                                               .bytes())));
    EXPECT_EQ(status(14), "0");
    EXPECT_EQ(errors(14), QStringList{"EMPENHOS|11|CPF/CNPJ DO CREDOR INVALIDO"});
}

TEST(CommitmentRules, BiddingNumber) {
    // Number, expanded year and any remainder are joined and left-padded with zeros to nine.
    // "3/05/x" gives "3" + "2005" + "/x", which becomes "0032005/x". Spaces around the year are
    // trimmed, a plain number is padded alone, and a four-digit year returns the number unpadded.
    const std::pair<const char*, const char*> cases[] = {
        {"", "000000000"}, {"15", "000000015"},      {"15/11", "000152011"},  {"15/98", "000151998"},
        {"15/2011", "15"}, {"15/ 09 ", "000152009"}, {"3/05/x", "0032005/x"}, {"1234567890", "1234567890"},
    };
    // The input is streamed into each failure message to name the failing case.
    for (const auto& [in, out] : cases)
        EXPECT_EQ(biddingNumber(in), QString(out)) << in;
}

} // namespace
