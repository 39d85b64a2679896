/*
 * Test UserDialogs: show() records each message, then answers from the queue, the default button,
 * or the first offered of Ok, Yes, No, Cancel; pickers dequeue or give empty.
 */
#include "ScriptedDialogs.h"

int ScriptedDialogs::show(const UserMessage& m) {
    shown.append(m);
    if (!answers.isEmpty())
        return answers.dequeue();
    if (m.defaultButton)
        return m.defaultButton;
    for (int b : {BtnOk, BtnYes, BtnNo, BtnCancel})
        if (m.buttons & b)
            return b;
    // Reached when nothing is queued, no default is set and none of the four is offered.
    return BtnOk;
}

QString ScriptedDialogs::pickFolder(const QString&, const QString&) {
    return folderPicks.isEmpty() ? QString() : folderPicks.dequeue();
}

QString ScriptedDialogs::pickFile(const QString&, const QString&, const QString&, bool) {
    return filePicks.isEmpty() ? QString() : filePicks.dequeue();
}

QStringList ScriptedDialogs::texts() const {
    QStringList out;
    for (const auto& m : shown)
        out << m.text;
    return out;
}
