// EXIBE_MODAL: backdrops stack one level per nested window, the window is
// shown above its backdrop, results come back, and a sixth level is refused.
#include "shell/ui/ModalBackdrop.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A dialog that, once on screen, runs `onShown` and then ends with `result`.
class ScriptedWindow : public QDialog {
public:
    ScriptedWindow(int result, std::function<void(ScriptedWindow*)> onShown = {})
        : result(result), onShown(std::move(onShown)) {}
    int levelsWhenShown = -1;
    bool wasModal = false;
    QWidget* parentWhenShown = nullptr;

protected:
    void showEvent(QShowEvent* e) override {
        QDialog::showEvent(e);
        QTimer::singleShot(0, this, [this] {
            levelsWhenShown = backdropLevelsInUse();
            wasModal = QApplication::activeModalWidget() == this;
            parentWhenShown = parentWidget();
            if (onShown)
                onShown(this);
            done(result);
        });
    }

private:
    int result;
    std::function<void(ScriptedWindow*)> onShown;
};

} // namespace

TEST(Backdrop, ShowsTheWindowAboveADimmedBackdropAndReturnsItsResult) {
    QWidget* backdrop = nullptr;
    ScriptedWindow w(mrOk, [&](ScriptedWindow*) { backdrop = backdropAt(1); });
    EXPECT_EQ(EXIBE_MODAL(&w), mrOk);
    EXPECT_EQ(w.levelsWhenShown, 1);
    EXPECT_TRUE(w.wasModal);
    EXPECT_EQ(w.parentWhenShown, backdrop);
    EXPECT_EQ(backdropLevelsInUse(), 0);
    EXPECT_EQ(w.parentWidget(), nullptr); // given back to its owner as it was
}

TEST(Backdrop, BackdropCoversTheScreenDimmed) {
    double opacity = 0;
    QRect geometry;
    QColor colour;
    bool frameless = false;
    ScriptedWindow w(mrOk, [&](ScriptedWindow*) {
        QWidget* b = backdropAt(1);
        opacity = b->windowOpacity();
        geometry = b->geometry();
        colour = b->palette().color(QPalette::Window);
        frameless = b->windowFlags() & Qt::FramelessWindowHint;
    });
    EXIBE_MODAL(&w);
    EXPECT_NEAR(opacity, 200.0 / 255.0, 0.01);
    EXPECT_EQ(geometry, QGuiApplication::primaryScreen()->availableGeometry());
    EXPECT_EQ(colour, QColor(83, 83, 83));
    EXPECT_TRUE(frameless);
}

TEST(Backdrop, RejectedOrClosedWindowGivesCancel) {
    ScriptedWindow w(QDialog::Rejected);
    EXPECT_EQ(EXIBE_MODAL(&w), mrCancel);
    ScriptedWindow other(7);
    EXPECT_EQ(EXIBE_MODAL(&other), 7);
}

TEST(Backdrop, NestedWindowsStackUpToFiveLevelsAndTheSixthIsRefused) {
    // Each window opens the next one from inside itself.
    QList<int> levels;
    QList<int> results;
    std::function<void(ScriptedWindow*)> openNext = [&](ScriptedWindow* self) {
        levels << self->levelsWhenShown;
        ScriptedWindow next(mrOk, openNext);
        results.prepend(EXIBE_MODAL(&next));
    };
    ScriptedWindow first(mrOk, openNext);
    results.prepend(EXIBE_MODAL(&first));

    EXPECT_EQ(levels, (QList<int>{1, 2, 3, 4, 5}));
    // The sixth EXIBE_MODAL returned 0 without showing its window; the other five returned Ok.
    EXPECT_EQ(results, (QList<int>{mrOk, mrOk, mrOk, mrOk, mrOk, mrNone}));
    EXPECT_EQ(backdropLevelsInUse(), 0);
}

TEST(Backdrop, ClosingTheInnerWindowReturnsToTheOuterAboveOneBackdrop) {
    int levelsAfterInner = -1;
    ScriptedWindow outer(mrOk, [&](ScriptedWindow*) {
        ScriptedWindow search(mrCancel);
        EXIBE_MODAL(&search);
        levelsAfterInner = backdropLevelsInUse();
    });
    EXIBE_MODAL(&outer);
    EXPECT_EQ(levelsAfterInner, 1);
}

TEST(Backdrop, PlainWidgetReportsItsModalResultProperty) {
    QWidget plain;
    QTimer::singleShot(200, &plain, [&] {
        plain.setProperty("modalResult", mrOk);
        plain.close();
    });
    EXPECT_EQ(EXIBE_MODAL(&plain), mrOk);
}
