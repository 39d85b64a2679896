/*
 * EXIBE_MODAL shows a window modally above a darkened full-screen Backdrop, at most five nested at
 * a time. It takes the first free slot in backdropSlots and runs the backdrop, whose timer shows
 * the window, reparented above it, through showModal; the backdrop closes once the window returns,
 * and its result comes back to the caller. showModal runs a QDialog with exec and any other widget
 * with PlainModalRun.
 */
#include "shell/ui/ModalBackdrop.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include <array>

namespace {

constexpr int kLevels = 5;
// One guarded pointer per nesting level; a slot is free when null.
std::array<QPointer<QDialog>, kLevels> backdropSlots;

// Runs a plain widget as an application-modal window until it is hidden.
class PlainModalRun : public QObject {
public:
    explicit PlainModalRun(QWidget* w) : window(w) {}
    int exec() {
        window->setWindowFlag(Qt::Window, true);
        window->setWindowModality(Qt::ApplicationModal);
        window->installEventFilter(this);
        window->setProperty("modalResult", QVariant());
        window->show();
        loop.exec(QEventLoop::DialogExec);
        window->removeEventFilter(this);
        const QVariant r = window->property("modalResult");
        // No result set, or mrNone, counts as mrCancel.
        return r.isValid() && r.toInt() != mrNone ? r.toInt() : int(mrCancel);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        // Hiding the window, however it happens, ends the loop.
        if (o == window && e->type() == QEvent::Hide)
            loop.quit();
        return false;
    }

private:
    QWidget* window;
    QEventLoop loop;
};

} // namespace

int showModal(QWidget* window) {
    if (auto* dialog = qobject_cast<QDialog*>(window)) {
        const int r = dialog->exec();
        // Rejected becomes mrCancel; any other exec result passes through as it is.
        return r == QDialog::Rejected ? int(mrCancel) : r;
    }
    PlainModalRun run(window);
    return run.exec();
}

namespace {

class Backdrop : public QDialog {
public:
    Backdrop(int level, QWidget* window) : window(window) {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        setAttribute(Qt::WA_StyledBackground, true);
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, QColor(83, 83, 83));
        setPalette(p);
        setWindowOpacity(200.0 / 255.0);
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (screen)
            setGeometry(screen->availableGeometry().isValid() ? screen->availableGeometry()
                                                              : screen->geometry());
        timer.setSingleShot(true);
        // Delay before the window appears above the backdrop: 100 ms for levels 1 to 3, 50 ms
        // deeper.
        timer.setInterval(level <= 3 ? 100 : 50);
        connect(&timer, &QTimer::timeout, this, &Backdrop::showWindow);
    }

    int windowResult = mrNone;

protected:
    void showEvent(QShowEvent* e) override {
        QDialog::showEvent(e);
        // The timer starts only on the first show.
        if (!shown) {
            shown = true;
            timer.start();
        }
    }
    // The backdrop goes away only with its window; Esc and closing it are ignored.
    void reject() override {}
    void closeEvent(QCloseEvent* e) override {
        if (!finished)
            e->ignore();
    }

private:
    void showWindow() {
        timer.stop();
        if (window) {
            // Above this backdrop, not only above its own parent.
            QWidget* oldParent = window->parentWidget();
            const Qt::WindowFlags oldFlags = window->windowFlags();
            // The Window flag is added so the widget stays a top-level window while the backdrop
            // is its parent.
            window->setParent(this, oldFlags | Qt::Window);
            try {
                windowResult = showModal(window);
            } catch (...) {
                windowResult = mrNone;
            }
            // The window may have been deleted while modal; the guarded pointer is then null and
            // restoring is skipped.
            if (window) {
                window->hide();
                window->setParent(oldParent, oldFlags);
            }
        }
        finished = true;
        done(windowResult == mrNone ? int(mrCancel) : windowResult);
    }

    QPointer<QWidget> window;
    QTimer timer;
    bool shown = false;
    bool finished = false;
};

} // namespace

int EXIBE_MODAL(QWidget* window) {
    if (!window)
        return mrNone;
    int level = 0;
    // First free slot from the bottom; slot 0 holds level 1.
    while (level < kLevels && backdropSlots[level])
        ++level;
    // All five levels busy: nothing is shown.
    if (level == kLevels)
        return mrNone;

    auto* backdrop = new Backdrop(level + 1, window);
    backdropSlots[level] = backdrop;
    backdrop->exec();
    const int result = backdrop->windowResult;
    backdropSlots[level] = nullptr;
    delete backdrop;
    return result;
}

int backdropLevelsInUse() {
    int n = 0;
    for (const auto& s : backdropSlots)
        if (s)
            ++n;
    return n;
}

// Levels count from 1, slots from 0.
QWidget* backdropAt(int level) {
    if (level < 1 || level > kLevels)
        return nullptr;
    return backdropSlots[level - 1];
}
