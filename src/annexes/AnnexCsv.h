#pragma once
// The body of an annex as a spreadsheet an accountant opens directly:
// UTF-8 with a byte-order mark, CR LF line ends, cells separated by
// semicolons. The rows are taken from the report while it is laid out (see
// ReportBandObserver), so the spreadsheet and the pages can never disagree:
//   - first the column titles (AnnexColumns::csvTitles);
//   - then, once, the title band's texts and any line the column-title band
//     prints with data (a balance brought forward);
//   - then every group header, detail, group footer and summary line in print
//     order, one cell per column, holding what the element placed in that
//     column prints (two values printed in one column: separated by a space);
//     a group header or footer, or a line without column totals, has its
//     printed texts as its cells in print order (caption, value, caption ...).
// Amounts lose their thousands separator ("1234,50", "-80,00"); a column
// that prints nothing gives an empty cell. Page headers, page footers and the
// signature block carry no cells and are left out. A band whose cells are all
// empty gives no row.

#include "report/ReportEngine.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

struct AnnexCsvTable {
    QStringList titles;
    QList<QStringList> rows; // each as wide as the titles

    QByteArray bytes() const;
    // Two reports printed side by side: one row per line index, the left
    // cells then the right ones; the shorter side gets empty cells.
    static AnnexCsvTable sideBySide(const AnnexCsvTable& left, const AnnexCsvTable& right);
};

class AnnexCsvCollector : public ReportBandObserver {
public:
    explicit AnnexCsvCollector(QStringList titles) : m_titles(std::move(titles)) {}
    void bandFilled(const ReportBand& band, const QStringList& texts) override;
    AnnexCsvTable table() const;

private:
    QStringList m_titles;
    QList<QStringList> m_repeated;
    QList<QStringList> m_body;
};
