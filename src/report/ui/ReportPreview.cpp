/*
 * A modal preview window that shows one page at a time as an image drawn by ReportRenderer at
 * screen dpi times zoom. m_page, m_zoom and m_fit are the shared state. render is where the image
 * is redrawn and the page box and zoom list are set to match; signal blockers keep that from
 * firing their handlers again. A fit mode (page width, whole page) is recomputed whenever the
 * window resizes, while a button, key or list choice of a fixed zoom ends it. The window can also
 * save the document as a PDF or send a range of pages to a printer.
 */
#include "ReportPreview.h"

#include "report/ReportRenderer.h"
#include "shell/UserDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr double MinZoom = 0.25;
constexpr double MaxZoom = 4.0;
// Steps for the +/- buttons and the start of the zoom list, which then adds the two fit entries.
const double ZoomSteps[] = {0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0, 4.0};
constexpr int PageGapPx = 16; // grey border around the page

QString percent(double zoom) {
    return QString::number(qRound(zoom * 100)) + QLatin1String(" %");
}
} // namespace

// buildWindow runs before render, which draws into the widgets it creates.
ReportPreview::ReportPreview(ReportDocument doc, QWidget* parent) : QDialog(parent), m_doc(std::move(doc)) {
    setWindowTitle(m_doc.title.isEmpty() ? QStringLiteral("Visualização do Relatório") : m_doc.title);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    buildWindow();
    render();
}

void ReportPreview::preview(const ReportDocument& doc, QWidget* parent, ReportZoom zoom) {
    ReportPreview window(doc, parent);
    // The whole screen also where no window manager maximises.
    if (const QScreen* screen = window.screen())
        window.setGeometry(screen->availableGeometry());
    // Geometry is set first so the window fills the screen even where maximising does nothing.
    window.showMaximized();
    // The fit is computed after the window is shown, from the size of the shown viewport; later
    // resizes recompute it in resizeEvent.
    window.setFit(zoom);
    // exec blocks until the window closes, which is how show returns only when the user is done.
    window.exec();
}

void ReportPreviewViewer::show(const ReportDocument& doc, ReportZoom zoom) {
    // The active window becomes the parent, so the preview opens over the window that asked for
    // it.
    ReportPreview::preview(doc, QApplication::activeWindow(), zoom);
}

void ReportPreview::buildWindow() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(6, 4, 6, 4);
    auto button = [&](const QString& text, const QString& tip, QStyle::StandardPixmap icon, auto slot) {
        auto* b = new QToolButton(bar);
        b->setText(text);
        b->setToolTip(tip);
        // SP_CustomBase marks a button with no icon, shown as text only, as for the - and +
        // buttons.
        if (icon != QStyle::SP_CustomBase) {
            b->setIcon(style()->standardIcon(icon));
            b->setToolButtonStyle(text.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
        }
        b->setAutoRaise(true);
        connect(b, &QToolButton::clicked, this, slot);
        row->addWidget(b);
        return b;
    };
    button(QStringLiteral("Imprimir"), QStringLiteral("Imprimir o relatório (Ctrl+P)"),
           QStyle::SP_FileDialogDetailedView, [this] { print(); })
        ->setShortcut(QKeySequence::Print);
    button(QStringLiteral("Salvar PDF"), QStringLiteral("Salvar o relatório em arquivo PDF (Ctrl+S)"),
           QStyle::SP_DialogSaveButton, [this] { savePdf(); })
        ->setShortcut(QKeySequence::Save);
    row->addSpacing(16);
    button(QString(), QStringLiteral("Primeira página"), QStyle::SP_MediaSkipBackward,
           [this] { goToPage(0); });
    button(QString(), QStringLiteral("Página anterior"), QStyle::SP_MediaSeekBackward,
           [this] { goToPage(m_page - 1); });
    m_pageBox = new QSpinBox(bar);
    // The range stays at least 1 so an empty document still has a valid spin box.
    m_pageBox->setRange(1, qMax(1, pageCount()));
    m_pageBox->setToolTip(QStringLiteral("Página"));
    // Fires for typed values and arrows alike; render blocks this signal while it sets the value
    // itself.
    connect(m_pageBox, &QSpinBox::valueChanged, this, [this](int v) { goToPage(v - 1); });
    row->addWidget(m_pageBox);
    m_pageCountLabel = new QLabel(QStringLiteral("de %1").arg(pageCount()), bar);
    row->addWidget(m_pageCountLabel);
    button(QString(), QStringLiteral("Próxima página"), QStyle::SP_MediaSeekForward,
           [this] { goToPage(m_page + 1); });
    button(QString(), QStringLiteral("Última página"), QStyle::SP_MediaSkipForward,
           [this] { goToPage(pageCount() - 1); });
    row->addSpacing(16);
    button(QStringLiteral("-"), QStringLiteral("Reduzir"), QStyle::SP_CustomBase, [this] { zoomOut(); });
    m_zoomBox = new QComboBox(bar);
    for (double z : ZoomSteps)
        m_zoomBox->addItem(percent(z), z);
    // Negative data marks the fit entries, apart from every real zoom factor.
    m_zoomBox->addItem(QStringLiteral("Largura da página"), -1.0);
    m_zoomBox->addItem(QStringLiteral("Página inteira"), -2.0);
    m_zoomBox->setToolTip(QStringLiteral("Zoom"));
    // activated comes only from a user choice, so render's setCurrentIndex does not come back
    // here.
    connect(m_zoomBox, &QComboBox::activated, this, [this](int i) {
        const double z = m_zoomBox->itemData(i).toDouble();
        if (z == -1.0)
            setFit(ReportZoom::PageWidth);
        else if (z == -2.0)
            setFit(ReportZoom::WholePage);
        else {
            // A fixed choice ends any fit mode, so a resize will not change it.
            m_fit = ReportZoom::Actual;
            setZoom(z);
        }
    });
    row->addWidget(m_zoomBox);
    button(QStringLiteral("+"), QStringLiteral("Ampliar"), QStyle::SP_CustomBase, [this] { zoomIn(); });
    row->addStretch();
    auto* close = new QPushButton(QStringLiteral("&Fechar"), bar);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    row->addWidget(close);
    layout->addWidget(bar);

    m_scroll = new QScrollArea(this);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_view = new QLabel;
    m_view->setAlignment(Qt::AlignCenter);
    // The margin is the grey border of the dark scroll-area background around the page.
    m_view->setMargin(PageGapPx);
    m_scroll->setWidget(m_view);
    layout->addWidget(m_scroll, 1);
}

