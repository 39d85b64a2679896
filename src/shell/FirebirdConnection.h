#pragma once
// Opening the accounting database with the suite's fixed connection settings.
// The working connection, the availability test before it and the
// blocked-database check of the error messages all use these.
//
// Client libraries: the suite names Windows libraries (Veld.ini's DLL,
// "gds32.DLL" / "fbclient.dll" as client, "dbexpida30.dll" / "dbxfb.dll" as
// driver). Here every one of them maps to the one Firebird client of the
// platform, libfbclient, which Qt's QIBASE driver is linked against; the
// names are accepted and not used. A plain path is opened embedded (the
// client's Engine provider), "host:path" through the Firebird server on host.

#include <QSqlDatabase>
#include <QString>

struct FirebirdSettings {
    QString databasePath; // file path, or host:path
    QString password;     // the suite user's password (Veld.ini Senha); never logged
};

// The suite's database user.
inline constexpr const char* kVeldUser = "QRTVELD8";

// Adds (or replaces) the connection `connectionName` and opens it. On failure
// the connection is removed again and `error` gets the driver's text.
bool openFirebird(const QString& connectionName, const FirebirdSettings& settings, QString* error = nullptr);
// Closes and removes a connection opened by openFirebird(); no-op when absent.
void closeFirebird(const QString& connectionName);
