#pragma once
// Where a finished report goes to be seen, so that the logic (pre-flight
// checks, the export's error report, the annexes) can show a report without
// knowing about windows. The desktop program installs the preview window
// (ReportPreviewViewer, src/report/ui), tests install a RecordingReportViewer;
// until one is installed, reports are dropped silently (command line).
//
// Only from the main (GUI) thread.

#include "ReportDocument.h"

#include <QList>

// How the preview first shows the page.
enum class ReportZoom { Actual, PageWidth, WholePage };

class ReportViewer {
public:
    virtual ~ReportViewer() = default;
    // Shows the document and returns when the user is done with it.
    virtual void show(const ReportDocument& doc, ReportZoom zoom) = 0;
};

// The viewer in use; never null.
ReportViewer& reportViewer();
// Installs `viewer` (not owned); nullptr restores the silent one.
void setReportViewer(ReportViewer* viewer);
inline void showReport(const ReportDocument& doc, ReportZoom zoom = ReportZoom::Actual) {
    reportViewer().show(doc, zoom);
}

// Keeps every document shown, for tests to look at.
class RecordingReportViewer : public ReportViewer {
public:
    struct Shown {
        ReportDocument doc;
        ReportZoom zoom;
    };
    QList<Shown> shown;
    void show(const ReportDocument& doc, ReportZoom zoom) override { shown.append({doc, zoom}); }
};

// Installs a viewer for the lifetime of the object.
class ScopedReportViewer {
public:
    explicit ScopedReportViewer(ReportViewer& viewer) { setReportViewer(&viewer); }
    ~ScopedReportViewer() { setReportViewer(nullptr); }
    ScopedReportViewer(const ScopedReportViewer&) = delete;
    ScopedReportViewer& operator=(const ScopedReportViewer&) = delete;
};
