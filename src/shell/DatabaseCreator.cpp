/*
 * Creates an empty Firebird database from the .sql scripts embedded under :/db, using the isql and
 * gfix command-line tools. createDatabase first checks that the target does not exist yet and that
 * the scripts and tools are there. It writes a CREATE DATABASE script and the concatenated schema
 * into a temporary folder. It then runs isql to create the file, gfix to switch to async writes,
 * isql again for the schema and, unless ForcedWrites::Off, gfix back to sync. Any failing tool run
 * removes the target file.
 */
#include "shell/DatabaseCreator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// Names are tried in order, and the first one found on the search path wins: isql-fb before isql,
// gfix before gfix-fb.
QString findTool(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!found.isEmpty())
            return found;
    }
    return {};
}

void setError(QString* error, const QString& text) {
    if (error)
        *error = text;
}

// Runs a Firebird tool; the tools are quiet when they succeed, so any output
// is the error text.
bool runTool(const QString& program, const QStringList& args, QString* error) {
    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(program, args);
    // The process gets up to 30 s to start and 5 min to finish. On either timeout the error is
    // set, then the process is killed and given 5 s to exit.
    if (!run.waitForStarted(30000) || !run.waitForFinished(300000)) {
        setError(error, QStringLiteral("%1: %2").arg(QFileInfo(program).fileName(), run.errorString()));
        run.kill();
        run.waitForFinished(5000);
        return false;
    }
    const QString output = QString::fromUtf8(run.readAll()).trimmed();
    // A zero exit code is not enough. Any printed text, even a warning, counts as failure and
    // becomes the error message.
    if (run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0 || !output.isEmpty()) {
        setError(error, output.isEmpty() ? QStringLiteral("%1 terminou com o código %2.")
                                               .arg(QFileInfo(program).fileName())
                                               .arg(run.exitCode())
                                         : output);
        return false;
    }
    return true;
}

bool writeFile(const QString& path, const QByteArray& data, QString* error) {
    QFile out(path);
    // A short write fails just as a failed open does.
    if (!out.open(QIODevice::WriteOnly) || out.write(data) != data.size()) {
        setError(error, out.errorString());
        return false;
    }
    return true;
}

} // namespace

QStringList schemaScripts() {
    QStringList names =
        QDir(QStringLiteral(":/db")).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    // QDir::Name sorting means the file names decide the order the scripts run in. The ":/db/"
    // prefix turns the bare names back into resource paths that QFile can open.
    for (QString& n : names)
        n = QStringLiteral(":/db/") + n;
    return names;
}

bool createDatabase(const QString& path, QString* error, ForcedWrites writes) {
    const QString target = QFileInfo(path).absoluteFilePath();
    if (QFileInfo::exists(target)) {
        setError(error, QStringLiteral("O arquivo %1 já existe.").arg(target));
        return false;
    }
    const QStringList scripts = schemaScripts();
    if (scripts.isEmpty()) {
        setError(error, QStringLiteral("Os scripts do banco de dados não estão no programa."));
        return false;
    }
    const QString isql = findTool({"isql-fb", "isql"});
    const QString gfix = findTool({"gfix", "gfix-fb"});
    if (isql.isEmpty() || gfix.isEmpty()) {
        setError(error, QStringLiteral("As ferramentas isql-fb e gfix do Firebird não foram encontradas."));
        return false;
    }
    QTemporaryDir work;
    if (!work.isValid()) {
        setError(error, work.errorString());
        return false;
    }

    // The path goes into a quoted SQL literal: quotes inside it are doubled.
    const QByteArray create = "CREATE DATABASE '" +
                              QString(target).replace('\'', QStringLiteral("''")).toUtf8() +
                              "' USER 'SYSDBA' PAGE_SIZE 8192 DEFAULT CHARACTER SET WIN1252;\n";
    QByteArray schema;
    for (const QString& name : scripts) {
        QFile f(name);
        if (!f.open(QIODevice::ReadOnly)) {
            setError(error, QStringLiteral("Não foi possível ler %1.").arg(name));
            return false;
        }
        // The added newline keeps the last line of one script from joining the first line of the
        // next.
        schema += f.readAll() + "\n";
    }
    const QString createPath = work.filePath(QStringLiteral("create.sql"));
    const QString schemaPath = work.filePath(QStringLiteral("schema.sql"));
    if (!writeFile(createPath, create, error) || !writeFile(schemaPath, schema, error))
        return false;

    // The schema is applied with forced writes off: with them on, every DDL
    // commit waits for the disk and creation takes many times longer.
    const QStringList isqlArgs = {QStringLiteral("-q"), QStringLiteral("-bail"), QStringLiteral("-ch"),
                                  QStringLiteral("UTF8")};
    // If creation fails, the target is removed in case isql left a partial file behind.
    bool ok = runTool(isql, isqlArgs + QStringList{QStringLiteral("-i"), createPath}, error);
    if (!ok) {
        QFile::remove(target);
        return false;
    }
    // The && chain stops at the first failing step. With ForcedWrites::Off the final gfix is
    // skipped, and the database stays in async write mode.
    ok = runTool(gfix, {QStringLiteral("-write"), QStringLiteral("async"), target}, error) &&
         runTool(isql, isqlArgs + QStringList{target, QStringLiteral("-i"), schemaPath}, error) &&
         (writes == ForcedWrites::Off ||
          runTool(gfix, {QStringLiteral("-write"), QStringLiteral("sync"), target}, error));
    if (!ok)
        QFile::remove(target);
    return ok;
}
