#pragma once
// A UserDialogs for tests: records every message shown and answers questions
// and pickers from queues (default: the message's default/first button, and
// empty picks). Install with ScopedDialogs so a test never leaks it.

#include "shell/UserDialogs.h"

#include <QList>
#include <QQueue>

class ScriptedDialogs : public UserDialogs {
public:
    QList<UserMessage> shown;    // every message, in order
    QQueue<int> answers;         // next button to return from show()
    QQueue<QString> folderPicks; // next folder to return from pickFolder()
    QQueue<QString> filePicks;   // next file to return from pickFile()
    int processEventsCalls = 0;

    int show(const UserMessage& m) override;
    QString pickFolder(const QString&, const QString&) override;
    QString pickFile(const QString&, const QString&, const QString&, bool) override;
    void processEvents() override { ++processEventsCalls; }

    // Texts of the messages shown, in order.
    QStringList texts() const;
    const UserMessage& last() const { return shown.last(); }
};

class ScopedDialogs {
public:
    explicit ScopedDialogs(UserDialogs& d) { setDialogs(&d); }
    ~ScopedDialogs() { setDialogs(nullptr); }
    ScopedDialogs(const ScopedDialogs&) = delete;
    ScopedDialogs& operator=(const ScopedDialogs&) = delete;
};
