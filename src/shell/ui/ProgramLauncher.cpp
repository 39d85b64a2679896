/*
 * Starts a detached process that works in the program's own folder; an empty name is refused.
 */
#include "shell/ui/ProgramLauncher.h"

#include <QFileInfo>
#include <QProcess>

bool EXECUTA_PROGRAMA(const QString& program, const QStringList& arguments) {
    if (program.isEmpty())
        return false;
    return QProcess::startDetached(program, arguments, QFileInfo(program).absolutePath());
}
