/*
 * Builds a private root folder for the embedded Firebird engine and points the engine at it. The
 * folder holds a firebird.conf that includes the installation's own and appends the two memory
 * settings only when the installation leaves them unset. It also holds links to every other entry
 * of the installation and real copies of the intl/ character-set modules. useEmbeddedEngineRoot()
 * finds the installation through the loaded client library, prepares the folder under the user's
 * cache location and sets FIREBIRD, once per process. The helpers leave unchanged files alone, so
 * a repeated start only rewrites what differs.
 */
#include "shell/EmbeddedEngine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextStream>
#include <dlfcn.h>
#include <ibase.h>

namespace {

// Lets every caller pass a null `error` when it does not want the text.
void setError(QString* error, const QString& text) {
    if (error)
        *error = text;
}

// Keys the installation's firebird.conf sets itself (lines not commented out).
QStringList keysSetIn(const QString& confPath) {
    // A missing or unreadable file gives an empty list, so both settings are then added to the
    // generated conf.
    QStringList keys;
    QFile file(confPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return keys;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        const qsizetype equals = line.indexOf(u'=');
        // equals is -1 when the line has no '=', and 0 when the key is empty; both are skipped,
        // like '#' comments.
        if (line.startsWith(u'#') || equals <= 0)
            continue;
        // Lowercased so the checks in prepareEmbeddedEngineRoot() ignore case:
        // "DefaultDbCachePages = 2048" yields "defaultdbcachepages".
        keys << line.left(equals).trimmed().toLower();
    }
    return keys;
}

bool writeIfChanged(const QString& path, const QByteArray& content) {
    QFile current(path);
    // An identical file is not rewritten, so its modification time stays and copyIfChanged() keeps
    // seeing it as current.
    if (current.open(QIODevice::ReadOnly) && current.readAll() == content)
        return true;
    current.close();
    // QSaveFile writes a temporary file and replaces the target only on commit(), so a failed
    // write leaves the old content in place.
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && file.commit();
}

// `link` leads to `target`, made anew when it leads elsewhere.
bool linkTo(const QString& target, const QString& link) {
    const QFileInfo info(link);
    // symLinkTarget() is absolute, so the target is made absolute before comparing.
    if (info.isSymLink() && info.symLinkTarget() == QFileInfo(target).absoluteFilePath())
        return true;
    // exists() is false for a dangling link, hence the extra isSymLink() test before removing.
    if (info.exists() || info.isSymLink())
        QFile::remove(link);
    // A failed link() still counts as success when the link now leads to the right target anyway.
    return QFile::link(target, link) ||
           QFileInfo(link).symLinkTarget() == QFileInfo(target).absoluteFilePath();
}

// The engine refuses a character-set module reached through a link, so the
// modules of intl/ are copied (replaced whole, when the installation's change).
bool copyIfChanged(const QString& source, const QString& copy) {
    const QFileInfo from(source);
    const QFileInfo to(copy);
    // The copy is skipped when it is a real file of the same size and not older than the source;
    // writeIfChanged() then compares the bytes.
    if (to.exists() && !to.isSymLink() && to.size() == from.size() &&
        to.lastModified() >= from.lastModified())
        return true;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    return writeIfChanged(copy, in.readAll());
}

// Every entry of `from` but those named in `except` gets a link in `to`.
bool linkEntries(const QDir& from, const QDir& to, const QStringList& except) {
    // QDir::System also lists special entries such as broken links, so they get links too.
    const QFileInfoList entries = from.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    for (const QFileInfo& entry : entries) {
        if (except.contains(entry.fileName()))
            continue;
        if (!linkTo(entry.absoluteFilePath(), to.filePath(entry.fileName())))
            return false;
    }
    return true;
}

// The installation the client library belongs to: Debian and most builds keep
// it in <library folder>/firebird/<version>; an installation from Firebird's own
// packages in /opt/firebird.
QString installationRoot() {
    QStringList candidates;
    Dl_info info{};
    // dladdr() on a client-library function yields the path of the shared library actually loaded.
    // canonicalFilePath() resolves its symlinks before taking the folder.
    if (dladdr(reinterpret_cast<void*>(&isc_attach_database), &info) && info.dli_fname) {
        const QDir libraryFolder =
            QFileInfo(QFileInfo(QString::fromLocal8Bit(info.dli_fname)).canonicalFilePath()).absoluteDir();
        candidates << libraryFolder.filePath(QStringLiteral("firebird/3.0"));
    }
    candidates << QStringLiteral("/opt/firebird");
    // The first candidate holding both firebird.conf and plugins wins, so the library's own folder
    // is preferred to /opt/firebird.
    for (const QString& root : candidates) {
        const QDir dir(root);
        if (dir.exists(QStringLiteral("firebird.conf")) && dir.exists(QStringLiteral("plugins")))
            return dir.absolutePath();
    }
    return {};
}

} // namespace

