/*
 * Turns the texts of each filled band into spreadsheet rows and writes them as semicolon-separated
 * bytes. AnnexCsvCollector receives each band with its printed texts in bandFilled, puts each
 * element's text in the cell the element names, and keeps title and column-title rows apart from
 * the others. table() puts those rows before the body rows, and bytes() quotes each cell as needed
 * and joins the cells and lines. sideBySide merges two finished tables row by row.
 */
#include "annexes/AnnexCsv.h"

namespace {

// A cell is quoted only when it holds the separator, a quote or a line break; inside the quotes
// each quote is doubled, so a"b becomes "a""b".
QString csvCell(const QString& text) {
    if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// A printed amount ("1.234,50") as a spreadsheet reads it ("1234,50").
bool isAmount(const ReportElement& e) {
    // A Pattern counts as an amount only when its pattern holds a comma; a pattern without one
    // keeps its dots.
    return e.format == ValueFormat::Amount ||
           (e.format == ValueFormat::Pattern && e.pattern.contains(QLatin1Char(',')));
}

} // namespace

QByteArray AnnexCsvTable::bytes() const {
    // The byte-order mark comes first, then the titles row, then each row, every line ended by CR
    // LF.
    QByteArray out("\xEF\xBB\xBF");
    auto line = [&out](const QStringList& cells) {
        QStringList quoted;
        for (const QString& c : cells)
            quoted << csvCell(c);
        out += quoted.join(QLatin1Char(';')).toUtf8() + "\r\n";
    };
    line(titles);
    for (const QStringList& r : rows)
        line(r);
    return out;
}

AnnexCsvTable AnnexCsvTable::sideBySide(const AnnexCsvTable& left, const AnnexCsvTable& right) {
    AnnexCsvTable t;
    t.titles = left.titles + right.titles;
    // Rows are padded to their side's title count so the right cells always start under the right
    // titles: with 3 left rows and 5 right ones, rows 3 and 4 get empty left cells.
    const qsizetype n = qMax(left.rows.size(), right.rows.size());
    for (qsizetype i = 0; i < n; ++i) {
        QStringList l = i < left.rows.size() ? left.rows[i] : QStringList();
        QStringList r = i < right.rows.size() ? right.rows[i] : QStringList();
        while (l.size() < left.titles.size())
            l << QString();
        while (r.size() < right.titles.size())
            r << QString();
        t.rows << l + r;
    }
    return t;
}

void AnnexCsvCollector::bandFilled(const ReportBand& band, const QStringList& texts) {
    // The page header and footer repeat on every page and hold no figure of
    // the statement; a title band (printed once) is part of it.
    if (band.kind == BandKind::PageHeader || band.kind == BandKind::PageFooter)
        return;
    // Cells start as wide as the titles; a cell no element names stays empty.
    QStringList cells(m_titles.size());
    bool any = false;
    for (qsizetype i = 0; i < band.elements.size() && i < texts.size(); ++i) {
        const ReportElement& e = band.elements[i];
        QString text = texts[i].trimmed();
        // A negative cell means the element has no spreadsheet cell; an element that printed
        // nothing adds nothing either.
        if (e.cell < 0 || text.isEmpty())
            continue;
        // A band listing its texts in print order may hold more than there are columns.
        while (cells.size() <= e.cell)
            cells << QString();
        if (isAmount(e))
            text.remove(QLatin1Char('.'));
        QString& cell = cells[e.cell];
        // Two texts in one cell join with a space: "A" then "B" gives "A B".
        cell = cell.isEmpty() ? text : cell + QLatin1Char(' ') + text;
        any = true;
    }
    // A band whose elements all printed nothing gives no row.
    if (!any)
        return;
    (band.kind == BandKind::ColumnTitles || band.kind == BandKind::Title ? m_repeated : m_body) << cells;
}

AnnexCsvTable AnnexCsvCollector::table() const {
    // Title and column-title rows come before all body rows.
    return {m_titles, m_repeated + m_body};
}
