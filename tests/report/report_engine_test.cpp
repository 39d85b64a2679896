// Layout of banded reports: groups and sums, page breaks, keep-together,
// page numbering, the PDF that comes out.
#include "TestTools.h"
#include "report/ReportEngine.h"
#include "report/ReportFormat.h"
#include "report/ReportRenderer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

// A budget unit and how many commitment rows commitments() makes for it.
struct Unit {
    QString code;
    QString name;
    int rows;
};

// Commitments of budget units, in unit order, amounts that do not add up to
// round figures.
QList<QVariantMap> commitments(const QList<Unit>& units) {
    // number runs on across units, so commitment numbers and creditor names are unique. Every
    // third amount has 500 taken off: number 3 gives 3 × 101.37 − 500 = −195.89, so some amounts
    // are negative.
    QList<QVariantMap> rows;
    int number = 1;
    for (const Unit& u : units)
        for (int i = 0; i < u.rows; ++i, ++number)
            rows << QVariantMap{{"CODLO", u.code},
                                {"NOMEUNIDADE", u.name},
                                {"NEMPG", number},
                                {"DATAE", QDate(2011, 3, 1 + i % 28)},
                                {"NOME", QString("Credor %1").arg(number)},
                                {"VADEM", number * 101.37 - (number % 3 == 0 ? 500 : 0)}};
    return rows;
}

// Sums VADEM over all rows when no unit is given, otherwise over that unit's rows only.
double total(const QList<QVariantMap>& rows, const QString& unit = {}) {
    double t = 0;
    for (const auto& r : rows)
        if (unit.isEmpty() || r["CODLO"] == unit)
            t += r["VADEM"].toDouble();
    return t;
}

// Commitments grouped by budget unit: header with page n of m, column titles,
// unit header and footer with its total, grand total.
ReportDefinition byUnit() {
    // Every element fits within 190 mm, the A4 width less two 10 mm margins. The group footer's
    // sum restarts with each CODLO, while the summary sum runs over the whole report.
    ReportDefinition def;
    def.title = "Empenhos por unidade";
    def.addBand(BandKind::PageHeader, 14)
        .add(ReportElement::text(0, 0, 190, 6, "RELAÇÃO DE EMPENHOS POR UNIDADE")
                 .alignCenter()
                 .bold()
                 .size(11))
        .add(ReportElement::text(0, 7, 100, 5, "Exercício: 2011"))
        .add(ReportElement::text(120, 7, 70, 5, ReportElement::PageOfPages).alignRight());
    def.addBand(BandKind::ColumnTitles, 6)
        .add(ReportElement::text(0, 0, 20, 5, "Empenho").bold())
        .add(ReportElement::text(22, 0, 25, 5, "Data").bold())
        .add(ReportElement::text(50, 0, 100, 5, "Credor").bold())
        .add(ReportElement::text(150, 0, 40, 5, "Valor").bold().alignRight())
        .add(ReportElement::line(0, 5.5, 190, 5.5));
    ReportGroup& unit = def.addGroup("CODLO");
    unit.addHeader(6).add(ReportElement::field(0, 0, 190, 5, [](const ReportRow& r) {
                              return QVariant("Unidade: " + r.text("CODLO") + " - " + r.text("NOMEUNIDADE"));
                          }).bold());
    def.addBand(BandKind::Detail, 5)
        .add(ReportElement::field(0, 0, 20, 5, "NEMPG"))
        .add(ReportElement::field(22, 0, 25, 5, "DATAE").date())
        .add(ReportElement::field(50, 0, 100, 5, "NOME"))
        .add(ReportElement::field(150, 0, 40, 5, "VADEM").amount());
    unit.addFooter(7)
        .add(ReportElement::line(150, 0.5, 190, 0.5))
        .add(ReportElement::field(
                 0, 1, 100, 5,
                 [](const ReportRow& r) { return QVariant("TOTAL DA UNIDADE " + r.text("CODLO")); })
                 .bold())
        .add(ReportElement::sum(150, 1, 40, 5, "VADEM").amount().bold());
    def.addBand(BandKind::Summary, 8)
        .add(ReportElement::text(0, 2, 100, 5, "TOTAL GERAL").bold())
        .add(ReportElement::sum(150, 2, 40, 5, "VADEM").amount().bold());
    return def;
}

