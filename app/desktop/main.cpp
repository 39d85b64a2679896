// sagrespi: the desktop program, started by the suite's main module with the
// launch marker and the user name.
#include "shell/ui/DesktopStartup.h"
#include "shell/ui/WidgetDialogs.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    WidgetDialogs widgetDialogs;
    setDialogs(&widgetDialogs);
    const int code = runDesktop(QApplication::arguments());
    setDialogs(nullptr);
    return code;
}
