#pragma once
// A report laid out into pages: what to draw where, in millimetres from the
// paper's top-left corner. Made by ReportEngine, drawn by ReportRenderer (PDF,
// preview, printer alike).

#include "ReportDefinition.h"

#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>

struct ReportItem {
    enum Kind { Text, Line, Box };
    Kind kind = Text;
    QRectF mm;
    QString text;
    double pointSize = 8;
    bool bold = false;
    bool italic = false;
    bool wraps = false;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    double penMm = 0.2; // Line, Box; 0 for a Box that is only filled
    QColor fill;
    bool pageTokens = false; // a static text: {page} and {pages} are replaced (never in data)
};

struct ReportPage {
    QList<ReportItem> items;
};

struct ReportDocument {
    QString title;
    ReportPageSetup page;
    QList<ReportPage> pages;
    QString error;      // the rows stopped on this error; the pages hold what came before
    QString saveFolder; // where "Salvar PDF" proposes the file; empty: the home folder

    bool ok() const { return error.isEmpty(); }
    // The texts of one page, top to bottom and left to right, one per line
    // (what a test or a search looks at).
    QString pageText(int index) const;
};

// The one font of the reports, and the height a wrapped text takes.
namespace ReportText {
QFont font(double pointSize, bool bold, bool italic);
double wrappedHeightMm(const QString& text, double widthMm, double pointSize, bool bold, bool italic);
// A line of text too wide for its place is printed smaller, down to a size
// still readable; below that it ends with "…". Returns the size to print at
// and sets `shown` to the text to print; no character vanishes unmarked.
constexpr double MinimumPointSize = 5;
double fittedPointSize(const QString& text, double widthMm, double pointSize, bool bold, bool italic,
                       QString* shown);
} // namespace ReportText