double ReportPreview::screenDpi() const {
    return logicalDpiX() > 0 ? logicalDpiX() : 96.0;
}

double ReportPreview::fittedZoom(ReportZoom fit) const {
    // For example, A4 at 96 dpi is 793.7 pixels wide; with a viewport 1200 wide, room is 1164 and
    // z is about 1.47.
    const QSizeF paper = m_doc.page.paperMm() / 25.4 * screenDpi(); // pixels at 100 %
    // Room is the viewport minus the border on both sides and 4 more pixels.
    const QSize room = m_scroll->viewport()->size() - QSize(2 * PageGapPx + 4, 2 * PageGapPx + 4);
    double z = room.width() / paper.width();
    if (fit == ReportZoom::WholePage)
        z = qMin(z, room.height() / paper.height());
    return qBound(MinZoom, z, MaxZoom);
}

void ReportPreview::render() {
    // The image is drawn at physical pixels, e.g. 192 dpi at zoom 1 on a screen with ratio 2, then
    // tagged with that ratio so it shows at logical size.
    const double dpr = devicePixelRatioF();
    QImage image = ReportRenderer::pageImage(m_doc, m_page, screenDpi() * m_zoom * dpr);
    image.setDevicePixelRatio(dpr);
    m_view->setPixmap(QPixmap::fromImage(image));
    m_view->adjustSize();
    const QSignalBlocker pageBlock(m_pageBox);
    m_pageBox->setValue(m_page + 1);
    const QSignalBlocker zoomBlock(m_zoomBox);
    // Exact match against the step data, so only a zoom that is one of the steps finds an entry.
    const int fixed = m_zoomBox->findData(m_zoom);
    if (m_fit == ReportZoom::PageWidth)
        m_zoomBox->setCurrentIndex(m_zoomBox->findData(-1.0));
    else if (m_fit == ReportZoom::WholePage)
        m_zoomBox->setCurrentIndex(m_zoomBox->findData(-2.0));
    else
        m_zoomBox->setCurrentIndex(fixed); // none for a zoom between the steps
}

void ReportPreview::goToPage(int index) {
    // Clamped to the pages there are; with none, every index becomes 0.
    index = qBound(0, index, qMax(0, pageCount() - 1));
    // An unchanged page is not redrawn and keeps its scroll position.
    if (index == m_page)
        return;
    m_page = index;
    render();
    // A new page starts at its top.
    m_scroll->verticalScrollBar()->setValue(0);
}