// Groups of plain lines 5 mm high under a 10 mm page header on A4 with 10 mm
// margins: 267 mm of body, 53 lines a page.
ReportDefinition lines(bool keepTogether) {
    // 297 − 20 − 10 = 267 mm of body; 267 / 5 = 53.4, so 53 bands of 5 mm fit on a page.
    ReportDefinition def;
    def.addBand(BandKind::PageHeader, 10).add(ReportElement::text(0, 0, 190, 5, "CABEÇALHO"));
    ReportGroup& g = def.addGroup("G");
    g.keepTogether = keepTogether;
    g.addHeader(5).add(
        ReportElement::field(0, 0, 190, 5, [](const ReportRow& r) { return "Grupo " + r.text("G"); }));
    def.addBand(BandKind::Detail, 5).add(ReportElement::field(0, 0, 190, 5, "L"));
    g.addFooter(5).add(
        ReportElement::field(0, 0, 190, 5, [](const ReportRow& r) { return "Fim " + r.text("G"); }));
    return def;
}

// Each group g gets n rows with L set to "g-1" … "g-n", in group order, as grouping on G requires.
QList<QVariantMap> groupRows(const QList<QPair<QString, int>>& groups) {
    QList<QVariantMap> rows;
    for (const auto& [g, n] : groups)
        for (int i = 1; i <= n; ++i)
            rows << QVariantMap{{"G", g}, {"L", QString("%1-%2").arg(g).arg(i)}};
    return rows;
}

// Compares whole lines, so "B-1" does not match "B-10"; returns -1 when the text is on no page.
int pageOf(const ReportDocument& doc, const QString& text) {
    for (int p = 0; p < doc.pages.size(); ++p)
        if (doc.pageText(p).split('\n').contains(text))
            return p;
    return -1;
}

} // namespace

