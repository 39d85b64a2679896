#include "DemoCopy.h"

#include "CliRun.h"
#include "TestDatabase.h"
#include "shell/IniFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

namespace {

const QString kDataFolder = QStringLiteral("ARQ2011");

// The program that makes the demo identifies the template: a new build of it
// (a changed generator, schema or code list) makes a new one.
QString templateName() {
    const QFileInfo program(cliProgram());
    return QStringLiteral("demo-%1-%2").arg(program.size()).arg(program.lastModified().toMSecsSinceEpoch());
}

// Folder where the demo was made: every path its ini files hold starts there.
QString madeIn(const QString& installation) {
    return IniFile::read(installation + QStringLiteral("/Veld.ini"), QStringLiteral("VELD"),
                         QStringLiteral("Caminho_Base_Dados"));
}

bool copyFolder(const QString& from, const QString& to) {
    if (!QDir().mkpath(to))
        return false;
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = to + path.mid(from.size());
        if (!(it.fileInfo().isDir() ? QDir().mkpath(target) : QFile::copy(path, target)))
            return false;
    }
    return true;
}

// Templates of earlier builds, left when no test has used them for a while.
void removeStaleTemplates(const QString& root, const QString& current) {
    const QDateTime stale = QDateTime::currentDateTime().addSecs(-3600);
    for (const QFileInfo& old :
         QDir(root).entryInfoList({QStringLiteral("demo-*-*")}, QDir::Dirs | QDir::NoDotAndDotDot))
        if (old.fileName() != current && old.lastModified() < stale)
            QDir(old.absoluteFilePath()).removeRecursively();
}

// The template of this build: made by the first caller, published whole by a
// rename; a caller that made one at the same time as another uses the one
// published first.
QString demoTemplate(QString* error) {
    static QString path;
    static QString failure;
    if (!path.isEmpty() || !failure.isEmpty()) {
        *error = failure;
        return path;
    }
    const QString root = testRoot();
    const QString name = templateName();
    const QString shared = root + QLatin1Char('/') + name;
    if (!QFileInfo::exists(shared + QStringLiteral("/Veld.ini"))) {
        const QString building = root + QStringLiteral("/building-") + name + QLatin1Char('-') +
                                 QUuid::createUuid().toString(QUuid::Id128).left(8);
        const CliRun made = runCli({QStringLiteral("demo"), building});
        if (made.exitCode != 0) {
            QDir(building).removeRecursively();
            failure = QStringLiteral("sagrespi-cli demo %1 ended with %2: %3")
                          .arg(building)
                          .arg(made.exitCode)
                          .arg(made.output);
            *error = failure;
            return {};
        }
        if (!QDir().rename(building, shared))
            QDir(building).removeRecursively();
        removeStaleTemplates(root, name);
    }
    path = shared;
    return path;
}

// Points the copy's configuration at the copy: the paths its ini files hold
// begin with the folder where the template was made.
bool moveIniPaths(const QString& folder, const QString& from, QString* error) {
    const QByteArray before = from.toUtf8();
    const QByteArray after = (folder + QLatin1Char('/')).toUtf8();
    for (const QString& ini : {folder + QStringLiteral("/Veld.ini"),
                               folder + QLatin1Char('/') + kDataFolder + "/TCEPIPARAM.ini"}) {
        QFile f(ini);
        if (!f.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("cannot read %1").arg(ini);
            return false;
        }
        const QByteArray text = f.readAll().replace(before, after);
        f.close();
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(text) != text.size()) {
            *error = QStringLiteral("cannot write %1").arg(ini);
            return false;
        }
    }
    if (madeIn(folder) != folder + QLatin1Char('/')) {
        *error = QStringLiteral("%1/Veld.ini does not name its own folder").arg(folder);
        return false;
    }
    return true;
}

} // namespace

bool copyDemoInstallation(const QString& folder, QString* error) {
    const QString source = demoTemplate(error);
    if (source.isEmpty())
        return false;
    const QString target = QDir(folder).absolutePath();
    if (!copyFolder(source, target)) {
        *error = QStringLiteral("cannot copy the demo installation %1 to %2").arg(source, target);
        return false;
    }
    return moveIniPaths(target, madeIn(source), error);
}

QString demoDatabasePath(const QString& folder) {
    return QDir(folder).absolutePath() + QLatin1Char('/') + kDataFolder + QStringLiteral("/VELD2011.FDB");
}
