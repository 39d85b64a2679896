#pragma once
// The one question asked before what the user typed is thrown away: a window
// with unsaved edits closing ("&Voltar", the title bar, Escape), or an edit
// abandoned by Escape. "Não" is the default, so a slip of Enter keeps the edits.

#include <QString>

// True when the user agrees to drop the unsaved edits.
bool confirmDiscardChanges();
QString discardChangesQuestion();
