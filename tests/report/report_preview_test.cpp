// The preview window: navigation, zoom, saving to PDF through the dialogs.
#include "ScriptedDialogs.h"
#include "TestTools.h"
#include "report/ReportEngine.h"
#include "report/ui/ReportPreview.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Builds a report with a centred bold title and a page-of-pages line in the page header, then a
// shaded detail band of 140 rows. The tests below rely on this laying out to exactly three pages.
ReportDocument threePages() {
    ReportDefinition def;
    def.title = "Relação de teste";
    def.addBand(BandKind::PageHeader, 12)
        .add(ReportElement::text(0, 0, 190, 6, "RELAÇÃO DE TESTE").alignCenter().bold().size(11))
        .add(ReportElement::text(120, 6, 70, 5, ReportElement::PageOfPages).alignRight());
    ReportBand& detail = def.addBand(BandKind::Detail, 5);
    detail.shadeAlternate = true;
    detail.add(ReportElement::field(0, 0, 30, 5, "N")).add(ReportElement::field(150, 0, 40, 5, "V").amount());
    QList<QVariantMap> rows;
    for (int i = 1; i <= 140; ++i)
        rows << QVariantMap{{"N", i}, {"V", i * 1234.5}};
    ListCursor cursor(rows);
    return ReportEngine::layout(def, cursor);
}
} // namespace

TEST(ReportPreview, NavigatesZoomsAndFitsThePage) {
    ReportPreview window(threePages());
    window.resize(1200, 900);
    window.show();
    ASSERT_EQ(window.pageCount(), 3);
    EXPECT_EQ(window.currentPage(), 0);
    // Out-of-range page numbers are clamped: 5 lands on the last page (2) and -1 on the first (0).
    window.goToPage(5);
    EXPECT_EQ(window.currentPage(), 2);
    window.goToPage(-1);
    EXPECT_EQ(window.currentPage(), 0);

    EXPECT_DOUBLE_EQ(window.zoom(), 1.0);
    // The expected values require a zoom step of 0.25: 1.0 → 1.25 → 1.0 → 0.75.
    window.zoomIn();
    EXPECT_DOUBLE_EQ(window.zoom(), 1.25);
    window.zoomOut();
    window.zoomOut();
    EXPECT_DOUBLE_EQ(window.zoom(), 0.75);

    window.setFit(ReportZoom::PageWidth);
    auto* scroll = window.findChild<QScrollArea*>();
    ASSERT_TRUE(scroll);
    // Fitting to page width makes the page widget no wider than the viewport and at most 40 pixels
    // narrower.
    const int pageWidth = scroll->widget()->width();
    EXPECT_LE(pageWidth, scroll->viewport()->width());
    EXPECT_GE(pageWidth, scroll->viewport()->width() - 40);

    window.setFit(ReportZoom::WholePage);
    EXPECT_LE(scroll->widget()->height(), scroll->viewport()->height());

    // A look at the window when asked for (REPORT_PREVIEW_SHOT=file.png).
    if (const QString shot = qEnvironmentVariable("REPORT_PREVIEW_SHOT"); !shot.isEmpty()) {
        window.setFit(ReportZoom::PageWidth);
        window.grab().save(shot);
    }
}

TEST(ReportPreview, SavesThePdfWhereTheUserChose) {
    QTemporaryDir dir;
    ScriptedDialogs d;
    ScopedDialogs scope(d);
    ReportPreview window(threePages());

    // The scripted picker answers with a name that has no extension; the PDF is expected under
    // that name plus ".pdf".
    d.filePicks << dir.filePath("relacao");
    EXPECT_TRUE(window.savePdf());
    QFile pdf(dir.filePath("relacao.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << "the extension is added";
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    // The user is told where the file went.
    ASSERT_EQ(d.shown.size(), 1);
    EXPECT_EQ(d.last().text, "Relatório salvo em:\r" + QDir::toNativeSeparators(dir.filePath("relacao.pdf")));

    // With no pick queued, the picker counts as cancelled: savePdf returns false and shows no
    // further message.
    EXPECT_FALSE(window.savePdf()) << "cancelled";
    EXPECT_EQ(d.shown.size(), 1);

    // A folder that does not exist makes the write fail, and an error message with the error icon
    // follows.
    d.filePicks << dir.filePath("no/such/folder/relacao.pdf");
    EXPECT_FALSE(window.savePdf());
    ASSERT_EQ(d.shown.size(), 2);
    EXPECT_TRUE(d.last().text.startsWith("Não foi possível gravar o arquivo"));
    EXPECT_EQ(d.last().icon, MsgIcon::Error);
}

TEST(ReportPreview, PrintsTheChosenPagesOnTheReportsPaper) {
    REQUIRE_TOOL("pdftotext", "poppler-utils");
    QTemporaryDir dir;
    const ReportDocument doc = threePages();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("impresso.pdf"));
    // preparePrinter is called before printPages. Pages 1 to 2 are zero-based, which is why the
    // printed text reads "Página 2 de 3" and "Página 3 de 3".
    ReportPreview::preparePrinter(printer, doc);
    ASSERT_TRUE(ReportPreview::printPages(printer, doc, 1, 2));
    // pdftotext separates pages with form feeds.
    const QStringList pages = pdfText(dir.filePath("impresso.pdf")).split('\f', Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains("Página 2 de 3"));
    EXPECT_TRUE(pages[1].contains("Página 3 de 3"));
    // Drawn from the paper's edge, not inside the printer's margins: the
    // title's top is 10 mm (28 pt) down, plus the line's half-leading.
    const auto word = QRegularExpression("yMin=\"([0-9.]+)\"[^>]*>RELAÇÃO<")
                          .match(pdfText(dir.filePath("impresso.pdf"), {"-bbox", "-f", "1", "-l", "1"}));
    ASSERT_TRUE(word.hasMatch());
    // 10 mm is about 28.3 pt, so the title's top must fall between 27 and 36 pt, leaving room for
    // the half-leading.
    EXPECT_GT(word.captured(1).toDouble(), 27.0);
    EXPECT_LT(word.captured(1).toDouble(), 36.0);
}
