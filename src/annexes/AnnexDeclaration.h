#pragma once
// An annex declared as data: its page, name and title, who signs it, where its
// rows come from, its printed columns (titles, place, the value each line
// prints there, how it totals) and its groups and total lines. buildAnnex()
// makes the report and its spreadsheet from the declaration, so a column's
// title, its value and its total are written once, side by side.
//
//   static const AnnexDeclaration d{
//       .name = "ANEXO IX", .title = "RELAÇÃO DE PAGAMENTOS REALIZADOS", .statement = payments,
//       .columns = {annexColumn("Valor Pago", 37, 26, Qt::AlignRight, {annexValue("VAPAG").amount()},
//                               AnnexTotal::Sum), ...},
//       .summary = {annexTotalLine("Total Geral", 0, 1)}};
//   AnnexReport report = buildAnnex(d, request);

#include "annexes/AnnexReport.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

// How a total line prints a column.
enum class AnnexTotal {
    None,
    Sum,        // the sum of what the lines print there
    SumOrBlank, // the same, blank when zero
};

struct AnnexColumnDecl {
    QString heading = {}; // printed once above consecutive columns with the same heading
    QString title = {};   // "\n" between its lines
    double x = 0;         // millimetres inside the margins
    double width = 0;
    Qt::Alignment alignment = Qt::AlignLeft;
    // What a line prints in the column (a column may print nothing, or two
    // values in the same place, each shown for the rows its condition keeps).
    // Their place comes from the column; their height and size from the line
    // when left at the defaults.
    QList<ReportElement> values = {};
    AnnexTotal total = AnnexTotal::None;
};

// One printed item of a band that is not a line's value: a caption, a field,
// a rule, or the totals of the columns.
struct AnnexItem {
    enum class Place {
        Columns, // over columns `first`..`last` (a field or sum aligned as `first`)
        Own,     // where the element says
        Rule,    // a rule from column `first`'s left edge (or the margin) to the right margin
        Totals,  // every totalled column's sums, styled as the element
    };
    Place place = Place::Columns;
    int first = 0;
    int last = 0;
    ReportElement element = {};
    QString fixed = {}; // a value the rows' source computed once (AnnexData::values), printed as text
    int cell = -2;      // spreadsheet cell: -2 the first column's (Columns), -1 none
};

// A band of group headers and footers, page lines and total lines.
struct AnnexBand {
    double height = 7;
    QList<AnnexItem> items = {};
    RowCondition visibleIf = {};
    // The column titles printed inside the band from this height down (a
    // group header repeating them over each block); the band grows by their
    // height. Negative: none.
    double titlesAt = -1;
    double titlesSize = 7;
    // The band's spreadsheet cells are its printed texts in print order (one
    // cell each, from the first), instead of the columns they sit in.
    bool cellsInPrintOrder = false;
};

struct AnnexGroupDecl {
    QString column = {};
    bool keepTogether = false;
    bool newPage = false;
    QList<AnnexBand> headers = {};
    QList<AnnexBand> footers = {};
};

struct AnnexDetail {
    double height = 4;
    double size = 0;                               // points; 0: the values' own
    bool shade = false;                            // every other line on a shaded background
    bool alignTop = false;                         // values at the top of the line (a line that wraps)
    bool (*visibleIf)(const ReportRow&) = nullptr; // the line prints only for rows where it holds
};

// The rows as one statement with its values bound.
struct AnnexStatement {
    QString sql = {};
    QVariantList values = {};
};

// The rows as an annex computes them, with what the report prints once.
struct AnnexData {
    std::unique_ptr<ReportCursor> rows = {};
    QVariantMap values = {};          // printed by items that name them (AnnexItem::fixed)
    std::optional<QString> link = {}; // the funding-link line, when not the selection's
    std::optional<AnnexHeaderExtra> header = {};
    QString error = {}; // the data could not be read: nothing to print

    static AnnexData failed(const QString& error) {
        AnnexData d;
        d.error = error;
        return d;
    }
};

struct AnnexDeclaration {
    QString name = {};  // "ANEXO VIII"
    QString title = {}; // "RELAÇÃO DE EMPENHOS EMITIDOS"
    ReportPageSetup page = {};
    AnnexSigner signer = AnnexSigner::Accountant;
    bool linkLine = true; // the funding-link line under the title
    std::function<AnnexHeaderExtra(const AnnexRequest&)> header = {};
    // The rows: one statement, or computed.
    std::function<AnnexStatement(const AnnexRequest&)> statement = {};
    std::function<AnnexData(const AnnexRequest&)> compute = {};
    QList<AnnexBand> titleBands = {}; // once, on the first page
    bool titlesBand = true;           // the column titles under the page header
    QList<AnnexBand> pageLines = {};  // under the column titles of every page
    QList<AnnexColumnDecl> columns = {};
    AnnexDetail detail = {};
    QList<AnnexGroupDecl> groups = {}; // outermost first
    QList<AnnexBand> summary = {};     // after the last line, before the signatures
};

// Reads the rows and lays the report out as declared.
AnnexReport buildAnnex(const AnnexDeclaration& declaration, const AnnexRequest& request);

// Shorthands of the declarations.
AnnexColumnDecl annexColumn(const QString& title, double x, double width,
                            Qt::Alignment alignment = Qt::AlignLeft, QList<ReportElement> values = {},
                            AnnexTotal total = AnnexTotal::None, const QString& heading = {});
// A line's value: a row column, or computed from the row.
ReportElement annexValue(const QString& column);
ReportElement annexValue(RowExpression expression);
// A caption in bold over columns `first`..`last`, at `y`, `height` high.
AnnexItem annexCaption(const QString& text, int first, int last, double y, double height);
// A field of the row (a group header's, the last line's in a footer) in column `i`.
AnnexItem annexField(ReportElement element, int i, double y, double height);
// A value the rows' source computed, in column `i`.
AnnexItem annexFixed(const QString& name, ReportElement style, int first, int last, double y, double height);
AnnexItem annexRule(double y, int fromColumn = -1);
AnnexItem annexTotals(ReportElement style, double y, double height);

// The usual total line: a rule across the page, the caption over
// `first`..`last` and the totals, in bold.
struct AnnexLineStyle {
    double height = 7;
    double y = 1.5; // of the caption and the totals
    double textHeight = 4.5;
    double captionSize = 8;
    double valueSize = 8;
};
AnnexBand annexTotalLine(const QString& caption, int first, int last, const AnnexLineStyle& style = {});
