#pragma once
// How a window reaches the main window's menu without the main window knowing
// it: a factory registered under the key of its menu entry (the objectName of
// the menu action or button; the captions are in TFrmPrincipalPI2011.cpp).
// Every window of the program is registered by registerWindows(), one line per
// window in WindowTable.cpp. The main window enables an entry only when a
// factory is registered for its key; entries without a window stay visible
// and disabled.
//
// How the window is opened (WindowMode):
// - Modal: the factory gets the main window as parent; the window is shown
//   with EXIBE_MODAL (above a dimmed backdrop) and deleted when it returns.
//   Return a QDialog: accept() = confirmed, reject()/closing = cancelled.
// - Inner: the factory gets the main window's frame as parent; the window
//   fills the frame, one inner window at a time. It is deleted when it closes
//   (Qt::WA_DeleteOnClose is set), so a window that ends itself just calls
//   close().
// - ModalWithoutBackdrop: shown modally (exec()) without the backdrop, then deleted.

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

enum class WindowMode { Modal, Inner, ModalWithoutBackdrop };

using WindowFactory = std::function<QWidget*(QWidget* parent)>;

struct RegisteredWindow {
    QString key;
    WindowFactory factory;
    WindowMode mode = WindowMode::Modal;
};

// Registers every window of the program (WindowTable.cpp). Call it once at
// start-up, before the main window is built; calling it again changes nothing.
void registerWindows();

// Registers (or replaces) the window under `key`.
void registerWindow(const QString& key, WindowFactory factory, WindowMode mode = WindowMode::Modal);

// The registration for `key`, or nullptr when no window registered it.
const RegisteredWindow* registeredWindow(const QString& key);
// Every registered key (for diagnostics and tests).
QStringList registeredWindowKeys();
