#pragma once
// Running this build's command-line program from a test. Every test program
// depends on it, so it is built before any test runs.

#include <QString>
#include <QStringList>

struct CliRun {
    int exitCode = -1; // -1: it crashed or did not end in time
    QString output;    // standard output and error, merged
};

// The path of this build's sagrespi-cli.
QString cliProgram();

// Runs `sagrespi-cli args...` and waits for it (up to `timeoutMs`). With an
// `installation`, VELD_PROGRAM_DIR points at it for that run.
CliRun runCli(const QStringList& args, const QString& installation = {}, int timeoutMs = 600000);
