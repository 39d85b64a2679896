#pragma once
// Sub-commands of sagrespi-cli. Each lives in its own file in app/cli and
// registers itself with a static CliCommand object:
//
//   static CliCommand reg{"info", "print the fiscal year and municipality", &runInfo};
//
// A command gets its own arguments (after the command name) and returns the
// process exit code.

#include <QStringList>
#include <functional>

struct CliCommand {
    using Run = std::function<int(const QStringList& args)>;
    CliCommand(const char* name, const char* summary, Run run);
};

struct CliCommandEntry {
    QString name;
    QString summary;
    CliCommand::Run run;
};

const QList<CliCommandEntry>& cliCommands();
