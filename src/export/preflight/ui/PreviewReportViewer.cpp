/*
 * Shows each check report in the report preview over the parent window, and holds a wait window
 * between waitStarted() and waitFinished().
 */
#include "export/preflight/ui/PreviewReportViewer.h"

#include "export/preflight/CheckReportLayout.h"
#include "report/ui/ReportPreview.h"
#include "shell/ui/WaitWindow.h"

PreviewReportViewer::PreviewReportViewer(QWidget* parent) : m_parent(parent) {
}

PreviewReportViewer::~PreviewReportViewer() = default;

void PreviewReportViewer::show(const CheckReport& report) {
    ReportPreview::preview(checkReportDocument(report), m_parent, ReportPreview::Fit::PageWidth);
}

void PreviewReportViewer::waitStarted() {
    // A second call replaces and destroys the earlier window. waitFinished() destroys the current
    // one.
    m_wait = std::make_unique<WaitWindow>(m_parent);
}

void PreviewReportViewer::waitFinished() {
    m_wait.reset();
}
