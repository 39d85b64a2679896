#pragma once
// The one door through which the logic and the windows talk to the user:
// message boxes, questions, file and folder pickers. The desktop program
// installs a widget implementation, the command line a terminal one, and
// tests a scripted one (tests/support/ScriptedDialogs.h) that records every
// message and answers from a queue.
//
// Only from the main (GUI) thread.

#include <QMap>
#include <QString>
#include <QStringList>

enum class MsgIcon { None, Information, Warning, Error, Question };

// Buttons are flags; show() returns the one pressed.
enum MsgButton : int { BtnOk = 1, BtnYes = 2, BtnNo = 4, BtnCancel = 8 };

struct UserMessage {
    QString title;
    QString text; // "\r" in the system's texts is a line break; shown as such
    MsgIcon icon = MsgIcon::Information;
    int buttons = BtnOk;
    int defaultButton = 0; // 0: the first of the buttons given
    // Buttons with captions of their own ("&PAGA" on BtnYes): a choice, not a
    // yes/no; Esc or closing the box then answers 0.
    QMap<int, QString> captions = {};
};

class UserDialogs {
public:
    virtual ~UserDialogs() = default;
    // Shows a message or a question and returns the button pressed.
    virtual int show(const UserMessage& message) = 0;
    // Asks for an existing folder; empty when cancelled.
    virtual QString pickFolder(const QString& title, const QString& start) = 0;
    // Asks for a file to open (save == false) or to write (save == true); empty when cancelled.
    virtual QString pickFile(const QString& title, const QString& start, const QString& filter,
                             bool save) = 0;
    // Lets pending window events run (repaint progress, read "Cancelar"). No-op headless.
    virtual void processEvents() {}
};

// The dialogs in use. Never null: until a program installs its own, a silent
// implementation answers Ok / the default button and records nothing.
UserDialogs& dialogs();
// Installs `d` (not owned); nullptr restores the silent implementation.
void setDialogs(UserDialogs* d);

// Shorthands for the common cases.
int showMessage(const QString& text, const QString& title, MsgIcon icon, int buttons = BtnOk);
// `defaultButton` BtnNo where a slip of Enter would lose data (deleting, leaving without saving).
bool askYesNo(const QString& text, const QString& title, MsgIcon icon = MsgIcon::Question,
              int defaultButton = BtnYes);
