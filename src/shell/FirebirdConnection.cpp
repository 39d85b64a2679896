#include "shell/FirebirdConnection.h"

#include "shell/ClientRecord.h"

#include "shell/EmbeddedEngine.h"

#include <QSqlError>

// Settings the suite fixes and what becomes of them here:
// - SQL dialect 3: the driver's dialect.
// - character set: the driver talks UTF8 with the server, which converts the
//   WIN1252 columns, so texts arrive as correct Unicode.
// - role "RoleName": the placeholder of the old driver configuration, i.e. no
//   role; none is given.
// - read-committed isolation with wait on locks, commit retain off: the
//   driver runs each statement outside an explicit transaction in its own
//   committed transaction; callers that group changes use transaction().
bool openFirebird(const QString& connectionName, const FirebirdSettings& settings, QString* error) {
    closeFirebird(connectionName);
    // A plain path (no "host:" before it; a drive letter is not a host) runs
    // the engine inside the program.
    const qsizetype colon = settings.databasePath.indexOf(u':');
    if (colon <= 1 || settings.databasePath.startsWith(u'/'))
        useEmbeddedEngineRoot();
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), connectionName);
        db.setDatabaseName(settings.databasePath);
        db.setUserName(QString::fromLatin1(kVeldUser));
        db.setPassword(settings.password);
        ok = db.open();
        if (!ok && error)
            *error = db.lastError().text();
    }
    if (!ok)
        QSqlDatabase::removeDatabase(connectionName);
    return ok;
}

void closeFirebird(const QString& connectionName) {
    ClientRecord::forget(connectionName);
    if (!QSqlDatabase::contains(connectionName))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}
