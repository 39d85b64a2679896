/*
 * Paints laid-out pages, whose items are placed in millimetres, through a QPainter on two devices:
 * an image for the preview and a PDF file. paintPage turns millimetres into pixels from the
 * device's logical resolution, so pageImage and writePdf only need to give their device the right
 * dots per inch. The PDF goes through a QSaveFile that replaces the target only on commit.
 */
#include "ReportRenderer.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace ReportRenderer {

void paintPage(QPainter& painter, const ReportPage& page) {
    // Device pixels per millimetre: at 96 dpi, 96 / 25.4 ≈ 3.78.
    const double px = painter.device()->logicalDpiX() / 25.4;
    const double py = painter.device()->logicalDpiY() / 25.4;
    auto toDevice = [&](const QRectF& mm) {
        return QRectF(mm.left() * px, mm.top() * py, mm.width() * px, mm.height() * py);
    };
    // save and restore leave the caller's pen, brush, font and hints as they were.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const ReportItem& item : page.items) {
        const QRectF r = toDevice(item.mm);
        // Even a hairline draws at least one device pixel wide.
        QPen pen(Qt::black, qMax(item.penMm * px, 1.0));
        switch (item.kind) {
        case ReportItem::Line:
            painter.setPen(pen);
            painter.drawLine(r.topLeft(), r.bottomRight());
            break;
        case ReportItem::Box:
            // A pen width of zero or less draws no outline, and an invalid colour leaves the box
            // unfilled.
            painter.setPen(item.penMm > 0 ? pen : QPen(Qt::NoPen));
            painter.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
            painter.drawRect(r);
            break;
        case ReportItem::Text:
            if (item.text.isEmpty())
                break;
            painter.setPen(Qt::black);
            painter.setFont(ReportText::font(item.pointSize, item.bold, item.italic));
            painter.drawText(r, int(item.alignment) | (item.wraps ? Qt::TextWordWrap : 0), item.text);
            break;
        }
    }
    painter.restore();
}

QImage pageImage(const ReportDocument& doc, int pageIndex, double dpi) {
    const QSizeF mm = doc.page.paperMm();
    // Paper size in pixels: 210 mm at 96 dpi gives qRound(793.7) = 794.
    QImage image(qRound(mm.width() * dpi / 25.4), qRound(mm.height() * dpi / 25.4), QImage::Format_RGB32);
    // The image's logical dpi comes from its dots per metre, so paintPage maps millimetres onto
    // the same pixel grid as the image size.
    const int dpm = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    image.fill(Qt::white);
    // An index out of range yields a blank white page.
    if (pageIndex >= 0 && pageIndex < doc.pages.size()) {
        QPainter painter(&image);
        paintPage(painter, doc.pages[pageIndex]);
    }
    return image;
}

bool writePdf(const ReportDocument& doc, const QString& fileName, QString* error) {
    // Written beside the old file and renamed over it only when complete: a
    // program stopped half-way or a full disk leaves the previous PDF as it
    // was, and the unfinished copy is removed.
    QSaveFile file(fileName);
    auto failed = [&](const QString& why) {
        if (error)
            *error = why;
        file.cancelWriting();
        return false;
    };
    if (!file.open(QIODevice::WriteOnly))
        return failed(file.errorString());
    QPdfWriter writer(&file);
    writer.setTitle(doc.title);
    writer.setCreator(QStringLiteral("SAGRES-PI"));
    // paintPage scales by this resolution, so one millimetre is about 47 device units.
    writer.setResolution(1200);
    writer.setPageLayout(doc.page.pageLayout());
    QPainter painter;
    if (!painter.begin(&writer))
        return failed(QStringLiteral("não foi possível gerar o PDF"));
    for (int p = 0; p < doc.pages.size(); ++p) {
        // Each page after the first needs its own new page.
        if (p > 0)
            writer.newPage();
        paintPage(painter, doc.pages[p]);
    }
    painter.end();
    // Write errors made while painting are checked after end() has flushed the last page and
    // before commit.
    if (file.error() != QFileDevice::NoError)
        return failed(file.errorString());
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace ReportRenderer
