#pragma once
// Messages printed on the terminal. Questions take the answer set by
// setAnswer() (the command's switch); pickers return nothing.
#include "shell/UserDialogs.h"

class TerminalDialogs : public UserDialogs {
public:
    int show(const UserMessage& m) override;
    QString pickFolder(const QString&, const QString&) override { return {}; }
    QString pickFile(const QString&, const QString&, const QString&, bool) override { return {}; }
    // Button returned for questions (those with Yes/No); 0 = the default button.
    static void setAnswer(int button);
};
