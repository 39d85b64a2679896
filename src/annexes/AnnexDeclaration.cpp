/*
 * Turns an AnnexDeclaration into a report definition and its row source. buildAnnex reads the rows
 * first, either computed or from the declared statement, and stops on an error. It then adds the
 * page header, title bands, column titles, page lines, group headers and footers, the detail line,
 * the summary bands and the signatures, in that order. Builder places each band's declared items,
 * turning column indexes into positions and spreadsheet cells, and the detail line gets one
 * element per value of each column. The shorthands at the end fill declaration structs, mostly
 * with zero-sized rectangles that buildAnnex replaces with column places.
 */
#include "annexes/AnnexDeclaration.h"

#include "annexes/AnnexColumns.h"
#include "annexes/AnnexQuery.h"

#include <QSqlQuery>

namespace {

// A detail value left at this size takes the detail line's size when the line sets one.
constexpr double kDefaultPointSize = 8;

// Columns are copied in declaration order, so index i means the same column in both lists.
AnnexColumns columnsOf(const AnnexDeclaration& d) {
    AnnexColumns cols;
    for (const AnnexColumnDecl& c : d.columns)
        cols.add(c.heading, c.title, c.x, c.width, c.alignment);
    return cols;
}

// `e` moved into column `i`: its place and horizontal alignment are the
// column's, its cell the column's.
ReportElement inColumn(ReportElement e, const AnnexColumnDecl& c, int i, double y, double height) {
    // Only the horizontal alignment comes from the column: a value declared AlignVCenter in a
    // right-aligned column ends up AlignRight | AlignVCenter.
    e.mm = QRectF(c.x, y, c.width, height);
    e.alignment = (c.alignment & Qt::AlignHorizontal_Mask) | (e.alignment & Qt::AlignVertical_Mask);
    return e.inCell(i);
}

class Builder {
public:
    Builder(const AnnexDeclaration& d, const AnnexData& data, double width)
        : m_d(d), m_data(data), m_width(width) {}

    void addItems(ReportBand& band, const AnnexBand& decl) const {
        for (const AnnexItem& item : decl.items)
            addItem(band, item);
        // Every element except lines and boxes is renumbered 0, 1, 2 in the order added,
        // overriding the cells addItem set: a caption, a rule and a value get cells 0, -1 and 1.
        if (decl.cellsInPrintOrder) {
            int cell = 0;
            for (ReportElement& e : band.elements)
                e.cell = e.kind == ElementKind::Line || e.kind == ElementKind::Box ? -1 : cell++;
        }
    }

    void fill(ReportBand& band, const AnnexBand& decl, const AnnexColumns& cols) const {
        band.visibleIf = decl.visibleIf;
        addItems(band, decl);
        // The titles go in after the items; the band was created with the titles' height already
        // added by heightOf.
        if (decl.titlesAt >= 0)
            cols.addTitlesTo(band, m_width, decl.titlesAt, decl.titlesSize);
    }

