#pragma once
// Start-up of the desktop program's language: Qt's own dialogs (file and
// folder pickers, print, save-as, input boxes) in Brazilian Portuguese, and
// dates and numbers in the Brazilian form (dd/mm/yyyy, decimal comma).

class QObject;

// Loads Qt's Portuguese (Brazil) translations when they are installed (the
// Debian package qt6-translations-l10n) and sets the default locale pt_BR.
// Returns whether the translations were found; without them Qt's dialogs
// stay in English and nothing else changes.
bool installPortuguese(QObject* owner);
