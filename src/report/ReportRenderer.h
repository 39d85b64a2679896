#pragma once
// Draws laid-out pages. One routine paints a page on any device (PDF file,
// preview image, printer), so what is previewed is what is printed.

#include "ReportDocument.h"

#include <QImage>

class QPainter;

namespace ReportRenderer {
// Paints one page with the painter's origin at the paper's top-left corner;
// millimetres become device pixels at the device's resolution.
void paintPage(QPainter& painter, const ReportPage& page);
// The page as an image at `dpi`, white paper (the preview).
QImage pageImage(const ReportDocument& doc, int pageIndex, double dpi);
// Writes the whole document to a PDF file, replacing the old file only once
// the new one is complete; false with `error` set when the file cannot be
// written (the old file then stays as it was).
bool writePdf(const ReportDocument& doc, const QString& fileName, QString* error = nullptr);
} // namespace ReportRenderer
