/*
 * Builds a report definition from a CheckReport and lays it out. The page header holds headerLines
 * and titleLines with the page count, and the column-titles and detail bands place each column by
 * scaling its width to the page body. An optional footer band goes at the foot.
 * checkReportDocument feeds the report's row maps through a ListCursor and hands both to
 * ReportEngine.
 */
#include "export/preflight/CheckReportLayout.h"

#include "report/ReportCursor.h"
#include "report/ReportEngine.h"

ReportDefinition checkReportDefinition(const CheckReport& report) {
    ReportDefinition def;
    def.title = report.titleLines.value(0);
    const double width = def.page.bodyWidthMm();

    // Header: "Exercício: 2011" on the left, the client record centred, the
    // title lines below it and the page number on the right.
    const double headerHeight = 6 + 5 * (report.headerLines.size() - 1) + 6 * report.titleLines.size() + 4;
    // Example: 4 header lines and 2 title lines give 6 + 15 + 12 + 4 = 37. That leaves room below
    // the last title for the rule drawn at 36.
    ReportBand& header = def.addBand(BandKind::PageHeader, headerHeight);
    double y = 0;
    header.add(ReportElement::text(0, y, 60, 5, report.headerLines.value(0)).size(8))
        .add(ReportElement::text(width - 50, y, 50, 5, ReportElement::PageOfPages).alignRight());
    for (int i = 1; i < report.headerLines.size(); ++i, y += 5)
        header.add(ReportElement::text(0, y, width, 5, report.headerLines[i])
                       .alignCenter()
                       .bold(i == 1)
                       .size(i == 1 ? 11 : 8));
    // This adds a 1-unit gap between the client lines and the titles.
    y += 1;
    for (const QString& line : report.titleLines) {
        header.add(ReportElement::text(0, y, width, 6, line).alignCenter().bold().size(10));
        y += 6;
    }
    header.add(ReportElement::line(0, headerHeight - 1, width, headerHeight - 1, 0.3));

    int totalWidth = 0;
    for (const auto& c : report.columns)
        totalWidth += c.width;
    // Column widths are proportions. With widths 10+10+12+36+8+15 = 91, a width-36 column gets
    // 36/91 of the body. A total of 0 keeps scale 1.
    const double scale = totalWidth > 0 ? width / totalWidth : 1;

    ReportBand& titles = def.addBand(BandKind::ColumnTitles, 7);
    ReportBand& detail = def.addBand(BandKind::Detail, 5);
    detail.shadeAlternate = report.shadeAlternateRows;
    double x = 0;
    for (const auto& c : report.columns) {
        // Titles and fields are drawn 1 unit narrower than their slot, leaving a gap before the
        // next column.
        const double w = c.width * scale;
        ReportElement title = ReportElement::text(x, 0, w - 1, 6, c.caption).bold();
        ReportElement field = ReportElement::field(x, 0, w - 1, 5, c.field);
        switch (c.format) {
        case CheckReportColumn::Format::Date:
            field.date();
            break;
        case CheckReportColumn::Format::Money:
            field.amount();
            break;
        case CheckReportColumn::Format::Text:
            break;
        }
        // Right alignment applies to both the caption and the value, so they line up.
        if (c.alignment & Qt::AlignRight) {
            title.alignRight();
            field.alignRight();
        }
        titles.add(title);
        detail.add(field);
        x += w;
    }
    // A thin rule goes under the column titles, below their 6-unit-high text.
    titles.add(ReportElement::line(0, 6.5, width, 6.5));

    // The footer band exists only when there is footer text, so an empty footer takes no page
    // space.
    if (!report.footer.isEmpty())
        def.addBand(BandKind::PageFooter, 6)
            .add(ReportElement::line(0, 1, width, 1))
            .add(ReportElement::text(0, 1.5, width, 4, report.footer).size(7).italic());
    return def;
}

ReportDocument checkReportDocument(const CheckReport& report) {
    QStringList columns;
    for (const auto& c : report.columns)
        columns << c.field;
    // The cursor gets the columns' field names in column order, over the same row maps the text
    // view uses.
    ListCursor rows(report.rows, columns);
    return ReportEngine::layout(checkReportDefinition(report), rows);
}
