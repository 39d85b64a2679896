#pragma once
// Sub-commands of sagrespi-cli. Each lives in its own file in app/cli and
// defines one function, declared here and listed once in the command table in
// main.cpp. A command gets its own arguments (after the command name) and
// returns the process exit code.

#include <QStringList>

int runAnnex(const QStringList& args);
int runCheck(const QStringList& args);
int runDemo(const QStringList& args);
int runExport(const QStringList& args);
int runInfo(const QStringList& args);
int runReportSample(const QStringList& args);
int runShow(const QStringList& args);
