#pragma once
// What a report is made of, apart from its rows: the page, the bands and the
// groups. Positions and sizes are in millimetres, from the band's top-left
// corner inside the page margins; font sizes in points.
//
//   ReportDefinition def;
//   def.page.paper = QPageSize::Letter; // A4 unless told; orientation, marginsMm alike
//   def.addBand(BandKind::PageHeader, 12)
//       .add(ReportElement::text(0, 0, 190, 6, "RELAÇÃO DE EMPENHOS").alignCenter().bold().size(11))
//       .add(ReportElement::text(150, 6, 40, 5, ReportElement::PageOfPages).alignRight());
//   ReportGroup& unit = def.addGroup("CODLO");
//   unit.keepTogether = true;
//   unit.addHeader(6).add(ReportElement::field(0, 0, 60, 5, "CODLO").bold());
//   def.addBand(BandKind::Detail, 5).add(ReportElement::field(150, 0, 40, 5, "VADEM").amount().alignRight());
//   unit.addFooter(6).add(ReportElement::sum(150, 0, 40, 5, "VADEM").amount().alignRight());
//
// Bands and groups are held so that the references returned by add...() stay
// valid while more are added.

#include <QColor>
#include <QHash>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QVariant>
#include <deque>
#include <functional>
#include <memory>

class ReportCursor;
class ReportDefinition;
struct ReportSubReport;

// The values of one row as expressions and conditions see them.
class ReportRow {
public:
    ReportRow() = default;
    static ReportRow snapshot(const ReportCursor& cursor);
    QVariant value(const QString& column) const;
    QString text(const QString& column) const { return value(column).toString(); }
    double number(const QString& column) const { return value(column).toDouble(); }
    bool isEmpty() const { return m_values.isEmpty(); }

private:
    QHash<QString, QVariant> m_values; // upper-case column name -> value
};

using RowExpression = std::function<QVariant(const ReportRow&)>;
using RowCondition = std::function<bool(const ReportRow&)>;

enum class ElementKind { Text, Field, Sum, Count, Line, Box };
enum class ValueFormat { Plain, Amount, Date, Pattern };

struct ReportElement {
    // Tokens a text may hold, replaced once the pages are counted.
    static inline const QString PageToken = QStringLiteral("{page}");
    static inline const QString PagesToken = QStringLiteral("{pages}");
    static inline const QString PageOfPages = QStringLiteral("Página {page} de {pages}");

    ElementKind kind = ElementKind::Text;
    QRectF mm;                // inside the band; a line goes from topLeft to bottomRight
    QString caption;          // Text: the text itself ("\n" breaks the line)
    QString column;           // Field, Sum: the column read...
    RowExpression expression; // ...or the value computed from the row
    ValueFormat format = ValueFormat::Plain;
    QString pattern; // ValueFormat::Pattern, see ReportFormat::formatNumber
    bool blankWhenZero = false;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    double pointSize = 8;
    bool isBold = false;
    bool isItalic = false;
    bool wraps = false;     // word wrap; the band grows to the text's height
    double penMm = 0.2;     // Line, Box
    QColor fill;            // Box: filled when valid
    RowCondition visibleIf; // printed only for rows where it holds
    RowCondition countsIf;  // Sum, Count: only rows where it holds are added
    int cell = -1;          // spreadsheet column that takes the printed text (-1: none)

    static ReportElement text(double x, double y, double w, double h, const QString& text);
    static ReportElement field(double x, double y, double w, double h, const QString& column);
    static ReportElement field(double x, double y, double w, double h, RowExpression expression);
    // Sum of a column (or expression) over the group whose footer holds it,
    // or over the whole report anywhere else.
    static ReportElement sum(double x, double y, double w, double h, const QString& column);
    static ReportElement sum(double x, double y, double w, double h, RowExpression expression);
    static ReportElement count(double x, double y, double w, double h);
    static ReportElement line(double x1, double y1, double x2, double y2, double penMm = 0.2);
    static ReportElement box(double x, double y, double w, double h, double penMm = 0.2);

