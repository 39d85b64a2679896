/*
 * Runs this build's command-line program as a child process with an adjusted environment, and
 * returns its exit code and decoded output.
 */
#include "CliRun.h"

#include <QProcess>
#include <QProcessEnvironment>

QString cliProgram() {
    return QStringLiteral(SAGRES_CLI);
}

CliRun runCli(const QStringList& args, const QString& installation, int timeoutMs, CliErrors errors,
              const QList<QPair<QString, QString>>& environment) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!installation.isEmpty())
        env.insert(QStringLiteral("VELD_PROGRAM_DIR"), installation);
    // Inserted after VELD_PROGRAM_DIR, so an entry of that name here wins over the installation.
    for (const auto& [name, value] : environment)
        env.insert(name, value);
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(errors == CliErrors::Merged ? QProcess::MergedChannels
                                                        : QProcess::SeparateChannels);
    p.start(cliProgram(), args);
    CliRun r;
    // On timeout the result keeps its defaults: exit code -1, empty output.
    if (!p.waitForFinished(timeoutMs))
        return r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -9;
    r.output = QString::fromUtf8(p.readAllStandardOutput());
    r.errors = QString::fromUtf8(p.readAllStandardError());
    return r;
}
