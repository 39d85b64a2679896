/*
 * Holds the installed viewer behind a pointer that starts at, and falls back to, a viewer that
 * drops every document, so reportViewer() never yields null.
 */
#include "ReportViewer.h"

namespace {
class SilentViewer : public ReportViewer {
public:
    void show(const ReportDocument&, ReportZoom) override {}
};

SilentViewer silent;
ReportViewer* current = &silent;
} // namespace

ReportViewer& reportViewer() {
    return *current;
}

void setReportViewer(ReportViewer* viewer) {
    current = viewer ? viewer : &silent;
}
