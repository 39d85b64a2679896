// The start-up paths of the desktop program.
#include "shell/Tdm.h"
#include "shell/ui/DesktopStartup.h"
#include "shell/ui/TPackageInfoForm.h"

#include "ScriptedDialogs.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// An installation folder without Veld.ini or database.
struct EmptyInstallation {
    // For the object's lifetime the program looks for its installation in this empty temporary
    // folder.
    QTemporaryDir dir;
    EmptyInstallation() { qputenv("VELD_PROGRAM_DIR", dir.path().toUtf8()); }
    ~EmptyInstallation() { qunsetenv("VELD_PROGRAM_DIR"); }
};

} // namespace

TEST(Startup, WithoutLaunchMarkerTheProgramEndsAfterTheMessage) {
    ScriptedDialogs d;
    ScopedDialogs scope(d);
    // Only the refusal is shown, and runDesktop returns the not-launched exit code without
    // building anything more.
    EXPECT_EQ(runDesktop({"sagrespi"}, false), ExitNotLaunchedBySuite);
    EXPECT_EQ(d.texts(), QStringList{"Este programa só pode ser executado pelo Módulo Principal !"});
}

TEST(Startup, MissingDatabaseEndsTheProgramWithAnErrorCode) {
    EmptyInstallation installation;
    ScriptedDialogs d;
    ScopedDialogs scope(d);
    EXPECT_EQ(runDesktop({"sagrespi", "vd", "maria"}, false), ExitDatabaseMissing);
    ASSERT_EQ(d.shown.size(), 1);
    // The text is checked only at its start, so more may follow the shared missing-database text.
    EXPECT_TRUE(d.last().text.startsWith(Tdm::missingDatabaseText())) << d.last().text.toStdString();
    EXPECT_EQ(d.last().title, "Erro na Base de Dados");
}

TEST(Startup, SupportUserSeesThePackageWindowFirst) {
    EmptyInstallation installation;
    ScriptedDialogs d;
    ScopedDialogs scope(d);
    int messagesBeforePackageWindow = -1;
    int modules = 0;
    QStringList programRequires;
    QTimer poll;
    // runDesktop blocks until it finishes, so a timer polls every 20 ms for the modal package
    // window, reads it and closes it, which lets start-up go on.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* w = qobject_cast<TPackageInfoForm*>(QApplication::activeModalWidget())) {
            messagesBeforePackageWindow = d.shown.size();
            EXPECT_EQ(w->windowTitle(), "Package Information");
            modules = w->tree()->topLevelItemCount();
            // The first top-level item is the program; the names under its "Requires" node are
            // collected.
            QTreeWidgetItem* program = w->tree()->topLevelItem(0);
            for (int i = 0; i < program->childCount(); ++i)
                if (program->child(i)->text(0) == "Requires")
                    for (int j = 0; j < program->child(i)->childCount(); ++j)
                        programRequires << program->child(i)->child(j)->text(0);
            w->close();
        }
    });
    poll.start(20);
    EXPECT_EQ(runDesktop({"sagrespi", "vd", "vuraro"}, false), ExitDatabaseMissing);
    EXPECT_EQ(messagesBeforePackageWindow, 0);
    EXPECT_GT(modules, 3);
    // Exactly one requirement may name libQt6Widgets.
    EXPECT_TRUE(programRequires.filter("libQt6Widgets").size() == 1)
        << programRequires.join(' ').toStdString();
    // After the package window, the database check gives its one message.
    EXPECT_EQ(d.shown.size(), 1); // then the main window went on to the database
}

TEST(Startup, PackageWindowClosesWithEsc) {
    TPackageInfoForm w;
    // Esc goes to the focused control, or to the dialog when nothing has focus.
    QTimer::singleShot(50, &w, [&] {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : &w, &esc);
    });
    // A fallback so exec() cannot hang; 99 differs from Rejected, so the test fails if Esc did
    // nothing.
    QTimer::singleShot(3000, &w, [&] { w.done(99); });
    EXPECT_EQ(w.exec(), QDialog::Rejected);
}
