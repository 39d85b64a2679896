// sagrespi-cli: the system's headless work (demo installation, information,
// export) from a terminal. Runs without a display.
#include "CliCommand.h"
#include "TerminalDialogs.h"
#include "shell/VeldIni.h"

#include <QGuiApplication>
#include <QTextStream>
#include <algorithm>
#include <vector>

namespace {

// The name typed after the program, its one-line help text and the function that gets the
// remaining arguments.
struct CliCommand {
    const char* name;
    const char* summary;
    int (*run)(const QStringList& args);
};

// Every command, one line each (its function is declared in CliCommand.h).
const CliCommand kCommands[] = {
    {"annex", "print a municipal annex to PDF and/or CSV (see annex --help)", &runAnnex},
    {"check", "check a month's delivery folder before it goes to the court (see check --help)", &runCheck},
    {"demo", "create a demo installation (fiscal year 2011) in a folder", &runDemo},
    {"export", "write the month's SAGRES files (see export --help)", &runExport},
    {"info", "print the fiscal year, the municipality and the installation folder", &runInfo},
    {"report-sample", "print a sample grouped report to a PDF file (--out FILE.pdf)", &runReportSample},
    {"show", "print the records of a written SAGRES file with field titles (--csv for CSV)", &runShow},
};

int printHelp(QTextStream& out) {
    out << "usage: sagrespi-cli COMMAND [ARGS]\n\ncommands:\n";
    // Sorted on a copy, so the help lists commands alphabetically whatever the table's order.
    std::vector<CliCommand> list(std::begin(kCommands), std::end(kCommands));
    std::sort(list.begin(), list.end(), [](auto& a, auto& b) { return qstrcmp(a.name, b.name) < 0; });
    for (const CliCommand& c : list)
        out << "  " << QString::fromUtf8(c.name).leftJustified(10) << " " << QString::fromUtf8(c.summary)
            << "\n";
    out << "\nThe installation (the folder of Veld.ini) is VELD_PROGRAM_DIR when set, else the program's\n"
           "own folder when it holds Veld.ini, else "
        << kSystemInstallationFolder << "; 'info' says which one was used.\n";
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Reports are drawn to PDF, which needs a GUI application but no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName("sagrespi-cli");
    // Installed before any command runs, so questions raised by the logic are answered from
    // TerminalDialogs' set answer instead of waiting on a user.
    TerminalDialogs terminal;
    setDialogs(&terminal);

    QStringList args = app.arguments().mid(1);
    QTextStream out(stdout);
    // No arguments, "help", "--help" or "-h" print the help and exit 0, since printHelp returns 0.
    if (args.isEmpty() || args[0] == "help" || args[0] == "--help" || args[0] == "-h")
        return printHelp(out);
    // The command's name is taken off so each command sees only its own arguments; names match
    // exactly and case-sensitively.
    const QString name = args.takeFirst();
    for (const CliCommand& c : kCommands)
        if (name == QLatin1String(c.name))
            return c.run(args);
    QTextStream(stderr) << "sagrespi-cli: unknown command '" << name << "'\n";
    // The complaint goes to standard error but the help to standard output; exit code 2 marks a
    // usage error.
    printHelp(out);
    return 2;
}