bool prepareEmbeddedEngineRoot(const QString& folder, const QString& installation, QString* error) {
    const QDir from(installation);
    if (!from.exists(QStringLiteral("firebird.conf")) || !from.exists(QStringLiteral("plugins"))) {
        setError(error, QStringLiteral("no Firebird installation in %1").arg(installation));
        return false;
    }
    QDir to(folder);
    // mkpath() also creates `folder` itself when missing.
    if (!to.mkpath(QStringLiteral("intl"))) {
        setError(error, QStringLiteral("cannot create %1").arg(to.filePath(QStringLiteral("intl"))));
        return false;
    }

    // The installation's file is included by absolute path. The settings below are appended only
    // when absent there, so an explicit value of the administrator prevails.
    QByteArray conf = "# Written by the program at each start: the installation's settings,\n"
                      "# then the embedded engine's memory for the program's work.\n"
                      "include " +
                      from.filePath(QStringLiteral("firebird.conf")).toLocal8Bit() + '\n';
    const QStringList setThere = keysSetIn(from.filePath(QStringLiteral("firebird.conf")));
    if (!setThere.contains(QLatin1String("defaultdbcachepages")))
        conf += "DefaultDbCachePages = " + QByteArray::number(kEmbeddedCachePages) + '\n';
    if (!setThere.contains(QLatin1String("tempcachelimit")))
        conf += QByteArray("TempCacheLimit = ") + kEmbeddedTempCacheLimit + '\n';

    // firebird.conf is written here and intl/ is filled module by module below, so both are left
    // out of the plain links.
    bool ok = linkEntries(from, to, {QStringLiteral("firebird.conf"), QStringLiteral("intl")});
    const QDir intl(from.filePath(QStringLiteral("intl")));
    const QFileInfoList modules = intl.entryInfoList(QDir::Files | QDir::NoDotAndDotDot);
    for (const QFileInfo& module : modules) {
        const QString copy = to.filePath(QStringLiteral("intl/") + module.fileName());
        // Files with ".so" in the name are copied and the rest linked. With `ok &&` first, nothing
        // more is touched after the first failure.
        ok = ok && (module.fileName().contains(QLatin1String(".so"))
                        ? copyIfChanged(module.absoluteFilePath(), copy)
                        : linkTo(module.absoluteFilePath(), copy));
    }
    // The conf is written last, only when every link and copy succeeded.
    ok = ok && writeIfChanged(to.filePath(QStringLiteral("firebird.conf")), conf);
    if (!ok)
        setError(error, QStringLiteral("cannot write the engine's folder %1").arg(folder));
    return ok;
}

QString useEmbeddedEngineRoot() {
    // A function-local static: the lambda runs once per process. Later calls return the same
    // folder, or empty text, without checking again.
    static const QString root = [] {
        if (qEnvironmentVariableIsSet("FIREBIRD"))
            return QString();
        const QString installation = installationRoot();
        const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
        if (installation.isEmpty() || cache.isEmpty())
            return QString();
        const QString folder = QDir(cache).filePath(QStringLiteral("sagrespi/firebird"));
        if (!prepareEmbeddedEngineRoot(folder, installation))
            return QString();
        // Set before the first embedded attachment, which is when the engine reads FIREBIRD.
        qputenv("FIREBIRD", QFile::encodeName(folder));
        return folder;
    }();
    return root;
}
