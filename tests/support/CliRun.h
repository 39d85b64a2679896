#pragma once
// Running this build's command-line program from a test. Every test program
// depends on it, so it is built before any test runs.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

struct CliRun {
    int exitCode = -1; // -1: it did not end in time; -9: it crashed or was killed
    QString output;    // standard output, with standard error in it unless kept apart
    QString errors;    // standard error, when kept apart
};

enum class CliErrors { Merged, Apart };

// The path of this build's sagrespi-cli.
QString cliProgram();

// Runs `sagrespi-cli args...` and waits for it (up to `timeoutMs`). With an
// `installation`, VELD_PROGRAM_DIR points at it for that run; `environment`
// adds further variables.
CliRun runCli(const QStringList& args, const QString& installation = {}, int timeoutMs = 600000,
              CliErrors errors = CliErrors::Merged, const QList<QPair<QString, QString>>& environment = {});