    ReportElement& alignLeft();
    ReportElement& alignCenter();
    ReportElement& alignRight();
    ReportElement& bold(bool on = true);
    ReportElement& italic(bool on = true);
    ReportElement& size(double points);
    ReportElement& wrap(bool on = true);
    // "#,0.00;-#,0.00", the amounts of every statement; aligns right (call an align after to change).
    ReportElement& amount(bool blankZero = false);
    ReportElement& date();
    ReportElement& number(const QString& picture, bool blankZero = false);
    ReportElement& blankZero(bool on = true);
    ReportElement& filled(const QColor& color);
    ReportElement& when(RowCondition condition);
    ReportElement& onlyRows(RowCondition condition);
    ReportElement& inCell(int column);
};

// Page bands (header, title, column titles) see the row of the first band
// placed on the page, the page footer the row of the last one.
enum class BandKind {
    PageHeader,   // top of every page
    Title,        // once, on the first page below the page header
    ColumnTitles, // every page below the page header (and the title)
    GroupHeader,
    Detail, // once per row
    GroupFooter,
    Summary,   // once after the last row (totals, signature block); kept together
    PageFooter // bottom of every page
};

struct ReportBand {
    BandKind kind = BandKind::Detail;
    double heightMm = 5;
    QList<ReportElement> elements;
    bool printOnFirstPage = true; // PageHeader, ColumnTitles, PageFooter
    bool shadeAlternate = false;  // Detail: every other row on a shaded background
    QColor shade = QColor(228, 228, 228);
    RowCondition visibleIf;                           // the band prints only for rows where it holds
    std::shared_ptr<const ReportSubReport> subReport; // printed below the band, see ReportSubReport

    ReportBand& add(const ReportElement& element) {
        elements.append(element);
        return *this;
    }
    // `rows` gives the sub-report's rows for the row the band prints.
    ReportBand& withSubReport(const ReportDefinition& definition,
                              std::function<std::unique_ptr<ReportCursor>(const ReportRow& master)> rows);
};

struct ReportGroup {
    QString column;    // rows with the same value form one group...
    RowExpression key; // ...or the same computed key
    bool keepTogether =
        false;            // moved whole to the next page when it does not fit (unless larger than a page)
    bool newPage = false; // every group starts on a page of its own
    bool repeatHeader = false; // headers printed again on the pages the group continues on
    std::deque<ReportBand> headers;
    std::deque<ReportBand> footers;

    ReportBand& addHeader(double heightMm);
    ReportBand& addFooter(double heightMm);
    QVariant keyOf(const ReportRow& row) const;
};

struct ReportPageSetup {
    QPageSize::PageSizeId paper = QPageSize::A4; // or QPageSize::Letter
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF marginsMm{10, 10, 10, 10};

    QSizeF paperMm() const;
    QPageLayout pageLayout() const; // with no margins: the report keeps its own
    double bodyWidthMm() const { return paperMm().width() - marginsMm.left() - marginsMm.right(); }
};

class ReportDefinition {
public:
    QString title; // document title (PDF properties, preview window)
    ReportPageSetup page;
    QString noDataText = QStringLiteral("Nenhum registro encontrado para este relatório.");
    std::deque<ReportBand> bands;   // every band but the groups', in printing order per kind
    std::deque<ReportGroup> groups; // outermost first

    ReportBand& addBand(BandKind kind, double heightMm);
    ReportGroup& addGroup(const QString& column);
    ReportGroup& addGroup(RowExpression key);
    QList<const ReportBand*> bandsOf(BandKind kind) const;
};

// A report printed inside another: each time the band that holds it prints,
// the sub-report's groups, detail and summary bands run right below it, full
// width, over the same pages (under the main report's page header and footer;
// the sub-report's own page bands, title and page setup are not used). Its
// sums are its own. With no rows it prints nothing.
struct ReportSubReport {
    ReportDefinition definition;
    std::function<std::unique_ptr<ReportCursor>(const ReportRow& master)> rows;
};
