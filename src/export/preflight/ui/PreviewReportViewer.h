#pragma once
// The checks' reports in the export window: each one in the maximised
// preview, fitted to the page width, from which the user prints or saves it;
// the wait window while a long check runs.
//
//   PreviewReportViewer viewer(this);
//   run.setPreflight(exportPreflight(&viewer));

#include "export/preflight/CheckReport.h"

#include <memory>

class QWidget;
class WaitWindow;

class PreviewReportViewer : public CheckReportViewer {
public:
    explicit PreviewReportViewer(QWidget* parent);
    ~PreviewReportViewer() override;

    void show(const CheckReport& report) override;
    void waitStarted() override;
    void waitFinished() override;

private:
    QWidget* m_parent;
    std::unique_ptr<WaitWindow> m_wait;
};
