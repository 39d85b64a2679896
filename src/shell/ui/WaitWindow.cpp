/*
 * Shows a small "Aguarde..." window as soon as it is constructed and leaves it on screen until the
 * object is destroyed. The constructor builds the window, sizes it, centres it, shows it and lets
 * it paint before it returns.
 */
#include "shell/ui/WaitWindow.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QStyle>

WaitWindow::WaitWindow(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::Tool) {
    // About 90% opaque, so what lies beneath shows faintly.
    setWindowOpacity(230.0 / 255.0);
    // Shown without activation, so focus and keyboard input stay in the window that started the
    // work.
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* picture = new QLabel(this);
    picture->setPixmap(style()->standardIcon(QStyle::SP_BrowserReload).pixmap(48, 48));
    auto* label = new QLabel(QStringLiteral("Aguarde..."), this);
    QFont f = label->font();
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    label->setFont(f);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 18);
    layout->addWidget(picture);
    layout->addWidget(label);
    // The window must have its final size before centring, because `rect()` gives that size.
    adjustSize();
    const QWidget* over = parent ? parent->window() : nullptr;
    // Centres over the parent's top-level window, or over the primary screen's free area when
    // there is no parent.
    const QRect area = over ? over->geometry() : QApplication::primaryScreen()->availableGeometry();
    move(area.center() - rect().center());
    show();
    // Lets the window paint now, since the caller's long operation will keep the event loop from
    // running.
    QApplication::processEvents();
}
