#pragma once
// Opening a file in the user's text editor, the program Veld.ini names in
// [VODAV] BLOCO_NOTAS.

#include <QString>

// Starts the editor on `path` and does not wait for it. The path is the
// editor's only argument, handed over without a shell, so spaces or quotes in
// it stay one argument. False, and nothing happens, when the path is empty or
// the file or the editor does not exist.
bool openInTextEditor(const QString& path);
