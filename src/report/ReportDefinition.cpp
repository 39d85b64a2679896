/*
 * Builds the parts of a report definition. It provides a row snapshot keyed by upper-case column
 * name, one factory per element kind, and chainable setters that change one element and return it,
 * so calls can follow a factory. Bands and groups are appended to deques and returned by
 * reference. Those references stay valid when later ones are added, so a caller may keep adding
 * elements to a band it got earlier.
 */
#include "ReportDefinition.h"

#include "ReportCursor.h"

ReportRow ReportRow::snapshot(const ReportCursor& cursor) {
    ReportRow row;
    for (const QString& c : cursor.columns())
        row.m_values.insert(c.trimmed().toUpper(), cursor.value(c));
    return row;
}

QVariant ReportRow::value(const QString& column) const {
    // A name not in the snapshot gives a null QVariant, which text() turns into an empty string
    // and number() into 0.
    return m_values.value(column.trimmed().toUpper());
}

namespace {
ReportBand makeBand(BandKind kind, double heightMm) {
    ReportBand b;
    b.kind = kind;
    b.heightMm = heightMm;
    return b;
}

ReportElement make(ElementKind kind, double x, double y, double w, double h) {
    ReportElement e;
    e.kind = kind;
    e.mm = QRectF(x, y, w, h);
    return e;
}
} // namespace

ReportElement ReportElement::text(double x, double y, double w, double h, const QString& text) {
    ReportElement e = make(ElementKind::Text, x, y, w, h);
    e.caption = text;
    return e;
}

ReportElement ReportElement::field(double x, double y, double w, double h, const QString& column) {
    ReportElement e = make(ElementKind::Field, x, y, w, h);
    e.column = column;
    return e;
}

ReportElement ReportElement::field(double x, double y, double w, double h, RowExpression expression) {
    ReportElement e = make(ElementKind::Field, x, y, w, h);
    e.expression = std::move(expression);
    return e;
}

ReportElement ReportElement::sum(double x, double y, double w, double h, const QString& column) {
    ReportElement e = make(ElementKind::Sum, x, y, w, h);
    e.column = column;
    return e;
}

ReportElement ReportElement::sum(double x, double y, double w, double h, RowExpression expression) {
    ReportElement e = make(ElementKind::Sum, x, y, w, h);
    e.expression = std::move(expression);
    return e;
}

ReportElement ReportElement::count(double x, double y, double w, double h) {
    return make(ElementKind::Count, x, y, w, h);
}

ReportElement ReportElement::line(double x1, double y1, double x2, double y2, double penMm) {
    // A line is stored as the rectangle from its start point to its end point. Width or height is
    // zero for a straight line and negative when the end lies left of or above the start. Example:
    // line(0, 29, 190, 29) gives a 190 by 0 rectangle at y 29.
    ReportElement e = make(ElementKind::Line, x1, y1, x2 - x1, y2 - y1);
    e.penMm = penMm;
    return e;
}

ReportElement ReportElement::box(double x, double y, double w, double h, double penMm) {
    ReportElement e = make(ElementKind::Box, x, y, w, h);
    e.penMm = penMm;
    return e;
}

ReportElement& ReportElement::alignLeft() {
    alignment = Qt::AlignLeft | Qt::AlignVCenter;
    return *this;
}

ReportElement& ReportElement::alignCenter() {
    alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    return *this;
}

ReportElement& ReportElement::alignRight() {
    alignment = Qt::AlignRight | Qt::AlignVCenter;
    return *this;
}

ReportElement& ReportElement::bold(bool on) {
    isBold = on;
    return *this;
}

ReportElement& ReportElement::italic(bool on) {
    isItalic = on;
    return *this;
}

ReportElement& ReportElement::size(double points) {
    pointSize = points;
    return *this;
}

ReportElement& ReportElement::wrap(bool on) {
    wraps = on;
    if (on)
        alignment = (alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
    return *this;
}

ReportElement& ReportElement::amount(bool blankZero) {
    format = ValueFormat::Amount;
    blankWhenZero = blankZero;
    // Right alignment is applied here, so a later align call overrides it and an earlier one is
    // lost.
    return alignRight();
}

ReportElement& ReportElement::date() {
    format = ValueFormat::Date;
    return *this;
}

ReportElement& ReportElement::number(const QString& picture, bool blankZero) {
    format = ValueFormat::Pattern;
    pattern = picture;
    blankWhenZero = blankZero;
    return *this;
}

ReportElement& ReportElement::blankZero(bool on) {
    blankWhenZero = on;
    return *this;
}

ReportElement& ReportElement::filled(const QColor& color) {
    fill = color;
    return *this;
}

ReportElement& ReportElement::when(RowCondition condition) {
    visibleIf = std::move(condition);
    return *this;
}

ReportElement& ReportElement::onlyRows(RowCondition condition) {
    countsIf = std::move(condition);
    return *this;
}

ReportElement& ReportElement::inCell(int column) {
    cell = column;
    return *this;
}

ReportBand&
ReportBand::withSubReport(const ReportDefinition& definition,
                          std::function<std::unique_ptr<ReportCursor>(const ReportRow& master)> rows) {
    // The definition is copied into the sub-report, so later changes to the caller's definition do
    // not reach it. Copies of the band share that one copy through the shared pointer.
    subReport = std::make_shared<const ReportSubReport>(ReportSubReport{definition, std::move(rows)});
    return *this;
}

ReportBand& ReportGroup::addHeader(double heightMm) {
    headers.push_back(makeBand(BandKind::GroupHeader, heightMm));
    return headers.back();
}

ReportBand& ReportGroup::addFooter(double heightMm) {
    footers.push_back(makeBand(BandKind::GroupFooter, heightMm));
    return footers.back();
}

QVariant ReportGroup::keyOf(const ReportRow& row) const {
    // A computed key takes precedence over the column name when both are set.
    return key ? key(row) : row.value(column);
}

QSizeF ReportPageSetup::paperMm() const {
    const QSizeF s = QPageSize(paper).size(QPageSize::Millimeter);
    // QPageSize gives portrait dimensions, and landscape swaps them. Example: A4 is 210 by 297 mm
    // upright and 297 by 210 mm in landscape.
    return orientation == QPageLayout::Landscape ? s.transposed() : s;
}

QPageLayout ReportPageSetup::pageLayout() const {
    return QPageLayout(QPageSize(paper), orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

ReportBand& ReportDefinition::addBand(BandKind kind, double heightMm) {
    bands.push_back(makeBand(kind, heightMm));
    return bands.back();
}

ReportGroup& ReportDefinition::addGroup(const QString& column) {
    groups.push_back(ReportGroup{});
    groups.back().column = column;
    return groups.back();
}

ReportGroup& ReportDefinition::addGroup(RowExpression key) {
    groups.push_back(ReportGroup{});
    groups.back().key = std::move(key);
    return groups.back();
}

QList<const ReportBand*> ReportDefinition::bandsOf(BandKind kind) const {
    QList<const ReportBand*> list;
    // Pointers into the deque, in the order the bands were added. They stay valid while no band is
    // removed.
    for (const auto& b : bands)
        if (b.kind == kind)
            list << &b;
    return list;
}
