#pragma once
// Translation of the database's error texts (raised when saving register
// data) into the accountant's messages.
//
// The rules are tested in order and every rule that matches gives its
// message: a lock conflict (a row being changed at another workstation: its
// message alone; the program goes on), a lost connection (its message
// alone: nothing was saved, the next save connects again), negative value
// check, foreign key, primary key / unique index, missing value, unknown column, database
// blocked for maintenance (asks the database who blocked it), and a general
// message when none of them reported. Never throws.

#include "shell/UserDialogs.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

// The maintenance block of the client record (CADCLI).
struct DatabaseBlock {
    QString bloqBanco; // "S" when blocked
    QString bloqNome;  // who blocked it
    QString bloqMsg;   // why
};

// Reads the block through a connection of its own; nullopt when the database
// cannot be opened or read. The default reads Veld.ini's database.
using DatabaseBlockReader = std::function<std::optional<DatabaseBlock>()>;
std::optional<DatabaseBlock> readDatabaseBlock();
std::optional<DatabaseBlock> readDatabaseBlock(const QString& databasePath, const QString& password);

struct ErrorReport {
    QList<UserMessage> messages; // in the order they are shown
    bool reported = true;        // false only when the blocked-database check failed
};

// The messages and the decision for `errorText`, without showing anything.
ErrorReport describeDatabaseError(
    const QString& errorText, const DatabaseBlockReader& readBlock = [] { return readDatabaseBlock(); });

// A database damaged where it was read: the engine's consistency checks
// ("internal Firebird consistency check", "page ... is of wrong type").
bool isDatabaseDamaged(const QString& errorText);
// What to do about it, naming the database (may be empty).
QString damagedDatabaseMessage(const QString& database);
// The failure of a long run (an export, an annex) in the words the windows
// use: a lock conflict, a lost connection or a damaged database named with
// the engine's text below; any other text as the engine gave it.
QString runFailureText(const QString& errorText, const QString& database);

// Shows the messages through dialogs() (letting pending window events run
// before each) and returns `reported`.
bool TRATA_ERRO(const QString& errorText);
