// sagrespi-cli info: connects as the desktop program does (Veld.ini in the
// installation folder) and prints the fiscal year, the municipality and the
// installation folder it read.
#include "CliCommand.h"

#include "shell/Tdm.h"
#include "shell/UserDialogs.h"
#include "shell/VeldIni.h"

#include <QSqlRecord>
#include <QTextStream>
#include <QVariant>

namespace {

// Which Veld.ini was read: the first thing to look at when the database is not found.
QString installationLine() {
    const InstallationFolder folder = installationFolder();
    return QStringLiteral("Instalação: ") + folder.path + QStringLiteral(" (") +
           installationSourceText(folder.source) + QStringLiteral(")\n");
}

} // namespace

int runInfo(const QStringList& args) {
    if (args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h"))) {
        QTextStream(stdout)
            << "usage: sagrespi-cli info\n"
               "  prints the fiscal year, the municipality and the installation folder whose\n"
               "  Veld.ini was read; exits 1 when the database cannot be opened\n";
        return 0;
    }
    Tdm& dm = Tdm::instance();
    bool ok = dm.connect();
    if (ok && !dm.loadClientRecord()) {
        showMessage(dm.failureMessage(), Tdm::missingDatabaseTitle(), MsgIcon::Error);
        ok = false;
    }
    if (!ok) {
        dm.disconnect();
        QTextStream(stderr) << installationLine();
        return 1;
    }
    QTextStream out(stdout);
    out << "Exercício: " << dm.MEXER << "\n"
        << "Município: " << dm.cliente().text("CLNT1") << "\n"
        << installationLine();
    dm.disconnect();
    return 0;
}
