// sagrespi-cli info: connects as the desktop program does (Veld.ini in the
// program folder) and prints the fiscal year and the municipality.
#include "CliCommand.h"

#include "shell/Tdm.h"
#include "shell/UserDialogs.h"

#include <QSqlRecord>
#include <QTextStream>
#include <QVariant>

int runInfo(const QStringList&) {
    Tdm& dm = Tdm::instance();
    if (!dm.connect())
        return 1;
    if (!dm.loadClientRecord()) {
        showMessage(dm.failureMessage(), Tdm::missingDatabaseTitle(), MsgIcon::Error);
        dm.disconnect();
        return 1;
    }
    QTextStream out(stdout);
    out << "Exercício: " << dm.MEXER << "\n"
        << "Município: " << dm.cliente().text("CLNT1") << "\n";
    dm.disconnect();
    return 0;
}