// Three units with 127 rows in all need at least three pages. The PDF must have the same page
// count as the laid-out document, or the text checks below would compare the wrong pages.
TEST(ReportEngine, GroupedReportToPdfCarriesHeadersPageNumbersAndTotals) {
    REQUIRE_TOOL("pdftotext", "poppler-utils");
    const QList<Unit> units{{"02.001", "Gabinete do Prefeito", 45},
                            {"02.002", "Secretaria de Administração", 70},
                            {"02.003", "Secretaria de Saúde", 12}};
    const QList<QVariantMap> rows = commitments(units);
    ListCursor cursor(rows);
    const ReportDocument doc = ReportEngine::layout(byUnit(), cursor);
    ASSERT_TRUE(doc.ok()) << doc.error.toStdString();
    ASSERT_GE(doc.pages.size(), 3);

    QTemporaryDir dir;
    const QString pdf = dir.filePath("empenhos.pdf");
    QString error;
    ASSERT_TRUE(ReportRenderer::writePdf(doc, pdf, &error)) << error.toStdString();
    const QStringList pages = pdfPages(pdf);
    ASSERT_EQ(pages.size(), doc.pages.size()) << "pdftotext missing or PDF unreadable";

    // Every page repeats the page header, its own "Página n de m" with the final count, and the
    // column titles.
    const QString count = QString::number(pages.size());
    for (int p = 0; p < pages.size(); ++p) {
        EXPECT_TRUE(pages[p].contains("RELAÇÃO DE EMPENHOS POR UNIDADE")) << "page " << p + 1;
        EXPECT_TRUE(pages[p].contains(QString("Página %1 de %2").arg(p + 1).arg(count))) << "page " << p + 1;
        EXPECT_TRUE(pages[p].contains("Credor")) << "column titles on page " << p + 1;
    }
    const QString all = pages.join('\n');
    // Every line is there once, in order.
    for (const auto& r : rows)
        EXPECT_EQ(all.count(QRegularExpression("\\b" + r["NOME"].toString() + "\\b")), 1)
            << r["NOME"].toString().toStdString();
    for (const Unit& u : units) {
        const QString line = QString("TOTAL DA UNIDADE %1").arg(u.code);
        // Captures the first non-blank token after each unit's total label and compares it with
        // the test's own sum, formatted the same way.
        const QRegularExpression re(QRegularExpression::escape(line) + "\\s+(\\S+)");
        const auto m = re.match(all);
        ASSERT_TRUE(m.hasMatch()) << line.toStdString();
        EXPECT_EQ(m.captured(1), ReportFormat::formatAmount(total(rows, u.code)));
    }
    const auto grand = QRegularExpression("TOTAL GERAL\\s+(\\S+)").match(all);
    ASSERT_TRUE(grand.hasMatch());
    EXPECT_EQ(grand.captured(1), ReportFormat::formatAmount(total(rows)));
    // Amounts end at the same right edge: right-aligned in one column.
    const QString first = ReportFormat::formatAmount(rows[0]["VADEM"].toDouble());
    const QString big = ReportFormat::formatAmount(rows[40]["VADEM"].toDouble());
    int firstEnd = -1, bigEnd = -1;
    for (const QString& l : pages[0].split('\n')) {
        // The spaces around the name keep "Credor 1" from matching "Credor 10" … "Credor 19". Both
        // lines are searched on the first page's text.
        if (l.contains(" Credor 1 "))
            firstEnd = l.indexOf(first) + first.size();
        if (l.contains(" Credor 41 "))
            bigEnd = l.indexOf(big) + big.size();
    }
    EXPECT_GT(firstEnd, 0);
    EXPECT_EQ(firstEnd, bigEnd);
}

// Page 0 holds A as 5 + 200 + 5 = 210 mm, leaving 57 mm. B needs 5 + 75 + 5 = 85 mm, so a kept B
// goes whole to page 1, directly under the page header.
TEST(ReportEngine, KeptGroupMovesWholeToTheNextPage) {
    // Group A: header, 40 lines, footer = 210 mm, leaves 57 mm; B needs 85 mm.
    const auto rows = groupRows({{"A", 40}, {"B", 15}});
    {
        ListCursor cursor(rows);
        const ReportDocument doc = ReportEngine::layout(lines(true), cursor);
        ASSERT_EQ(doc.pages.size(), 2);
        EXPECT_EQ(pageOf(doc, "Fim A"), 0);
        EXPECT_EQ(pageOf(doc, "Grupo B"), 1);
        EXPECT_EQ(pageOf(doc, "B-1"), 1);
        EXPECT_EQ(pageOf(doc, "Fim B"), 1);
        EXPECT_TRUE(doc.pageText(1).startsWith("CABEÇALHO\nGrupo B\nB-1"));
    }
    {
        // Without keep-together the header of B and its first lines fill the 57 mm left on page 0.
        ListCursor cursor(rows);
        const ReportDocument doc = ReportEngine::layout(lines(false), cursor);
        EXPECT_EQ(pageOf(doc, "Grupo B"), 0) << "without keep-together the group starts at once";
        EXPECT_EQ(pageOf(doc, "Fim B"), 1);
    }
}

