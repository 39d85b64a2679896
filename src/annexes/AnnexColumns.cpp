/*
 * Keeps an ordered list of report columns and draws their title band. Each column has an optional
 * group heading, a title that may span several lines, an x position, a width and an alignment.
 * addTitles sizes a ColumnTitles band with titlesHeight and fills it through addTitlesTo, which
 * can also draw the same titles at any y of another band. csvTitles flattens each column's heading
 * and title lines into one text for a CSV header. add returns the object so calls can be chained.
 */
#include "annexes/AnnexColumns.h"

AnnexColumns& AnnexColumns::add(const QString& heading, const QString& title, double x, double width,
                                Qt::Alignment alignment) {
    m_columns.append({heading, title, x, width, alignment});
    return *this;
}

namespace {
// Millimetres per text line are 0.45 times the point size, so 8 pt gives 3.6 mm.
double lineHeight(double pointSize) {
    return pointSize * 0.45;
}
} // namespace

double AnnexColumns::titlesHeight(double pointSize) const {
    bool headings = false;
    int titleLines = 1;
    for (const AnnexColumn& c : m_columns) {
        headings = headings || !c.heading.isEmpty();
        titleLines = qMax(titleLines, int(c.title.count(QLatin1Char('\n'))) + 1);
    }
    // The height is 1 mm at the top, plus one heading line and 1 mm when any column has a heading,
    // plus the lines of the tallest title, plus 1 mm at the bottom. For 8 pt with a heading and
    // two-line titles this gives 1 + 4.6 + 7.2 + 1 = 13.8 mm.
    return 1 + (headings ? lineHeight(pointSize) + 1 : 0) + titleLines * lineHeight(pointSize) + 1;
}

ReportBand& AnnexColumns::addTitles(ReportDefinition& def, double pointSize) const {
    ReportBand& band = def.addBand(BandKind::ColumnTitles, titlesHeight(pointSize));
    addTitlesTo(band, def.page.bodyWidthMm(), 0, pointSize);
    return band;
}

double AnnexColumns::addTitlesTo(ReportBand& band, double width, double y, double pointSize) const {
    const double lineMm = lineHeight(pointSize);
    const double height = titlesHeight(pointSize);
    bool headings = false;
    for (const AnnexColumn& c : m_columns)
        headings = headings || !c.heading.isEmpty();
    const double headingMm = headings ? lineMm + 1 : 0;
    // This removes the 2 mm of top and bottom margin and the heading row, leaving the height the
    // title text occupies.
    const double titlesMm = height - 2 - headingMm;
    band.add(ReportElement::line(0, y + 0.3, width, y + 0.3));
    // Adjacent columns sharing the same non-empty heading form one run. The run gets a single
    // centred heading from its first column's x to its last column's right edge, underlined with a
    // 1 mm inset. Columns with an empty heading are never merged, and i then jumps past the run.
    for (int i = 0; i < count();) {
        int last = i;
        while (last + 1 < count() && !m_columns[i].heading.isEmpty() &&
               m_columns[last + 1].heading == m_columns[i].heading)
            ++last;
        if (!m_columns[i].heading.isEmpty()) {
            const double x = m_columns[i].x;
            const double w = m_columns[last].x + m_columns[last].width - x;
            band.add(ReportElement::text(x, y + 0.8, w, lineMm, m_columns[i].heading)
                         .alignCenter()
                         .bold()
                         .size(pointSize))
                .add(ReportElement::line(x + 1, y + 0.8 + lineMm + 0.3, x + w - 1, y + 0.8 + lineMm + 0.3,
                                         0.1));
        }
        i = last + 1;
    }
    for (const AnnexColumn& c : m_columns) {
        ReportElement t =
            ReportElement::text(c.x, y + 1 + headingMm, c.width, titlesMm, c.title).bold().size(pointSize);
        // The title keeps its column's horizontal alignment but is bottom-aligned, so a one-line
        // title sits level with the last line of a taller neighbour.
        t.alignment = (c.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignBottom;
        band.add(t);
    }
    band.add(ReportElement::line(0, y + height - 0.3, width, y + height - 0.3));
    // The height is returned so a caller stacking content in the same band can advance y.
    return height;
}

QStringList AnnexColumns::csvTitles() const {
    QStringList titles;
    for (const AnnexColumn& c : m_columns) {
        QStringList pieces;
        // The heading comes first, then each title line; all are simplified, and empty pieces are
        // dropped. A heading "Saldo" with the title "Anterior\nR$" becomes "Saldo Anterior R$".
        for (const QString& piece : QStringList{c.heading} + c.title.split(QLatin1Char('\n')))
            if (!piece.simplified().isEmpty())
                pieces << piece.simplified();
        titles << pieces.join(QLatin1Char(' '));
    }
    return titles;
}