    double heightOf(const AnnexBand& decl, const AnnexColumns& cols) const {
        // A 7 mm band with titles inside is 7 mm plus the titles' height.
        return decl.height + (decl.titlesAt >= 0 ? cols.titlesHeight() : 0);
    }

private:
    void addItem(ReportBand& band, const AnnexItem& item) const {
        ReportElement e = item.element;
        // A name missing from the values gives an invalid QVariant, so a text prints empty and a
        // field's expression returns that invalid value.
        if (!item.fixed.isEmpty()) {
            const QVariant value = m_data.values.value(item.fixed);
            if (e.kind == ElementKind::Text)
                e.caption = value.toString();
            else
                e.expression = [value](const ReportRow&) { return value; };
        }
        switch (item.place) {
        case AnnexItem::Place::Own:
            break;
        case AnnexItem::Place::Rule: {
            // A negative first starts the rule at the left margin, otherwise at that column's x;
            // the rule always reaches the body width and keeps the element's y.
            const double x = item.first >= 0 ? m_d.columns.at(item.first).x : 0;
            e = ReportElement::line(x, item.element.mm.y(), m_width, item.element.mm.y());
            break;
        }
        case AnnexItem::Place::Totals:
            // One sum per value of every totalled column, each in its column's place and cell at
            // the style's y and height; the style element itself is not added, and the return also
            // skips the cell override below.
            for (int i = 0; i < m_d.columns.size(); ++i) {
                const AnnexColumnDecl& c = m_d.columns[i];
                if (c.total == AnnexTotal::None)
                    continue;
                for (const ReportElement& v : c.values) {
                    // A value read from a row column sums that column; a computed value sums its
                    // expression.
                    ReportElement sum = v.column.isEmpty() ? ReportElement::sum(0, 0, 0, 0, v.expression)
                                                           : ReportElement::sum(0, 0, 0, 0, v.column);
                    sum = inColumn(sum, c, i, e.mm.y(), e.mm.height());
                    // SumOrBlank passes true to amount, Sum passes false.
                    sum.amount(c.total == AnnexTotal::SumOrBlank).bold(e.isBold).size(e.pointSize);
                    // Each sum takes its value's visibility condition, and its countsIf from the
                    // style element.
                    sum.visibleIf = v.visibleIf;
                    sum.countsIf = e.countsIf;
                    band.add(sum);
                }
            }
            return;
        case AnnexItem::Place::Columns: {
            const AnnexColumnDecl& first = m_d.columns.at(item.first);
            const AnnexColumnDecl& last = m_d.columns.at(item.last);
            // A text spans from first's left edge to last's right edge: first at x 10, last at x
            // 40 and 20 wide gives width 50, and the text keeps its own alignment. A field or sum
            // takes only column first's place and alignment.
            if (e.kind == ElementKind::Text) {
                e.mm = QRectF(first.x, e.mm.y(), last.x + last.width - first.x, e.mm.height());
                e.cell = item.first;
            } else {
                e = inColumn(e, first, item.first, e.mm.y(), e.mm.height());
            }
            break;
        }
        }
        // -2 keeps the cell chosen above (column first for Columns items, the element's own
        // otherwise); any other value, -1 included, replaces it.
        if (item.cell != -2)
            e.cell = item.cell;
        band.add(e);
    }

    const AnnexDeclaration& m_d;
    const AnnexData& m_data;
    double m_width;
};

AnnexData readRows(const AnnexDeclaration& d, const AnnexRequest& request) {
    // A compute function wins over the statement; its AnnexData is returned as it is, error
    // included.
    if (d.compute)
        return d.compute(request);
    const AnnexStatement statement = d.statement(request);
    QSqlQuery q(request.db);
    QString error;
    // On failure the query's error text becomes the data's error and no rows are set.
    if (!runAnnexQuery(q, statement.sql, statement.values, &error))
        return AnnexData::failed(error);
    AnnexData data;
    // The executed query moves into the cursor the report reads from.
    data.rows = std::make_unique<QueryCursor>(std::move(q));
    return data;
}

} // namespace

