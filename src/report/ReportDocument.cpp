/*
 * Turns a laid-out page back into plain text and supplies the font and measuring helpers the
 * engine uses. All measuring runs against a one-pixel off-screen image set to 1200 dpi, so widths
 * and wrapped heights come out the same on any machine. fittedPointSize shrinks a single line in
 * half-point steps and falls back to an ellipsis only at the smallest size.
 */
#include "ReportDocument.h"

#include <QFontMetricsF>
#include <QImage>
#include <algorithm>

QString ReportDocument::pageText(int index) const {
    if (index < 0 || index >= pages.size())
        return {};
    QList<const ReportItem*> texts;
    for (const auto& item : pages[index].items)
        if (item.kind == ReportItem::Text && !item.text.isEmpty())
            texts << &item;
    // Items whose tops differ by 0.01 mm or less count as one line and are ordered left to right.
    // The stable sort keeps page order for equal positions.
    std::stable_sort(texts.begin(), texts.end(), [](const ReportItem* a, const ReportItem* b) {
        const double ya = a->mm.top(), yb = b->mm.top();
        if (qAbs(ya - yb) > 0.01)
            return ya < yb;
        return a->mm.left() < b->mm.left();
    });
    QStringList lines;
    for (const auto* t : texts)
        lines << t->text;
    return lines.join(QLatin1Char('\n'));
}

namespace ReportText {

namespace {
// Text is measured at the PDF's resolution, so wrapping does not depend on
// the screen the report was built on.
constexpr int MeasureDpi = 1200;

const QImage& measureDevice() {
    static const QImage image = [] {
        QImage img(1, 1, QImage::Format_RGB32);
        // Dots per metre from dots per inch: 1200 / 0.0254 ≈ 47244.
        const int dpm = qRound(MeasureDpi / 0.0254);
        img.setDotsPerMeterX(dpm);
        img.setDotsPerMeterY(dpm);
        return img;
    }();
    return image;
}
} // namespace

QFont font(double pointSize, bool bold, bool italic) {
    // Arial, or a font with its metrics where Arial is not installed, so
    // columns keep the widths they were drawn for.
    QFont f;
    f.setFamilies(
        {QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans")});
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    f.setItalic(italic);
    // Unhinted glyphs scale evenly from the screen to the paper.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

double wrappedHeightMm(const QString& text, double widthMm, double pointSize, bool bold, bool italic) {
    const double pxPerMm = MeasureDpi / 25.4;
    const QFontMetricsF fm(font(pointSize, bold, italic), &measureDevice());
    const QRectF r =
        fm.boundingRect(QRectF(0, 0, widthMm * pxPerMm, 1e7), Qt::TextWordWrap | Qt::AlignTop, text);
    return r.height() / pxPerMm;
}

double fittedPointSize(const QString& text, double widthMm, double pointSize, bool bold, bool italic,
                       QString* shown) {
    *shown = text;
    // Empty text, a width of zero or less, and text with line breaks stay at the requested size,
    // untouched.
    if (widthMm <= 0 || text.isEmpty() || text.contains(QLatin1Char('\n')))
        return pointSize;
    const double width = widthMm * MeasureDpi / 25.4;
    auto widthAt = [&](double size) {
        return QFontMetricsF(font(size, bold, italic), &measureDevice()).horizontalAdvance(text);
    };
    if (widthAt(pointSize) <= width)
        return pointSize;
    // A requested size already below the minimum is its own floor, so text is never enlarged.
    const double smallest = qMin(pointSize, MinimumPointSize);
    // Example: 8 pt that is too wide tries 7.5, 7.0 and so on down to 5.0, and returns the first
    // size that fits.
    for (double size = pointSize - 0.5; size >= smallest; size -= 0.5)
        if (widthAt(size) <= width)
            return size;
    *shown =
        QFontMetricsF(font(smallest, bold, italic), &measureDevice()).elidedText(text, Qt::ElideRight, width);
    return smallest;
}

} // namespace ReportText
