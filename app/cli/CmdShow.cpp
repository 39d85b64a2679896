// sagrespi-cli show FILE [--csv]: prints the records of a written SAGRES file
// with the titles of its fields, or as CSV. The layout comes from the ending
// of the file's name. Exit codes: 0 shown, 1 the file cannot be read, 2 a
// usage error or a file that is none of the SAGRES files.
#include "CliCommand.h"

#include "viewer/DeliveryFile.h"
#include "viewer/DeliveryListing.h"

#include <QTextStream>

namespace {

const char usage[] = "usage: sagrespi-cli show FILE [--csv]\n"
                     "  FILE   a written SAGRES file; its layout comes from the ending of its name\n"
                     "  --csv  the records as CSV instead of titled fields\n";

} // namespace

int runShow(const QStringList& args) {
    QTextStream err(stderr);
    if (args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h"))) {
        QTextStream(stdout) << usage;
        return 0;
    }
    QString path;
    bool csv = false;
    for (const QString& arg : args) {
        if (arg == QLatin1String("--csv")) {
            csv = true;
        } else if (arg.startsWith(QLatin1String("--")) || !path.isEmpty()) {
            err << "sagrespi-cli show: unknown argument '" << arg << "'\n" << usage;
            return 2;
        } else {
            path = arg;
        }
    }
    if (path.isEmpty()) {
        err << usage;
        return 2;
    }
    if (!DeliveryFile::layoutFor(path)) {
        err << "sagrespi-cli show: " << path
            << ": not a SAGRES file (the name must end with one of the 41 file names, e.g. Empenhos.txt)\n";
        return 2;
    }
    DeliveryFile file;
    QString error;
    if (!file.open(path, &error)) {
        err << "sagrespi-cli show: " << error << "\n";
        return 1;
    }
    QTextStream out(stdout);
    if (csv)
        writeDeliveryCsv(file, out);
    else
        writeDeliveryText(file, out);
    return 0;
}
