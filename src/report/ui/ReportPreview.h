#pragma once
// The preview of a report: one page at a time, zoom in and out, fit to the
// page's width or to the whole page, page navigation, "Imprimir" (printer
// dialog) and "Salvar PDF" (file picked through dialogs()). Pages are drawn by
// the same routine that prints them and writes the PDF.
//
//   ReportPreview::preview(ReportEngine::layout(def, cursor), this);

#include "report/ReportDocument.h"

#include <QDialog>

class QLabel;
class QScrollArea;
class QSpinBox;
class QComboBox;

class ReportPreview : public QDialog {
    Q_OBJECT
public:
    enum class Fit { None, PageWidth, WholePage };

    explicit ReportPreview(ReportDocument doc, QWidget* parent = nullptr);

    // Shows the document maximised and modal, at 100 % (or fitted), and
    // returns when the user closes it.
    static void preview(const ReportDocument& doc, QWidget* parent = nullptr, Fit fit = Fit::None);

    int currentPage() const { return m_page; } // 0-based
    int pageCount() const { return int(m_doc.pages.size()); }
    double zoom() const { return m_zoom; }     // 1.0 = the paper's real size on screen
    void goToPage(int index);
    void setZoom(double factor);
    void setFit(Fit fit);
    void zoomIn();
    void zoomOut();
    // Asks for a file name and writes the PDF; false when cancelled or failed
    // (the failure is shown).
    bool savePdf();
    void print();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildWindow();
    void render();
    double fittedZoom(Fit fit) const;
    double screenDpi() const;

    ReportDocument m_doc;
    int m_page = 0;
    double m_zoom = 1.0;
    Fit m_fit = Fit::None;
    QScrollArea* m_scroll = nullptr;
    QLabel* m_view = nullptr;
    QSpinBox* m_pageBox = nullptr;
    QLabel* m_pageCountLabel = nullptr;
    QComboBox* m_zoomBox = nullptr;
};
