/*
 * Keeps a process-wide table of window factories keyed by menu entry. Registration inserts or
 * replaces entries, and lookups return a pointer into that table or nullptr.
 */
#include "shell/ui/WindowRegistry.h"

#include <QHash>

namespace {

QHash<QString, RegisteredWindow>& registry() {
    // A function-local static is constructed on first use, whichever caller comes first.
    static QHash<QString, RegisteredWindow> windows;
    return windows;
}

} // namespace

void registerWindow(const QString& key, WindowFactory factory, WindowMode mode) {
    // Inserting an existing key replaces its entry.
    registry().insert(key, RegisteredWindow{key, std::move(factory), mode});
}

const RegisteredWindow* registeredWindow(const QString& key) {
    auto it = registry().constFind(key);
    return it == registry().constEnd() ? nullptr : &it.value();
}

QStringList registeredWindowKeys() {
    QStringList keys = registry().keys();
    // Sorted so the listing does not follow the hash's order.
    keys.sort();
    return keys;
}
