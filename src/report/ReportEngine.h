#pragma once
// Lays a report out into pages: runs the rows through the groups and bands of
// a definition, breaks pages where the bands no longer fit, and numbers the
// pages ("Página n de m") once the last one is known.
//
// Page rules:
// - page header, title (first page), column titles and the headers of the open
//   groups marked repeatHeader at the top of each page; page footers at the
//   bottom;
// - a band is never split; a group header is never left alone at the foot of
//   a page (it goes with the next band);
// - a group marked keepTogether goes whole to the next page when it does not
//   fit in what is left of the page, unless it is larger than a whole page
//   (then it starts where it is and runs on);
// - a group marked newPage starts on a fresh page (the first one on the first);
// - the summary bands are kept together.
// Sums: a Sum or Count element in a group footer adds up that group's rows;
// anywhere else (detail, group header, summary) the report's rows so far.
// A band with a sub-report prints it right below itself, over the same pages.
// With no rows the page carries the definition's noDataText. When the rows
// stop on an error (a failed query), the document carries it in `error`.

#include "ReportCursor.h"
#include "ReportDefinition.h"
#include "ReportDocument.h"

// Sees the bands as they are filled, so that a copy of the report in another
// form (a spreadsheet) comes from the very texts the pages print: the page
// header, title and column-title bands of the first page, then every body band
// in printing order (group headers, details, group footers, summary, the bands
// of sub-reports). `texts` holds, per element of the band, the text it prints
// (empty for a line, a box or an element hidden on that row); page numbers are
// not filled in yet. Hidden bands and page footers are not seen.
class ReportBandObserver {
public:
    virtual ~ReportBandObserver() = default;
    virtual void bandFilled(const ReportBand& band, const QStringList& texts) = 0;
};

namespace ReportEngine {
// The definition and the cursor are used only during the call.
ReportDocument layout(const ReportDefinition& definition, ReportCursor& rows,
                      ReportBandObserver* observer = nullptr);
} // namespace ReportEngine