// B needs 5 + 400 + 5 = 410 mm, more than the 267 mm of any page, so keeping it is given up. Page
// 0 takes its header and B-1…B-10 (55 mm), page 1 takes B-11…B-63 (53 lines), and page 2 takes
// B-64…B-80 with the footer.
TEST(ReportEngine, KeptGroupLargerThanAPageStartsWhereItIs) {
    const auto rows = groupRows({{"A", 40}, {"B", 80}});
    ListCursor cursor(rows);
    const ReportDocument doc = ReportEngine::layout(lines(true), cursor);
    EXPECT_EQ(pageOf(doc, "Grupo B"), 0);
    EXPECT_EQ(pageOf(doc, "B-80"), 2);
    EXPECT_EQ(doc.pages.size(), 3);
}

// With no page header the body is 277 mm. The outer group needs 5 + 160 + 105 + 55 = 320 mm, so it
// cannot be kept, but each inner group still can.
TEST(ReportEngine, NestedKeptGroupsAndOneThatFits) {
    // Outer groups too large to keep; the inner ones still move whole.
    ReportDefinition def;
    ReportGroup& outer = def.addGroup("O");
    outer.keepTogether = true;
    outer.addHeader(5).add(
        ReportElement::field(0, 0, 190, 5, [](const ReportRow& r) { return "Outer " + r.text("O"); }));
    ReportGroup& inner = def.addGroup("G");
    inner.keepTogether = true;
    inner.addHeader(5).add(
        ReportElement::field(0, 0, 190, 5, [](const ReportRow& r) { return "Grupo " + r.text("G"); }));
    def.addBand(BandKind::Detail, 5).add(ReportElement::field(0, 0, 190, 5, "L"));
    QList<QVariantMap> rows;
    for (const auto& [g, n] : QList<QPair<QString, int>>{{"A", 30}, {"B", 20}, {"C", 10}})
        for (int i = 1; i <= n; ++i)
            rows << QVariantMap{{"O", "X"}, {"G", g}, {"L", QString("%1-%2").arg(g).arg(i)}};
    ListCursor cursor(rows);
    const ReportDocument doc = ReportEngine::layout(def, cursor);
    // 277 mm: Outer + A (155 mm) leaves 117; B (105) fits; C (55) does not.
    EXPECT_EQ(pageOf(doc, "Outer X"), 0);
    EXPECT_EQ(pageOf(doc, "B-20"), 0);
    EXPECT_EQ(pageOf(doc, "Grupo C"), 1);
    EXPECT_EQ(pageOf(doc, "C-1"), 1);
}

// An outer kept group of several pages is placed as it goes; the inner groups
// it holds still move whole to the next page, on every page.
TEST(ReportEngine, InnerKeptGroupsStayWholeAcrossALongOuterGroup) {
    ReportDefinition def = lines(true);
    ReportGroup outer;
    outer.column = "O";
    outer.keepTogether = true;
    def.groups.push_front(outer);
    QList<QVariantMap> rows;
    const QStringList names{"A", "B", "C", "D", "E", "F", "G", "H"};
    for (const QString& g : names)
        for (int i = 1; i <= 17; ++i)
            rows << QVariantMap{{"O", "X"}, {"G", g}, {"L", QString("%1-%2").arg(g).arg(i)}};
    ListCursor cursor(rows);
    // Each inner group takes 5 + 85 + 5 = 95 mm. Two use 190 mm, and the 77 mm left cannot hold a
    // third, so eight groups take four pages with groups i and i+1 together.
    const ReportDocument doc = ReportEngine::layout(def, cursor);
    // 95 mm a group, 267 mm a page: two groups a page.
    EXPECT_EQ(doc.pages.size(), 4);
    for (int i = 0; i < names.size(); ++i) {
        EXPECT_EQ(pageOf(doc, "Grupo " + names[i]), i / 2) << names[i].toStdString();
        EXPECT_EQ(pageOf(doc, "Fim " + names[i]), i / 2) << names[i].toStdString();
    }
}

