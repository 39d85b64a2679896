#pragma once
// The desktop program's UserDialogs: message boxes with Portuguese buttons,
// file dialogs, and the system's own folder picker.

#include "shell/UserDialogs.h"

class WidgetDialogs : public UserDialogs {
public:
    int show(const UserMessage& message) override;
    QString pickFolder(const QString& title, const QString& start) override;
    QString pickFile(const QString& title, const QString& start, const QString& filter, bool save) override;
    void processEvents() override;
};

// The system's texts mark line breaks with "\r" (or "\r\n"); widgets want "\n".
QString displayText(const QString& text);
// A filter written "Aplicativos|*.exe|Todos|*.*" as a Qt file dialog filter.
QString fileDialogFilter(const QString& filter);
