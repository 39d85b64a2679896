#include "CliRun.h"

#include <QProcess>
#include <QProcessEnvironment>

QString cliProgram() { return QStringLiteral(SAGRES_CLI); }

CliRun runCli(const QStringList& args, const QString& installation, int timeoutMs) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!installation.isEmpty())
        env.insert(QStringLiteral("VELD_PROGRAM_DIR"), installation);
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(cliProgram(), args);
    CliRun r;
    if (!p.waitForFinished(timeoutMs))
        return r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.output = QString::fromUtf8(p.readAll());
    return r;
}