// Each group starts a new page and its header repeats on continued pages. The title prints once
// after the first page header, and the page footer is skipped on the first page.
TEST(ReportEngine, NewPagePerGroupRepeatedHeadersAndNoOrphanHeader) {
    ReportDefinition def = lines(false);
    def.groups[0].newPage = true;
    def.groups[0].repeatHeader = true;
    def.addBand(BandKind::Title, 5).add(ReportElement::text(0, 0, 190, 5, "TÍTULO"));
    def.addBand(BandKind::PageFooter, 5).add(ReportElement::text(0, 0, 190, 5, "RODAPÉ")).printOnFirstPage =
        false;
    // A (3 lines) fills page 0, B (60 lines) starts page 1 and runs onto page 2, and C starts page
    // 3.
    const auto rows = groupRows({{"A", 3}, {"B", 60}, {"C", 2}});
    ListCursor cursor(rows);
    const ReportDocument doc = ReportEngine::layout(def, cursor);
    ASSERT_EQ(doc.pages.size(), 4);
    EXPECT_TRUE(doc.pageText(0).startsWith("CABEÇALHO\nTÍTULO\nGrupo A\nA-1"));
    EXPECT_FALSE(doc.pageText(0).contains("RODAPÉ"));
    EXPECT_TRUE(doc.pageText(1).endsWith("RODAPÉ"));
    EXPECT_TRUE(doc.pageText(1).startsWith("CABEÇALHO\nGrupo B\nB-1"));
    EXPECT_TRUE(doc.pageText(2).startsWith("CABEÇALHO\nGrupo B\nB-")); // continues under its header
    EXPECT_TRUE(
        doc.pageText(3).startsWith("CABEÇALHO\nGrupo C\nC-1")); // B's header not repeated after it closed
    EXPECT_FALSE(doc.pageText(3).contains("Grupo B"));

    // A header that would be the last band of a page goes with its first line.
    ReportDefinition plain = lines(false);
    const auto tight = groupRows({{"A", 51}, {"B", 2}}); // A ends 5 mm above the bottom
    ListCursor c2(tight);
    const ReportDocument doc2 = ReportEngine::layout(plain, c2);
    EXPECT_EQ(pageOf(doc2, "Fim A"), 0);
    EXPECT_EQ(pageOf(doc2, "Grupo B"), 1);
}

// amount(true) on V leaves the zero of row 112 blank. C is hidden for group 2, so row 211 shows
// only its V.
TEST(ReportEngine, SumsHonourConditionsVisibilityAndShading) {
    ReportDefinition def;
    ReportGroup& g = def.addGroup("G");
    ReportBand& detail = def.addBand(BandKind::Detail, 5);
    detail.shadeAlternate = true;
    detail.add(ReportElement::field(0, 0, 40, 5, "CODE"))
        .add(ReportElement::field(50, 0, 40, 5, "V").amount(true))
        .add(ReportElement::field(100, 0, 40, 5, "C").amount().when([](const ReportRow& r) {
            return r.text("G") != "2";
        }));
    // Totals leave out the two-character codes (synthetic lines).
    g.addFooter(5)
        .add(ReportElement::sum(50, 0, 40, 5, "V").amount().onlyRows([](const ReportRow& r) {
            return r.text("CODE").size() != 2;
        }))
        .add(ReportElement::count(100, 0, 20, 5));
    QList<QVariantMap> rows{{{"G", "1"}, {"CODE", "11"}, {"V", 100.0}, {"C", 1.0}},
                            {{"G", "1"}, {"CODE", "111"}, {"V", 40.0}, {"C", 2.0}},
                            {{"G", "1"}, {"CODE", "112"}, {"V", 0.0}, {"C", 3.0}},
                            {{"G", "2"}, {"CODE", "211"}, {"V", 7.5}, {"C", 4.0}}};
    ListCursor cursor(rows);
    const ReportDocument doc = ReportEngine::layout(def, cursor);
    EXPECT_EQ(doc.pageText(0).split('\n'), QStringList({"11", "100,00", "1,00", "111", "40,00", "2,00", "112",
                                                        "3,00", "40,00", "3", "211", "7,50", "7,50", "1"}));
    // Alternate shading restarts per group: group 1 shades its second row only, and group 2 has a
    // single row.
    int shaded = 0;
    for (const auto& item : doc.pages[0].items)
        if (item.kind == ReportItem::Box && item.fill.isValid())
            ++shaded;
    EXPECT_EQ(shaded, 1) << "the second line of group 1 only (shading restarts per group)";
}

