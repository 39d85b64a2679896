#pragma once
// Starting other programs: the suite's tools, the text editor.

#include <QString>
#include <QStringList>

// EXECUTA_PROGRAMA: starts `program` with `arguments` as a separate process
// and does not wait for it. The arguments are handed over one by one, never
// through a shell, so a file name with spaces or quotes stays one argument.
// Returns whether the process started.
bool EXECUTA_PROGRAMA(const QString& program, const QStringList& arguments = {});
