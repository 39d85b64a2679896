#pragma once
// Creating a fresh accounting database (demo installations, tests, tools).
//
// The schema travels inside the program as the scripts ":/db/*.sql", applied
// in file-name order to a new database (SQL dialect 3, default character set
// WIN1252, page size 8192) by Firebird's isql tool.

#include <QString>
#include <QStringList>

enum class ForcedWrites {
    On, // every commit reaches the disk before it returns (the server's default)
    Off // the system's cache decides; fast, for throw-away test databases
};

// Creates the database file `path` (which must not exist yet) with the whole
// schema. On failure returns false, removes what was created and puts isql's
// error text (or the reason it could not run) in `error`.
bool createDatabase(const QString& path, QString* error = nullptr, ForcedWrites writes = ForcedWrites::On);

// The embedded schema scripts in the order they are applied.
QStringList schemaScripts();
