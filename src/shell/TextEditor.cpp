#include "shell/TextEditor.h"

#include "shell/VeldIni.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

bool openInTextEditor(const QString& path) {
    if (path.isEmpty() || !QFileInfo::exists(path))
        return false;
    const QString editor = VeldIni::read().blocoNotas.trimmed();
    if (editor.isEmpty() || !QFileInfo::exists(editor))
        return false;
    // Started in its own folder, as the suite's other programs are.
    return QProcess::startDetached(editor, {QDir::toNativeSeparators(path)},
                                   QFileInfo(editor).absolutePath());
}
