/*
 * Holds the process-wide UserDialogs pointer, which falls back to a silent implementation that
 * shows nothing. The shorthands build a UserMessage and send it through dialogs().
 */
#include "shell/UserDialogs.h"

namespace {

class SilentDialogs : public UserDialogs {
public:
    // Answers the message's default button if it has one, else the first button given in the order
    // Ok, Yes, No, Cancel: BtnYes|BtnNo with no default answers BtnYes.
    int show(const UserMessage& m) override {
        if (m.defaultButton)
            return m.defaultButton;
        for (int b : {BtnOk, BtnYes, BtnNo, BtnCancel})
            if (m.buttons & b)
                return b;
        return BtnOk;
    }
    QString pickFolder(const QString&, const QString&) override { return {}; }
    QString pickFile(const QString&, const QString&, const QString&, bool) override { return {}; }
};

SilentDialogs silent;
UserDialogs* current = &silent;

} // namespace

UserDialogs& dialogs() {
    return *current;
}

void setDialogs(UserDialogs* d) {
    current = d ? d : &silent;
}

int showMessage(const QString& text, const QString& title, MsgIcon icon, int buttons) {
    return dialogs().show(UserMessage{title, text, icon, buttons, 0});
}

bool askYesNo(const QString& text, const QString& title, MsgIcon icon, int defaultButton) {
    return dialogs().show(UserMessage{title, text, icon, BtnYes | BtnNo, defaultButton}) == BtnYes;
}
