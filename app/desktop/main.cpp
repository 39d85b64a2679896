// sagrespi: the desktop program, started by the suite's main module with the
// launch marker and the user name.
#include "report/ui/ReportPreview.h"
#include "shell/ui/DesktopStartup.h"
#include "shell/ui/WidgetDialogs.h"
#include "shell/ui/WindowRegistry.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    WidgetDialogs widgetDialogs;
    setDialogs(&widgetDialogs);
    // Reports the logic asks to show open in the maximised preview.
    ReportPreviewViewer previewViewer;
    setReportViewer(&previewViewer);
    registerWindows();
    const int code = runDesktop(QApplication::arguments());
    setReportViewer(nullptr);
    setDialogs(nullptr);
    return code;
}
