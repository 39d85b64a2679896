// sagrespi-cli demo DIR [--size N] [--force]: creates a demo installation of
// the suite (fiscal year 2011) in DIR.
#include "CliCommand.h"
#include "demo/DemoInstallation.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTextStream>

namespace {

// Printed to stdout with exit 0 for --help, and to stderr with exit 2 through usage() for bad
// arguments.
const char usageText[] = "usage: sagrespi-cli demo DIR [--size N] [--force]\n"
                         "  creates DIR/Veld.ini, DIR/ARQ2011/VELD2011.FDB, DIR/ARQ2011/TCEPIPARAM.ini,\n"
                         "  DIR/TABDEF/ (SAGRES code lists) and DIR/SAGRES/ (output folder)\n"
                         "  --size N   N times the commitments, payments and journal entries of a year\n"
                         "  DIR must be new or empty\n"
                         "  --force    create it in a DIR that is not empty, replacing an installation or a\n"
                         "             year's database (ARQ2011/VELD2011.FDB) already there\n";

// Returns 2 so that argument errors can `return usage(err)` directly.
int usage(QTextStream& err) {
    err << usageText;
    return 2;
}

} // namespace

int runDemo(const QStringList& args) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h"))) {
        out << usageText;
        return 0;
    }
    DemoOptions options;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--force")) {
            options.force = true;
        } else if (a == QLatin1String("--size") && i + 1 < args.size()) {
            bool ok = false;
            options.size = args[++i].toInt(&ok);
            if (!ok || options.size < 1 || options.size > 1000) {
                err << "sagrespi-cli demo: --size must be a whole number from 1 to 1000\n";
                return 2;
            }
        } else if (a.startsWith(QLatin1Char('-')) || !options.folder.isEmpty()) {
            return usage(err);
        } else {
            options.folder = a;
        }
    }
    if (options.folder.isEmpty())
        return usage(err);

    // The timer starts just before creation, so the milliseconds reported cover only
    // createDemoInstallation.
    QElapsedTimer timer;
    timer.start();
    DemoResult result;
    QString error;
    if (!createDemoInstallation(options, &result, &error)) {
        err << "sagrespi-cli demo: " << error << "\n";
        return 1;
    }
    // The absolute path is printed so the VELD_PROGRAM_DIR line works whatever the current
    // directory is.
    out << "Demo installation created in " << QDir(options.folder).absolutePath() << "\n"
        << "  database: " << result.databasePath << " (" << result.rows << " rows, " << timer.elapsed()
        << " ms)\n"
        << "  run with VELD_PROGRAM_DIR=" << QDir(options.folder).absolutePath() << "\n";
    return 0;
}
