// The annex pattern: the selection's dates and filters, the header and
// signature block, and the spreadsheet taken from the laid-out report.
#include "annexes/AnnexColumns.h"
#include "annexes/AnnexCsv.h"
#include "annexes/AnnexReport.h"
#include "report/ReportEngine.h"

#include <gtest/gtest.h>

namespace {

// Expected results of one month: the two dates, their quoted text forms, and the reference line.
struct DateCase {
    const char* name;
    int month;
    const char* year;
    QDate dtIni, dtFim;
    const char* sDtIni;
    const char* sDtFim;
    const char* reference;
};

class SelectionDates : public ::testing::TestWithParam<DateCase> {};

TEST_P(SelectionDates, FollowTheMonthAndTheFiscalYear) {
    const DateCase& c = GetParam();
    const AnnexSelection s = AnnexSelection::of(c.month, c.year);
    ASSERT_TRUE(s.isValid());
    EXPECT_EQ(s.DtIni, c.dtIni);
    EXPECT_EQ(s.DtFim, c.dtFim);
    EXPECT_EQ(s.sDtIni, QString::fromUtf8(c.sDtIni));
    EXPECT_EQ(s.sDtFim, QString::fromUtf8(c.sDtFim));
    EXPECT_EQ(s.reference(), QString::fromUtf8(c.reference));
}

INSTANTIATE_TEST_SUITE_P(
    Months, SelectionDates,
    ::testing::Values(
        // The 1st of January holds the opening entries: the month starts on the 2nd, its literal does not.
        DateCase{"January", 1, "2011", QDate(2011, 1, 2), QDate(2011, 1, 31), "'01.01.2011'", "'31.01.2011'",
                 "JANEIRO DE 2011"},
        DateCase{"FebruaryOfALeapYear", 2, "2012", QDate(2012, 2, 1), QDate(2012, 2, 29), "'01.02.2012'",
                 "'29.02.2012'", "FEVEREIRO DE 2012"},
        DateCase{"FebruaryOfACommonYear", 2, "2011", QDate(2011, 2, 1), QDate(2011, 2, 28), "'01.02.2011'",
                 "'28.02.2011'", "FEVEREIRO DE 2011"},
        DateCase{"March", 3, "2011", QDate(2011, 3, 1), QDate(2011, 3, 31), "'01.03.2011'", "'31.03.2011'",
                 "MARÇO DE 2011"},
        DateCase{"December", 12, "2011", QDate(2011, 12, 1), QDate(2011, 12, 31), "'01.12.2011'",
                 "'31.12.2011'", "DEZEMBRO DE 2011"}),
    [](const auto& info) { return std::string(info.param.name); });

// Months outside 1 to 12 and an empty year are invalid. The month list is indexed from zero, so
// index 2 is March.
TEST(AnnexSelectionTest, RejectsAMonthOrYearOutOfRange) {
    EXPECT_FALSE(AnnexSelection::of(0, "2011").isValid());
    EXPECT_FALSE(AnnexSelection::of(13, "2011").isValid());
    EXPECT_FALSE(AnnexSelection::of(3, "").isValid());
    EXPECT_EQ(annexMonthTexts().size(), 12);
    EXPECT_EQ(annexMonthTexts().at(2), QString::fromUtf8("03 - Março"));
}

TEST(AnnexSelectionTest, EntityAndFundingLinkGiveTheHeaderLinesAndBoundConditions) {
    AnnexSelection s = AnnexSelection::of(3, "2011");
    // Code "00" means consolidated: no entity condition, no link line, and the "Consolidado"
    // header line.
    s.setEntity("00 - CONSOLIDADO");
    EXPECT_TRUE(s.isConsolidated());
    EXPECT_EQ(s.entityLine(), "Entidade: Consolidado");
    EXPECT_TRUE(s.entityCondition("DC.EMPRESA").text.isEmpty());
    EXPECT_TRUE(s.linkLine().isEmpty());
    // No group typed: the pattern's group condition still keeps only rows with a group.
    const SqlCondition always = s.linkCondition("DC.VINGRUPO", "DC.VINCODIGO", true);
    EXPECT_EQ(always.text, " AND DC.VINGRUPO STARTING WITH ?");
    EXPECT_EQ(always.values, QVariantList{""});
    // With the flag false and no group typed, no link condition is added at all.
    EXPECT_TRUE(s.linkCondition("VINGRUPO", "VINCODIGO", false).text.isEmpty());

    // The entity name's trailing space and VGRUPO's leading space are trimmed in both the header
    // lines and the bound values. CodEmp "03" is bound as the integer 3.
    s.setEntity("03 - FUNDO MUNICIPAL DE SAUDE ");
    s.VGRUPO = " 001";
    s.VCODIGO = "02";
    EXPECT_EQ(s.CodEmp, "03");
    EXPECT_EQ(s.entityLine(), "Entidade: FUNDO MUNICIPAL DE SAUDE");
    EXPECT_EQ(s.linkLine(), "VINGRUPO = 001 VINCODIGO = 02");
    const SqlCondition entity = s.entityCondition("DC.EMPRESA");
    EXPECT_EQ(entity.text, " AND DC.EMPRESA = ?");
    EXPECT_EQ(entity.values, QVariantList{3});
    const SqlCondition link = s.linkCondition("VINGRUPO", "VINCODIGO", false);
    EXPECT_EQ(link.text, " AND VINGRUPO STARTING WITH ? AND VINCODIGO STARTING WITH ?");
    EXPECT_EQ(link.values, (QVariantList{"001", "02"}));

    // Up to three digits, optionally padded with spaces, or nothing at all, are accepted. Four
    // digits, a wildcard, a letter or a quote are rejected.
    for (const char* ok : {"", "1", "001", " 12 "})
        EXPECT_TRUE(isLinkFilterValue(ok)) << ok;
    for (const char* bad : {"0011", "1%", "a", "1'"})
        EXPECT_FALSE(isLinkFilterValue(bad)) << bad;
}

AnnexRequest sampleRequest() {
    AnnexRequest r;
    r.selection = AnnexSelection::of(3, "2011");
    r.client.CLNT1 = "MUNICIPIO DE TESTE";
    r.client.AUTORIZN = "Joao da Silva";
    r.client.AUTORIZC = "Prefeito";
    r.client.CONN = "Maria Souza";
    r.client.CON = "CRC-PI 1234";
    r.client.TESN = "Jose Lima";
    r.client.TES = "Tesoureiro";
    return r;
}

TEST(AnnexPage, HeaderAndSignatureBlockCarryTheSelectionAndTheClientRecord) {
    AnnexRequest r = sampleRequest();
    r.selection.setEntity("01 - PREFEITURA MUNICIPAL");
    ReportDefinition def;
    // The link line is passed in as text and printed verbatim in the header.
    addAnnexHeader(def, r, "ANEXO I", "Conciliação Bancária", "VINGRUPO = 001 VINCODIGO = ");
    def.addBand(BandKind::Detail, 5).add(ReportElement::field(0, 0, 50, 5, "X"));
    addAnnexSignatures(def, r.client);
    ListCursor rows({{{"X", "linha"}}});
    const QString page = ReportEngine::layout(def, rows).pageText(0);
    for (const char* expected : {"MUNICIPIO DE TESTE", "ANEXO I", "CONCILIAÇÃO BANCÁRIA",
                                 "VINGRUPO = 001 VINCODIGO = ", "Entidade: PREFEITURA MUNICIPAL",
                                 "Referência : MARÇO DE 2011", "Anexos - Resolução nº 905/2009",
                                 "Página 1 de 1", "JOAO DA SILVA", "PREFEITO", "MARIA SOUZA", "CRC-PI 1234"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(expected))) << expected << "\n" << page.toStdString();
    // The default signature block omits the treasurer, so the treasurer's name must not appear.
    EXPECT_FALSE(page.contains("JOSE LIMA"));

    // With AnnexSigner::Treasurer the treasurer signs instead of the accountant. The resolution
    // line printed for 2009 differs from 2011's, and with no entity set the header says
    // Consolidado.
    ReportDefinition treasurer;
    AnnexRequest before = sampleRequest();
    before.selection = AnnexSelection::of(3, "2009");
    addAnnexHeader(treasurer, before, "ANEXO VII", "Demonstrativo da Conta Caixa", {});
    addAnnexSignatures(treasurer, before.client, AnnexSigner::Treasurer);
    // Here the detail band is added after the signatures, and the page still lays out with both.
    treasurer.addBand(BandKind::Detail, 5).add(ReportElement::field(0, 0, 50, 5, "X"));
    ListCursor one({{{"X", "linha"}}});
    const QString cash = ReportEngine::layout(treasurer, one).pageText(0);
    EXPECT_TRUE(cash.contains("JOSE LIMA")) << cash.toStdString();
    EXPECT_FALSE(cash.contains("MARIA SOUZA"));
    EXPECT_TRUE(cash.contains(QString::fromUtf8("Anexos - Resolução nº 1.605/2007")));
    EXPECT_TRUE(cash.contains("Entidade: Consolidado"));
}

// A small grouped report: the spreadsheet holds what the pages print.
TEST(AnnexCsv, TakesEveryPrintedLineInOrderWithAmountsAsASpreadsheetReadsThem) {
    AnnexColumns cols;
    // Each column takes a group title, a title, x, a width and an optional alignment. Line breaks
    // and doubled spaces collapse into single spaces, so " Saldos  Anteriores" with "Devedores"
    // gives "Saldos Anteriores Devedores".
    cols.add({}, "Código", 0, 20)
        .add({}, "Nome da\nConta", 20, 60)
        .add(" Saldos  Anteriores", "Devedores", 80, 30, Qt::AlignRight)
        .add(" Saldos  Anteriores", "Credores", 110, 30, Qt::AlignRight);
    EXPECT_EQ(cols.csvTitles(), (QStringList{"Código", "Nome da Conta", "Saldos Anteriores Devedores",
                                             "Saldos Anteriores Credores"}));
    // Each element carries the spreadsheet column it is printed in.
    auto in = [](int cell, double x, const QString& column) {
        return ReportElement::field(x, 0, 30, 4, column).inCell(cell);
    };
    ReportDefinition def;
    // Title-band elements given a cell reach the spreadsheet too, as the row ";A
    // TRANSPORTAR;1500,00;" right after the titles.
    cols.addTitles(def)
        // A balance brought forward, repeated under the titles of every page.
        .add(ReportElement::field(20, 8, 60, 4, [](const ReportRow&) { return QVariant("A TRANSPORTAR"); })
                 .inCell(1))
        .add(ReportElement::field(80, 8, 30, 4, [](const ReportRow&) { return QVariant(1500.0); })
                 .amount()
                 .inCell(2));
    ReportGroup& g = def.addGroup("SIS");
    // Both header fields share cell 0 and are joined with a space, giving "1 A".
    g.addHeader(5).add(in(0, 0, "SIS")).add(in(0, 0, "SUB"));
    def.addBand(BandKind::Detail, 4)
        .add(in(0, 0, "CODE"))
        .add(in(1, 20, "NAME"))
        .add(in(2, 80, "DEV").amount(true))
        .add(in(3, 110, "CRE").amount(true))
        .add(in(3, 110, "ALT").amount().when([](const ReportRow& r) { return r.number("CRE") == 0; }));
    g.addFooter(5)
        .add(ReportElement::text(0, 0, 80, 4, "TOTAL DO SISTEMA").inCell(0))
        .add(ReportElement::sum(80, 0, 30, 4, "DEV").amount().inCell(2));
    // The summary text has no cell, so it never reaches the spreadsheet, which ends at the last
    // TOTAL.
    def.addBand(BandKind::Summary, 5).add(ReportElement::text(0, 0, 50, 5, "assinatura"));
    // A name with ';' gets quoted, and inner quotes are doubled. CRE 0.004 rounds to zero and,
    // shown with amount(true), leaves cell 3 empty on row 211.
    ListCursor rows({{{"SIS", "1"},
                      {"SUB", "A"},
                      {"CODE", "111"},
                      {"NAME", "CAIXA; BANCOS"},
                      {"DEV", 1234.5},
                      {"CRE", 0},
                      {"ALT", 0}},
                     {{"SIS", "1"},
                      {"SUB", "A"},
                      {"CODE", "112"},
                      {"NAME", "DIZ \"SIM\""},
                      {"DEV", -80.0},
                      {"CRE", 2000000.0},
                      {"ALT", 9}},
                     {{"SIS", "2"},
                      {"SUB", "B"},
                      {"CODE", "211"},
                      {"NAME", "FORNECEDORES"},
                      {"DEV", 0},
                      {"CRE", 0.004},
                      {"ALT", 0}}});
    AnnexCsvCollector csv(cols.csvTitles());
    ReportEngine::layout(def, rows, &csv);
    const QByteArray expected =
        "\xEF\xBB\xBF"
        "Código;Nome da Conta;Saldos Anteriores Devedores;Saldos Anteriores Credores\r\n"
        ";A TRANSPORTAR;1500,00;\r\n"
        "1 A;;;\r\n"
        "111;\"CAIXA; BANCOS\";1234,50;0,00\r\n"
        "112;\"DIZ \"\"SIM\"\"\";-80,00;2000000,00\r\n"
        "TOTAL DO SISTEMA;;1154,50;\r\n"
        "2 B;;;\r\n"
        "211;FORNECEDORES;;\r\n"
        "TOTAL DO SISTEMA;;0,00;\r\n";
    EXPECT_EQ(csv.table().bytes(), expected) << csv.table().bytes().toStdString();
}

// Row i joins the left table's row i with the right table's row i. The shorter side is padded with
// empty cells, so TOTAL gets two empty strings.
TEST(AnnexCsv, SideBySideGivesOneRowPerLineIndex) {
    const AnnexCsvTable left{{"Receita", "Valor"}, {{"A", "1,00"}, {"B", "2,00"}, {"TOTAL", "3,00"}}};
    const AnnexCsvTable right{{"Despesa", "Valor"}, {{"C", "5,00"}}};
    const AnnexCsvTable both = AnnexCsvTable::sideBySide(left, right);
    EXPECT_EQ(both.titles, (QStringList{"Receita", "Valor", "Despesa", "Valor"}));
    ASSERT_EQ(both.rows.size(), 3);
    EXPECT_EQ(both.rows[0], (QStringList{"A", "1,00", "C", "5,00"}));
    EXPECT_EQ(both.rows[2], (QStringList{"TOTAL", "3,00", "", ""}));
}

} // namespace
