#include "TestDatabase.h"

#include "shell/DatabaseCreator.h"
#include "shell/IniFile.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QUuid>
#include <cstdio>
#include <cstdlib>

namespace {

// The folder of every test program's files.
QString testFolder() {
    const QString base = qEnvironmentVariable("SAGRES_TEST_TMP");
    return base.isEmpty() ? QDir::tempPath() + QStringLiteral("/sagres-test") : base;
}

// This process's folder of test files, removed when the program ends.
class ProcessFolder {
public:
    ProcessFolder() {
        const QString base = testFolder();
        m_path = QDir(base).absoluteFilePath(QStringLiteral("p%1-%2")
                                                 .arg(QCoreApplication::applicationPid())
                                                 .arg(QUuid::createUuid().toString(QUuid::Id128).left(8)));
        QDir().mkpath(m_path);
        // Folders left behind by test programs that crashed long ago.
        const QDateTime stale = QDateTime::currentDateTime().addSecs(-12 * 3600);
        for (const QFileInfo& old :
             QDir(base).entryInfoList({QStringLiteral("p*-*")}, QDir::Dirs | QDir::NoDotAndDotDot))
            if (old.lastModified() < stale)
                QDir(old.absoluteFilePath()).removeRecursively();
    }
    ~ProcessFolder() { QDir(m_path).removeRecursively(); }
    const QString& path() const { return m_path; }

private:
    QString m_path;
};

ProcessFolder& processFolder() {
    static ProcessFolder folder;
    return folder;
}

QString uniqueName(const QString& name) {
    static QMutex mutex;
    static int counter = 0;
    QMutexLocker lock(&mutex);
    QString safe = name;
    for (QChar& c : safe)
        if (!c.isLetterOrNumber() && c != '_' && c != '-')
            c = '_';
    return QStringLiteral("%1-%2").arg(++counter, 4, 10, QLatin1Char('0')).arg(safe);
}

// The schema scripts' fingerprint: a template serves every test program
// built with the same scripts.
QString schemaFingerprint() {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const QString& script : schemaScripts()) {
        QFile f(script);
        f.open(QIODevice::ReadOnly);
        hash.addData(script.toUtf8());
        hash.addData(f.readAll());
    }
    return QString::fromLatin1(hash.result().toHex().left(16));
}

// A database with the whole schema, built by the first test program that
// needs it and shared by the later ones (each test case may run as a program
// of its own); they only ever copy it.
const QString& templateDatabase() {
    static const QString path = [] {
        const QString shared =
            testFolder() + QStringLiteral("/template-") + schemaFingerprint() + QStringLiteral(".fdb");
        if (QFileInfo::exists(shared))
            return shared;
        const QString building = processFolder().path() + QStringLiteral("/template.fdb");
        QString error;
        if (!createDatabase(building, &error, ForcedWrites::Off)) {
            std::fprintf(stderr, "cannot create the test database template: %s\n", qPrintable(error));
            std::abort();
        }
        // Published whole by a rename; a program that built the same template
        // at the same time keeps its own.
        return QFile::rename(building, shared) ? shared : building;
    }();
    return path;
}

void copyTemplate(const QString& target) {
    if (!QFile::copy(templateDatabase(), target)) {
        std::fprintf(stderr, "cannot copy the test database to %s\n", qPrintable(target));
        std::abort();
    }
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

} // namespace

QString testRoot() {
    const QString base = qEnvironmentVariable("SAGRES_TEST_TMP");
    if (!base.isEmpty())
        QDir().mkpath(base);
    return base.isEmpty() ? QDir::tempPath() : base;
}

QString createTestDatabase(const QString& name) {
    const QString target =
        processFolder().path() + QLatin1Char('/') + uniqueName(name) + QStringLiteral(".fdb");
    copyTemplate(target);
    return target;
}

TestInstallation::TestInstallation(const QString& year) : m_year(year) {
    m_folder = processFolder().path() + QLatin1Char('/') + uniqueName(QStringLiteral("installation"));
    QDir().mkpath(dataFolder());
    QDir().mkpath(tabdefFolder());

    IniFile veld(m_folder + QStringLiteral("/Veld.ini"));
    veld.setValue(QStringLiteral("VELD"), QStringLiteral("Ano"), m_year);
    veld.setValue(QStringLiteral("VELD"), QStringLiteral("Servidor"), QString());
    veld.setValue(QStringLiteral("VELD"), QStringLiteral("Caminho_Base_Dados"), m_folder + QLatin1Char('/'));
    veld.save();
    QFile param(dataFolder() + QStringLiteral("/TCEPIPARAM.ini"));
    param.open(QIODevice::WriteOnly);
    param.close();
    copyTemplate(databasePath());

    m_hadProgramDir = qEnvironmentVariableIsSet("VELD_PROGRAM_DIR");
    m_oldProgramDir = qgetenv("VELD_PROGRAM_DIR");
    qputenv("VELD_PROGRAM_DIR", QFile::encodeName(m_folder));
}

TestInstallation::~TestInstallation() {
    if (m_hadProgramDir)
        qputenv("VELD_PROGRAM_DIR", m_oldProgramDir);
    else
        qunsetenv("VELD_PROGRAM_DIR");
    QDir(m_folder).removeRecursively();
}

QString TestInstallation::dataFolder() const {
    return m_folder + QStringLiteral("/ARQ") + m_year;
}

QString TestInstallation::databasePath() const {
    return dataFolder() + QStringLiteral("/VELD") + m_year + QStringLiteral(".FDB");
}

QString TestInstallation::tabdefFolder() const {
    return m_folder + QStringLiteral("/TABDEF");
}
