#pragma once
// EXIBE_MODAL: every window opened from the menu is shown modally above a
// dimmed backdrop covering the whole desktop, so that the user sees only the
// window in front. A window opened from such a window gets a second backdrop
// above the first, up to five levels.
//
// Only from the GUI thread.

class QWidget;

// Modal results as the windows report them.
enum ModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2 };

// Shows `window` modally above a new backdrop and returns its modal result:
// for a QDialog, accept() gives mrOk, reject() or closing it gives mrCancel,
// done(n) with any other n gives n. A plain QWidget is shown as an
// application-modal window; its result is its "modalResult" property when set
// on closing, mrCancel otherwise.
// When five backdrops are already in use the window is not shown and mrNone
// is returned. The caller keeps ownership of `window` and deletes it afterwards.
int EXIBE_MODAL(QWidget* window);

// Shows `window` modally without a backdrop; same results as EXIBE_MODAL.
int showModal(QWidget* window);

// Number of backdrop levels in use (0 to 5).
int backdropLevelsInUse();
// The backdrop window of `level` (1 to 5), nullptr when that level is free.
QWidget* backdropAt(int level);