void ReportPreview::setZoom(double factor) {
    // Every zoom, fitted or chosen, stays between 25 % and 400 %.
    m_zoom = qBound(MinZoom, factor, MaxZoom);
    render();
}

void ReportPreview::setFit(ReportZoom fit) {
    m_fit = fit;
    // Actual means 100 %.
    setZoom(fit == ReportZoom::Actual ? 1.0 : fittedZoom(fit));
}

void ReportPreview::zoomIn() {
    m_fit = ReportZoom::Actual;
    for (double z : ZoomSteps)
        if (z > m_zoom + 0.001) {
            setZoom(z);
            return;
        }
}

void ReportPreview::zoomOut() {
    m_fit = ReportZoom::Actual;
    for (auto it = std::rbegin(ZoomSteps); it != std::rend(ZoomSteps); ++it)
        if (*it < m_zoom - 0.001) {
            setZoom(*it);
            return;
        }
}

void ReportPreview::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Only a fit mode follows the window size.
    if (m_fit != ReportZoom::Actual)
        setZoom(fittedZoom(m_fit));
}

void ReportPreview::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_PageDown:
        goToPage(m_page + 1);
        return;
    case Qt::Key_PageUp:
        goToPage(m_page - 1);
        return;
    case Qt::Key_Home:
        goToPage(0);
        return;
    case Qt::Key_End:
        goToPage(pageCount() - 1);
        return;
    case Qt::Key_Plus:
        zoomIn();
        return;
    case Qt::Key_Minus:
        zoomOut();
        return;
    default:
        // Other keys keep the dialog's own handling.
        QDialog::keyPressEvent(event);
    }
}

bool ReportPreview::savePdf() {
    QString name = m_doc.title.isEmpty() ? QStringLiteral("Relatorio") : m_doc.title;
    // Characters that cannot appear in a Windows file name become '_'.
    name.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")), QStringLiteral("_"));
    // The suggested folder is the document's saveFolder when it exists, otherwise the home folder.
    QString file = dialogs().pickFile(QStringLiteral("Salvar PDF"),
                                      QDir(m_doc.saveFolder.isEmpty() || !QDir(m_doc.saveFolder).exists()
                                               ? QDir::homePath()
                                               : m_doc.saveFolder)
                                          .filePath(name + QLatin1String(".pdf")),
                                      QStringLiteral("Arquivos PDF (*.pdf)"), true);
    // An empty name means the dialog was cancelled.
    if (file.isEmpty())
        return false;
    if (!file.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        file += QLatin1String(".pdf");
    QString error;
    if (!ReportRenderer::writePdf(m_doc, file, &error)) {
        showMessage(QStringLiteral("Não foi possível gravar o arquivo %1:\r%2")
                        .arg(QDir::toNativeSeparators(file), error),
                    QStringLiteral("Atenção"), MsgIcon::Error);
        return false;
    }
    showMessage(QStringLiteral("Relatório salvo em:\r%1").arg(QDir::toNativeSeparators(file)),
                QStringLiteral("TCE-PI"), MsgIcon::Information);
    return true;
}

void ReportPreview::preparePrinter(QPrinter& printer, const ReportDocument& doc) {
    printer.setDocName(doc.title);
    // The painter's origin is then the paper corner, as paintPage expects.
    printer.setFullPage(true); // the report keeps its own margins
    printer.setPageLayout(doc.page.pageLayout());
}

bool ReportPreview::printPages(QPrinter& printer, const ReportDocument& doc, int from, int to) {
    // The range is clamped to the document; when from ends past to, as with an empty document, no
    // page is painted.
    from = qMax(0, from);
    to = qMin(to, int(doc.pages.size()) - 1);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    for (int p = from; p <= to; ++p) {
        // Each page after the first needs its own new page.
        if (p > from)
            printer.newPage();
        ReportRenderer::paintPage(painter, doc.pages[p]);
    }
    // The result of end() reports whether the printer took the job.
    return painter.end();
}

void ReportPreview::print() {
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer, m_doc);
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, pageCount());
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage);
    if (dialog.exec() != QDialog::Accepted)
        return;
    int from = 0, to = pageCount() - 1;
    // fromPage() is 1-based and 0 when no range was entered, which then prints all pages.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = printer.fromPage() - 1;
        to = printer.toPage() - 1;
    } else if (printer.printRange() == QPrinter::CurrentPage) {
        // The current page is the one shown in the preview.
        from = to = m_page;
    }
    if (!printPages(printer, m_doc, from, to))
        showMessage(QStringLiteral("Não foi possível imprimir o relatório."), QStringLiteral("Atenção"),
                    MsgIcon::Error);
}
