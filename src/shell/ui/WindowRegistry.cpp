#include "shell/ui/WindowRegistry.h"

#include <QHash>

namespace {

// Function-local so that registrations from other files' static objects find
// it constructed whatever the order of static initialisation.
QHash<QString, RegisteredWindow>& registry() {
    static QHash<QString, RegisteredWindow> windows;
    return windows;
}

} // namespace

WindowRegistration::WindowRegistration(const char* key, WindowFactory factory, bool inner)
    : WindowRegistration(key, std::move(factory), inner ? WindowMode::Inner : WindowMode::Modal) {}

WindowRegistration::WindowRegistration(const char* key, WindowFactory factory, WindowMode mode) {
    const QString k = QString::fromLatin1(key);
    registry().insert(k, RegisteredWindow{k, std::move(factory), mode});
}

const RegisteredWindow* registeredWindow(const QString& key) {
    auto it = registry().constFind(key);
    return it == registry().constEnd() ? nullptr : &it.value();
}

QStringList registeredWindowKeys() {
    QStringList keys = registry().keys();
    keys.sort();
    return keys;
}
