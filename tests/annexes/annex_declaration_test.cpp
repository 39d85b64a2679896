// An annex declared as data: the columns give the spreadsheet's titles, the
// line's values and the totals; a group header may take its cells from its
// printed texts in print order; values computed once print where declared.
#include "annexes/AnnexDeclaration.h"

#include <gtest/gtest.h>

namespace {

// The compute step supplies one value computed once (SALDO, printed in the summary) and three
// rows: two under unit 01 and one under 02. A2 has a zero VALOR and only an ESTORNO.
AnnexData rows(const AnnexRequest&) {
    AnnexData data;
    data.values = {{"SALDO", 99.5}};
    data.rows = std::make_unique<ListCursor>(QList<QVariantMap>{
        {{"UNIDADE", "01"}, {"NOMEUNIDADE", "GABINETE"}, {"CODE", "A1"}, {"VALOR", 10.0}, {"ESTORNO", 0.0}},
        {{"UNIDADE", "01"}, {"NOMEUNIDADE", "GABINETE"}, {"CODE", "A2"}, {"VALOR", 0.0}, {"ESTORNO", -4.0}},
        {{"UNIDADE", "02"}, {"NOMEUNIDADE", "SAUDE"}, {"CODE", "B1"}, {"VALOR", 2.25}, {"ESTORNO", 0.0}}});
    return data;
}

TEST(AnnexDeclarationTest, BuildsTheReportAndItsSpreadsheetFromTheDeclaration) {
    // All three texts sit over the first column: by column they would share its cell.
    AnnexBand unit{.height = 5,
                   .items = {annexCaption("Unidade", 0, 0, 0, 4), annexField(annexValue("UNIDADE"), 0, 0, 4),
                             annexField(annexValue("NOMEUNIDADE"), 0, 0, 4)},
                   .cellsInPrintOrder = true};
    // Valor sums per unit while Estorno has no total, hence "TOTAL DA UNIDADE;10,00;".
    // amount(true) leaves zero amounts blank, as in "A1;10,00;" and "A2;;-4,00". The shared
    // "Movimento" prefixes both titles.
    const AnnexDeclaration d{
        .name = "ANEXO T",
        .title = "Teste",
        .compute = rows,
        .columns = {annexColumn("Código", 0, 30, {}, {annexValue("CODE")}),
                    annexColumn("Valor", 40, 30, Qt::AlignRight, {annexValue("VALOR").amount(true)},
                                AnnexTotal::Sum, "Movimento"),
                    annexColumn("Estorno", 70, 30, Qt::AlignRight, {annexValue("ESTORNO").amount(true)},
                                AnnexTotal::None, "Movimento")},
        .groups = {{.column = "UNIDADE",
                    .headers = {unit},
                    .footers = {annexTotalLine("TOTAL DA UNIDADE", 0, 0)}}},
        .summary = {{7,
                     {annexCaption("Saldo", 0, 0, 0, 4),
                      annexFixed("SALDO", annexValue(QString()).amount(), 1, 1, 0, 4)}}},
    };
    AnnexRequest request;
    request.selection = AnnexSelection::of(3, "2011");
    // buildAnnex turns the declaration into a report, and renderAnnex lays it out into both the
    // document and the spreadsheet.
    AnnexReport report = buildAnnex(d, request);
    const AnnexOutput out = renderAnnex(report);
    ASSERT_TRUE(out.ok()) << out.document.error.toStdString();
    EXPECT_EQ(QString::fromUtf8(out.csv.bytes()),
              QString::fromUtf8("\xEF\xBB\xBF"
                                "Código;Movimento Valor;Movimento Estorno\r\n"
                                "Unidade;01;GABINETE\r\n"
                                "A1;10,00;\r\n"
                                "A2;;-4,00\r\n"
                                "TOTAL DA UNIDADE;10,00;\r\n"
                                "Unidade;02;SAUDE\r\n"
                                "B1;2,25;\r\n"
                                "TOTAL DA UNIDADE;2,25;\r\n"
                                "Saldo;99,50;\r\n"));
    const QString page = out.document.pageText(0);
    // The title prints upper-cased: "Teste" appears as "TESTE".
    for (const char* s : {"ANEXO T", "TESTE", "GABINETE", "TOTAL DA UNIDADE", "99,50"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(s))) << s << "\n" << page.toStdString();
}

} // namespace
