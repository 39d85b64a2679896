#pragma once
// What went wrong when the year's database could not be opened, in words the
// municipality's IT staff can act on. The driver's own text is in English and
// names the cause only in passing ("I/O error during "open" operation ...");
// the diagnosis names the cause, the path or host that was tried and, where a
// Veld.ini setting is the likely culprit, the setting.

#include "shell/VeldIni.h"

#include <QString>
#include <QStringList>

enum class ConnectionFailure {
    ServerUnreachable, // no Firebird server answers at host:port
    HostUnknown,       // the host name does not resolve
    LoginRefused,      // user name or password refused by the server
    FileNotFound,      // no file at the database path
    NotADatabase,      // the file is not a Firebird database, or is damaged
    InUse,             // another program holds the file
    NoRights,          // the operating system or the database refused access
    Other,             // anything else: the driver's text is shown as it is
};

struct ConnectionDiagnosis {
    ConnectionFailure failure = ConnectionFailure::Other;
    QString databasePath; // what was tried: a file, or host[/port]:path
    QString driverText;   // the driver's own message, kept for the last line

    // Plain Portuguese lines: the cause with the path or host tried, the
    // Veld.ini setting to look at when one is likely, and the driver's text.
    QStringList lines(const VeldIni& ini) const;
};

ConnectionDiagnosis diagnoseConnectionFailure(const QString& databasePath, const QString& driverText);

// Folders the installation needs that do not exist, one line each naming the
// Veld.ini setting it comes from ("Diretorio_Servidor"...). Empty when all is
// well. The database folder of a server installation is seen only by the
// server and is not checked here.
QStringList installationFolderProblems(const VeldIni& ini);
