#pragma once
// Starting other programs: the suite's tools, the text editor, the help viewer.

#include <QString>
#include <QStringList>

// EXECUTA_PROGRAMA: starts `program` with `arguments` as a separate process
// and does not wait for it. The arguments are handed over one by one, never
// through a shell, so a file name with spaces or quotes stays one argument.
// Returns whether the process started.
bool EXECUTA_PROGRAMA(const QString& program, const QStringList& arguments = {});

// ABRE_AJUDA: opens the help file VELD9.chm of the program folder at `topic`
// (for example "::/IDH_Topic1840.htm") in a CHM viewer (xchm or kchmviewer,
// whichever is installed; the desktop's handler for the file otherwise).
// Without the file: the message "O Arquivo de Ajuda do VELD 8.0 ..." (title
// "Arquivo de Ajuda", warning icon).
void ABRE_AJUDA(const QString& topic);

// The viewer command ABRE_AJUDA would run for `chmFile` and `topic`
// (program first); empty when no known viewer is on the PATH.
QStringList helpViewerCommand(const QString& chmFile, const QString& topic);