// A memo wrapped in a 60 mm column grows its band beyond the 5 mm given.
TEST(ReportEngine, WrappedTextGrowsItsBand) {
    ReportDefinition def;
    def.addBand(BandKind::Detail, 5)
        .add(ReportElement::text(0, 0, 20, 5, "Solução:"))
        .add(ReportElement::field(20, 0, 60, 5, "SOLUCAO").wrap());
    const QString memo =
        QString("Cadastre o agente político no menu de cadastros e gere os arquivos de novo. ").repeated(4);
    ListCursor cursor({{{"SOLUCAO", memo}}, {{"SOLUCAO", "curta"}}});
    const ReportDocument doc = ReportEngine::layout(def, cursor);
    const auto& items = doc.pages[0].items;
    // Four items: label and memo of the first row, label and "curta" of the second. The second
    // label starts where the memo ends, not 5 mm below the top of the first row.
    ASSERT_EQ(items.size(), 4);
    EXPECT_GT(items[1].mm.height(), 15);
    EXPECT_NEAR(items[2].mm.top(), items[1].mm.bottom(), 0.01) << "the next line starts below the whole memo";
}

TEST(ReportEngine, NoRowsPrintsTheNoDataPageAndAQueryErrorIsReported) {
    ReportDefinition def = byUnit();
    // An empty cursor still produces one page with the page header, the definition's no-data text
    // and "Página 1 de 1", and counts as success.
    ListCursor empty({});
    const ReportDocument doc = ReportEngine::layout(def, empty);
    ASSERT_EQ(doc.pages.size(), 1);
    EXPECT_TRUE(doc.ok());
    EXPECT_TRUE(doc.pageText(0).contains("RELAÇÃO DE EMPENHOS POR UNIDADE"));
    EXPECT_TRUE(doc.pageText(0).contains(def.noDataText));
    EXPECT_TRUE(doc.pageText(0).contains("Página 1 de 1"));

    // A query on a default, unconnected QSqlDatabase cannot run, and the layout must report
    // failure.
    QSqlQuery broken(QSqlDatabase{});
    QueryCursor failing(std::move(broken));
    const ReportDocument failed = ReportEngine::layout(def, failing);
    EXPECT_FALSE(failed.ok());
}

// The child report groups items by K with per-kind sums and a total; it runs once under each
// master row.
TEST(ReportEngine, SubReportRunsBelowItsBandForEachMasterRow) {
    ReportDefinition child;
    ReportGroup& kind = child.addGroup("K");
    kind.addHeader(5).add(
        ReportElement::field(10, 0, 50, 5, [](const ReportRow& r) { return "Tipo " + r.text("K"); }));
    child.addBand(BandKind::Detail, 5).add(ReportElement::field(10, 0, 50, 5, "ITEM"));
    kind.addFooter(5).add(ReportElement::sum(10, 0, 50, 5, "V").amount().alignLeft());
    child.addBand(BandKind::Summary, 5).add(ReportElement::sum(10, 0, 50, 5, "V").amount().alignLeft());

    const QMap<QString, QList<QVariantMap>> items{{"D1",
                                                   {{{"K", "a"}, {"ITEM", "D1-a1"}, {"V", 1.5}},
                                                    {{"K", "a"}, {"ITEM", "D1-a2"}, {"V", 2.0}},
                                                    {{"K", "b"}, {"ITEM", "D1-b1"}, {"V", 10.0}}}},
                                                  {"D3", {{{"K", "c"}, {"ITEM", "D3-c1"}, {"V", 7.0}}}}};
    ReportDefinition def;
    def.addBand(BandKind::Detail, 5)
        .add(ReportElement::field(0, 0, 50, 5, "D"))
        .withSubReport(child, [&items](const ReportRow& master) -> std::unique_ptr<ReportCursor> {
            return std::make_unique<ListCursor>(items.value(master.text("D")));
        });
    // The master summary counts the three master rows, not the child items.
    def.addBand(BandKind::Summary, 5).add(ReportElement::count(0, 0, 50, 5));
    ListCursor masters({{{"D", "D1"}}, {{"D", "D2"}}, {{"D", "D3"}}});
    const ReportDocument doc = ReportEngine::layout(def, masters);
    ASSERT_TRUE(doc.ok());
    // Child totals for D1: kind a 1.5 + 2 = 3,50, kind b 10,00, all 13,50.
    EXPECT_EQ(doc.pageText(0).split('\n'),
              QStringList({"D1", "Tipo a", "D1-a1", "D1-a2", "3,50", "Tipo b", "D1-b1", "10,00", "13,50", //
                           "D2",                                    // no rows: nothing
                           "D3", "Tipo c", "D3-c1", "7,00", "7,00", //
                           "3"}));
}

