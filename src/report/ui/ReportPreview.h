#pragma once
// The preview of a report: one page at a time, zoom in and out, fit to the
// page's width or to the whole page, page navigation, "Imprimir" (printer
// dialog) and "Salvar PDF" (file picked through dialogs()). Pages are drawn by
// the same routine that prints them and writes the PDF.
//
//   ReportPreview::preview(ReportEngine::layout(def, cursor), this);
//
// The logic shows reports through showReport() (report/ReportViewer.h); the
// desktop program routes them here by installing a ReportPreviewViewer.

#include "report/ReportDocument.h"
#include "report/ReportViewer.h"

#include <QDialog>

class QLabel;
class QScrollArea;
class QSpinBox;
class QComboBox;
class QPrinter;

class ReportPreview : public QDialog {
    Q_OBJECT
public:
    explicit ReportPreview(ReportDocument doc, QWidget* parent = nullptr);

    // Shows the document maximised and modal, at 100 % (or fitted), and
    // returns when the user closes it.
    static void preview(const ReportDocument& doc, QWidget* parent = nullptr,
                        ReportZoom zoom = ReportZoom::Actual);

    int currentPage() const { return m_page; } // 0-based
    int pageCount() const { return int(m_doc.pages.size()); }
    double zoom() const { return m_zoom; } // 1.0 = the paper's real size on screen
    void goToPage(int index);
    void setZoom(double factor);
    // Actual: back to 100 %; the others follow the window's size.
    void setFit(ReportZoom fit);
    void zoomIn();
    void zoomOut();
    // Asks for a file name and writes the PDF; false when cancelled or failed
    // (the failure is shown).
    bool savePdf();
    // The printer dialog, then the chosen pages.
    void print();

    // A printer set to the report's paper, drawing from the paper's edge.
    static void preparePrinter(QPrinter& printer, const ReportDocument& doc);
    // Prints pages from..to (0-based, inclusive); false when the printer fails.
    static bool printPages(QPrinter& printer, const ReportDocument& doc, int from, int to);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildWindow();
    void render();
    double fittedZoom(ReportZoom fit) const;
    double screenDpi() const;

    ReportDocument m_doc;
    int m_page = 0;
    double m_zoom = 1.0;
    ReportZoom m_fit = ReportZoom::Actual;
    QScrollArea* m_scroll = nullptr;
    QLabel* m_view = nullptr;
    QSpinBox* m_pageBox = nullptr;
    QLabel* m_pageCountLabel = nullptr;
    QComboBox* m_zoomBox = nullptr;
};

// Shows the reports of the logic in the preview window, over the active window.
class ReportPreviewViewer : public ReportViewer {
public:
    void show(const ReportDocument& doc, ReportZoom zoom) override;
};
