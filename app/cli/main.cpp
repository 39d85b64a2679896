// sagrespi-cli: the system's headless work (demo installation, information,
// export) from a terminal. Runs without a display.
#include "CliCommand.h"
#include "TerminalDialogs.h"

#include <QGuiApplication>
#include <QTextStream>
#include <algorithm>

namespace {
QList<CliCommandEntry>& registry() {
    static QList<CliCommandEntry> list;
    return list;
}
} // namespace

CliCommand::CliCommand(const char* name, const char* summary, Run run) {
    registry().append({QString::fromUtf8(name), QString::fromUtf8(summary), std::move(run)});
}

const QList<CliCommandEntry>& cliCommands() { return registry(); }

static int printHelp(QTextStream& out) {
    out << "usage: sagrespi-cli COMMAND [ARGS]\n\ncommands:\n";
    auto list = registry();
    std::sort(list.begin(), list.end(), [](auto& a, auto& b) { return a.name < b.name; });
    for (const auto& c : list)
        out << "  " << c.name.leftJustified(10) << " " << c.summary << "\n";
    out << "\nThe installation is the program folder, or VELD_PROGRAM_DIR when set.\n";
    return 0;
}

int main(int argc, char** argv) {
    // Reports are drawn to PDF, which needs a GUI application but no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName("sagrespi-cli");
    TerminalDialogs terminal;
    setDialogs(&terminal);

    QStringList args = app.arguments().mid(1);
    QTextStream out(stdout);
    if (args.isEmpty() || args[0] == "help" || args[0] == "--help" || args[0] == "-h")
        return printHelp(out);
    const QString name = args.takeFirst();
    for (const auto& c : registry())
        if (c.name == name)
            return c.run(args);
    QTextStream(stderr) << "sagrespi-cli: unknown command '" << name << "'\n";
    printHelp(out);
    return 2;
}