TEST(ReportEngine, PaperSizeAndOrientationReachThePdf) {
    REQUIRE_TOOL("pdfinfo", "poppler-utils");
    struct Case {
        QPageSize::PageSizeId paper;
        QPageLayout::Orientation orientation;
        const char* size;
    };
    // Page sizes in PostScript points as pdfinfo prints them: A4 595 × 842 and Letter 612 × 792,
    // with width and height swapped in landscape.
    const Case cases[] = {{QPageSize::A4, QPageLayout::Portrait, "595 x 842 pts"},
                          {QPageSize::A4, QPageLayout::Landscape, "842 x 595 pts"},
                          {QPageSize::Letter, QPageLayout::Portrait, "612 x 792 pts"},
                          {QPageSize::Letter, QPageLayout::Landscape, "792 x 612 pts"}};
    QTemporaryDir dir;
    for (const auto& c : cases) {
        ReportDefinition def;
        def.page.paper = c.paper;
        def.page.orientation = c.orientation;
        def.addBand(BandKind::Detail, 5).add(ReportElement::field(0, 0, 50, 5, "X"));
        ListCursor rows({{{"X", "linha"}}});
        // The same file name is reused, so each case overwrites the previous PDF before pdfinfo
        // reads it.
        const QString pdf = dir.filePath("p.pdf");
        ASSERT_TRUE(ReportRenderer::writePdf(ReportEngine::layout(def, rows), pdf));
        QProcess info;
        info.start("pdfinfo", {pdf});
        ASSERT_TRUE(info.waitForFinished(60000));
        EXPECT_TRUE(info.readAllStandardOutput().contains(c.size)) << c.size;
    }
}

// A text wider than its place is printed smaller, and below the smallest
// readable size ends with "…": no character is cut off unmarked.
TEST(ReportEngine, ATextTooWideShrinksThenEndsWithAnEllipsis) {
    ReportDefinition def;
    def.addBand(BandKind::Detail, 5).add(ReportElement::field(0, 0, 40, 5, "NOME").size(8));
    struct Case {
        const char* name;
        bool shrinks, elided;
    };
    // The three names fit at 8 pt, fit only when shrunk, and do not fit even at the smallest size.
    // One row each gives one item per row, in order.
    const QList<Case> cases{{"IPTU", false, false},
                            {"IMPOSTO PREDIAL E TERRITORIAL", true, false},
                            {"IMPOSTO SOBRE A PROPRIEDADE PREDIAL E TERRITORIAL URBANA", true, true}};
    QList<QVariantMap> rows;
    for (const Case& c : cases)
        rows << QVariantMap{{"NOME", c.name}};
    ListCursor cursor(rows);
    const ReportDocument doc = ReportEngine::layout(def, cursor);
    ASSERT_EQ(doc.pages.size(), 1);
    const QList<ReportItem>& items = doc.pages[0].items;
    ASSERT_EQ(items.size(), cases.size());
    for (int i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(items[i].pointSize < 8, cases[i].shrinks);
        EXPECT_GE(items[i].pointSize, ReportText::MinimumPointSize);
        EXPECT_EQ(items[i].text.endsWith(QChar(0x2026)), cases[i].elided) << items[i].text.toStdString();
        if (!cases[i].elided) {
            EXPECT_EQ(items[i].text, cases[i].name);
        }
    }
}

