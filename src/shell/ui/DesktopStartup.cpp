/*
 * Starts the desktop program: Portuguese locale, the optional package window, application names,
 * then the main window, whose checks decide the exit code before the loop runs.
 */
#include "shell/ui/DesktopStartup.h"

#include "shell/ui/PortugueseLocale.h"
#include "shell/ui/ProgramVersion.h"
#include "shell/ui/TFrmPrincipalPI2011.h"
#include "shell/ui/TPackageInfoForm.h"

#include <QApplication>
#include <QScreen>

int runDesktop(const QStringList& arguments, bool runLoop) {
    // Dates are shown dd/mm/yyyy and amounts with a decimal comma; Qt's own
    // dialogs speak Portuguese.
    installPortuguese(qApp);
    // value(2) is empty when the user argument is missing, so no window is shown then.
    if (arguments.value(2) == QLatin1String("vuraro")) {
        TPackageInfoForm info;
        info.exec();
    }
    QApplication::setApplicationName(QStringLiteral("TCE-PI"));
    QApplication::setApplicationDisplayName(QStringLiteral("TCE-PI"));
    QApplication::setApplicationVersion(QString::fromLatin1(kProgramVersion));

    TFrmPrincipalPI2011 window(arguments);
    if (window.terminateRequested())
        return ExitNotLaunchedBySuite;
    if (runLoop) {
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            window.setGeometry(screen->availableGeometry());
        window.showMaximized();
    } else
        window.show();
    // Checked only after showing, since the first show opens the database.
    if (window.databaseMissing())
        return ExitDatabaseMissing;
    if (!runLoop)
        return ExitOk;
    return QApplication::exec();
}
