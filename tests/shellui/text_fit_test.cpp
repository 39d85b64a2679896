// Every window of the program, on the demo installation, at the size it
// opens with on a 1024x768 screen: no label, button, box or title cuts its
// text. With SAGRES_SCREENSHOTS=<folder> each window is also saved there as
// a picture (run under Xvfb with QT_QPA_PLATFORM=xcb to see the real look).
#include "DemoCopy.h"
#include "ScriptedDialogs.h"
#include "TextFit.h"
#include "registers/ui/RegisterWindow.h"
#include "shell/Tdm.h"
#include "shell/ui/TFrmPrincipalPI2011.h"
#include "shell/ui/WindowRegistry.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QSize kScreen(1024, 768);

void saveShot(QWidget* w, const QString& name) {
    const QString folder = qEnvironmentVariable("SAGRES_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    QTest::qWait(50);
    w->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

std::string joined(const QStringList& lines) {
    return lines.join(QLatin1Char('\n')).toStdString();
}

class EveryWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QString error;
        ASSERT_TRUE(copyDemoInstallation(dir.path(), &error)) << error.toStdString();
        qputenv("VELD_PROGRAM_DIR", dir.path().toLocal8Bit());
        ASSERT_TRUE(Tdm::instance().connect());
        Tdm::instance().loadClientRecord();
    }
    void TearDown() override {
        Tdm::instance().disconnect();
        qunsetenv("VELD_PROGRAM_DIR");
    }

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    ScopedDialogs scoped{dialogs};
};

} // namespace

TEST_F(EveryWindow, NoTextIsCutAt1024x768) {
    registerWindows();
    TFrmPrincipalPI2011 main(
        {QStringLiteral("sagrespi"), QString::fromLatin1(kLaunchMarker), QStringLiteral("teste")});
    main.resize(kScreen);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    EXPECT_EQ(joined(cutTexts(&main)), "") << "main window";
    saveShot(&main, QStringLiteral("main"));

    QStringList keys = registeredWindowKeys();
    keys.sort();
    for (const QString& key : keys) {
        // The cash-account entry has no window in the program; a stand-in of
        // another test of this program registers it and closes itself.
        if (key == QLatin1String("mnuContasCaixa"))
            continue;
        const RegisteredWindow* reg = registeredWindow(key);
        if (reg->mode == WindowMode::Inner) {
            QWidget* inner = main.openInner(reg->factory);
            ASSERT_NE(inner, nullptr) << key.toStdString();
            QApplication::processEvents();
            EXPECT_EQ(joined(cutTexts(&main)), "") << key.toStdString();
            saveShot(&main, key);
            continue;
        }
        std::unique_ptr<QWidget> w(reg->factory(&main));
        if (!w)
            continue;
        // A register shows its first record, as the user sees it while browsing.
        if (auto* r = qobject_cast<RegisterWindow*>(w.get()))
            r->navigate(NavMove::First);
        // A window never opens larger than the screen.
        w->resize(w->size().boundedTo(kScreen));
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get())) << key.toStdString();
        EXPECT_EQ(joined(cutTexts(w.get())), "") << key.toStdString();
        saveShot(w.get(), key);
        w->hide();
    }
}