// A PDF that cannot be finished (the disk fills up half-way, here a file
// size limit) leaves the previous file as it was and no unfinished copy.
TEST(ReportEngine, AnUnfinishedPdfLeavesThePreviousFileAndNoCopy) {
    // 400 rows make a PDF of many pages; the test needs it to outgrow the 16 KiB limit set below.
    const QList<QVariantMap> rows = commitments({{"02.001", "Gabinete do Prefeito", 400}});
    ListCursor cursor(rows);
    const ReportDocument doc = ReportEngine::layout(byUnit(), cursor);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("empenhos.pdf");
    {
        QFile old(pdf);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("anterior");
    }
    struct rlimit before {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    struct rlimit small = before;
    small.rlim_cur = 16 * 1024;
    // Exceeding RLIMIT_FSIZE sends SIGXFSZ, which by default ends the process. Ignoring it makes
    // the write fail with an error instead.
    auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    QString error;
    const bool written = ReportRenderer::writePdf(doc, pdf, &error);
    // The limit and the handler are restored before any assertion, so a failing check cannot leave
    // later writes limited.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_FALSE(error.isEmpty());
    QFile old(pdf);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "anterior");
    // Only the target file is in the directory, so no partly written copy is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"empenhos.pdf"});

    // Complete, it replaces the old file.
    ASSERT_TRUE(ReportRenderer::writePdf(doc, pdf, &error)) << error.toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"empenhos.pdf"});
    // Closed and reopened so the file is read from the start of its new content.
    old.close();
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.read(5), "%PDF-");
}

// The page header sees the first row of its page and the page footer the last. With a 10 mm header
// and a 5 mm footer, 262 mm of body hold 52 lines, so page 2 starts at row 53.
TEST(ReportEngine, PageBandsSeeTheirPagesRowsAndOnlyStaticTextsAreNumbered) {
    ReportDefinition def;
    def.addBand(BandKind::PageHeader, 10)
        .add(ReportElement::field(0, 0, 90, 5, [](const ReportRow& r) { return "de " + r.text("L"); }))
        .add(ReportElement::text(100, 0, 90, 5, "{page}/{pages}"));
    def.addBand(BandKind::Detail, 5).add(ReportElement::field(0, 0, 190, 5, "L"));
    def.addBand(BandKind::PageFooter, 5).add(ReportElement::field(0, 0, 90, 5, [](const ReportRow& r) {
        return "até " + r.text("L");
    }));
    QList<QVariantMap> rows;
    for (int i = 1; i <= 60; ++i)
        rows << QVariantMap{{"L", i == 2 ? QString("{page} é texto") : QString::number(i)}};
    ListCursor cursor(rows);
    const ReportDocument doc = ReportEngine::layout(def, cursor);
    ASSERT_EQ(doc.pages.size(), 2);
    const QStringList first = doc.pageText(0).split('\n');
    EXPECT_EQ(first.mid(0, 2), QStringList({"de 1", "1/2"}));
    EXPECT_TRUE(first.contains("{page} é texto"));
    EXPECT_EQ(first.last(), "até 52");
    EXPECT_EQ(doc.pageText(1).split('\n').mid(0, 2), QStringList({"de 53", "2/2"}));
}