AnnexReport buildAnnex(const AnnexDeclaration& d, const AnnexRequest& request) {
    AnnexData data = readRows(d, request);
    // A read failure stops before any layout, so the report carries only the error.
    if (!data.error.isEmpty())
        return AnnexReport::failed(data.error);

    AnnexReport report;
    ReportDefinition& def = report.definition;
    def.page = d.page;
    // With linkLine false there is no line; otherwise the data's own link, when set, wins over the
    // selection's.
    const QString link = !d.linkLine ? QString() : data.link ? *data.link : request.selection.linkLine();
    // A declared header function wins over the header the data brings; with neither, the extra is
    // empty.
    const AnnexHeaderExtra extra = d.header ? d.header(request) : data.header.value_or(AnnexHeaderExtra{});
    addAnnexHeader(def, request, d.name, d.title, link, extra);

    const double width = def.page.bodyWidthMm();
    const AnnexColumns cols = columnsOf(d);
    const Builder build(d, data, width);
    for (const AnnexBand& b : d.titleBands)
        build.fill(def.addBand(BandKind::Title, build.heightOf(b, cols)), b, cols);
    if (d.titlesBand)
        cols.addTitles(def);
    for (const AnnexBand& b : d.pageLines)
        build.fill(def.addBand(BandKind::ColumnTitles, build.heightOf(b, cols)), b, cols);

    for (const AnnexGroupDecl& g : d.groups) {
        // Groups are added in declaration order, outermost first.
        ReportGroup& group = def.addGroup(g.column);
        group.keepTogether = g.keepTogether;
        group.newPage = g.newPage;
        for (const AnnexBand& b : g.headers)
            build.fill(group.addHeader(build.heightOf(b, cols)), b, cols);
        for (const AnnexBand& b : g.footers)
            build.fill(group.addFooter(build.heightOf(b, cols)), b, cols);
    }

    ReportBand& line = def.addBand(BandKind::Detail, d.detail.height);
    line.shadeAlternate = d.detail.shade;
    if (d.detail.visibleIf)
        line.visibleIf = d.detail.visibleIf;
    for (int i = 0; i < d.columns.size(); ++i)
        for (ReportElement v : d.columns[i].values) {
            // Only values left at the 8-point default take the detail size; a value declared at
            // another size keeps it.
            if (d.detail.size > 0 && v.pointSize == kDefaultPointSize)
                v.pointSize = d.detail.size;
            // A value with no height of its own gets the line's height.
            const double height = v.mm.height() > 0 ? v.mm.height() : d.detail.height;
            // The cell is always the column's index, even when a width of its own narrows the
            // place: a column at x 100 and a value at x 5, 20 wide, prints at x 105, 20 wide.
            ReportElement e = inColumn(v, d.columns[i], i, v.mm.y(), height);
            // A value with a width of its own takes part of the column, from its x on.
            if (v.mm.width() > 0)
                e.mm = QRectF(d.columns[i].x + v.mm.x(), v.mm.y(), v.mm.width(), height);
            // alignTop keeps the horizontal alignment and makes the vertical one top.
            if (d.detail.alignTop)
                e.alignment = (e.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
            line.add(e);
        }

    for (const AnnexBand& b : d.summary)
        build.fill(def.addBand(BandKind::Summary, build.heightOf(b, cols)), b, cols);
    // The signatures are added after the declared summary bands.
    addAnnexSignatures(def, request.client, d.signer);

    // The spreadsheet titles come from the same columns as the printed titles.
    report.csvTitles = cols.csvTitles();
    report.rows = std::move(data.rows);
    return report;
}

AnnexColumnDecl annexColumn(const QString& title, double x, double width, Qt::Alignment alignment,
                            QList<ReportElement> values, AnnexTotal total, const QString& heading) {
    // No alignment given: the text reads from the left.
    return {heading, title, x, width, alignment ? alignment : Qt::AlignLeft, std::move(values), total};
}

ReportElement annexValue(const QString& column) {
    // The zero rectangle is replaced by buildAnnex with the column's place and the line's height.
    return ReportElement::field(0, 0, 0, 0, column);
}

ReportElement annexValue(RowExpression expression) {
    return ReportElement::field(0, 0, 0, 0, std::move(expression));
}

AnnexItem annexCaption(const QString& text, int first, int last, double y, double height) {
    return {AnnexItem::Place::Columns, first, last, ReportElement::text(0, y, 0, height, text).bold()};
}

AnnexItem annexField(ReportElement element, int i, double y, double height) {
    element.mm = QRectF(0, y, 0, height);
    return {AnnexItem::Place::Columns, i, i, std::move(element)};
}

AnnexItem annexFixed(const QString& name, ReportElement style, int first, int last, double y, double height) {
    style.mm = QRectF(0, y, 0, height);
    return {AnnexItem::Place::Columns, first, last, std::move(style), name};
}

AnnexItem annexRule(double y, int fromColumn) {
    // Only the y is used; buildAnnex sets the rule's x range from fromColumn and the body width.
    return {AnnexItem::Place::Rule, fromColumn, fromColumn, ReportElement::line(0, y, 0, y)};
}

AnnexItem annexTotals(ReportElement style, double y, double height) {
    style.mm = QRectF(0, y, 0, height);
    // first and last stay 0; Totals places each sum in its own column, and the style gives y,
    // height, weight, size and countsIf.
    return {AnnexItem::Place::Totals, 0, 0, std::move(style)};
}

AnnexBand annexTotalLine(const QString& caption, int first, int last, const AnnexLineStyle& s) {
    // With the default style: a 7 mm band, a rule at 0.5 mm from the margin, and the caption and
    // the bold sums at y 1.5, 4.5 high.
    AnnexItem title = annexCaption(caption, first, last, s.y, s.textHeight);
    title.element.size(s.captionSize);
    return {
        s.height,
        {annexRule(0.5), title, annexTotals(ReportElement().bold().size(s.valueSize), s.y, s.textHeight)}};
}
