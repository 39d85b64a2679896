#pragma once
// The memory of the embedded database engine.
//
// Opened embedded, the engine lives in the program's process with the
// settings of the Firebird installation: a page cache of 2048 pages per
// database and up to 64 MB of sort space in memory, both sized for a server
// with many users. Filled by a month's export of a large municipality they
// double the program's memory. The engine reads these settings only from the
// firebird.conf of its root folder, for the whole process, so the program
// gives the engine a root of its own: a folder whose firebird.conf includes
// the installation's own and adds the two settings below, every other entry
// leading to the installation's files. A setting the installation's
// firebird.conf gives explicitly is left as the administrator chose it, and a
// database whose header fixes its cache keeps it.
//
// Only embedded connections use it: a server keeps its own settings, and a
// FIREBIRD variable set before the program starts is left alone.

#include <QString>

// Pages of the page cache and sort space kept in memory (the rest of a sort
// goes to temporary files).
inline constexpr int kEmbeddedCachePages = 256;
inline constexpr const char* kEmbeddedTempCacheLimit = "4M";

// Makes `folder` a root for the engine built on the installation at
// `installationRoot` (the folder holding its firebird.conf). Returns false,
// with `error` set, when the installation is not complete there or the folder
// cannot be written. Running it again brings the folder up to date.
bool prepareEmbeddedEngineRoot(const QString& folder, const QString& installationRoot,
                               QString* error = nullptr);

// Once per process, before its first embedded connection: prepares the root
// in the user's cache folder and points the engine at it (FIREBIRD). Leaves
// the engine as it is when FIREBIRD is already set, the installation is not
// found or the folder cannot be prepared. Returns the root in use, or an
// empty text.
QString useEmbeddedEngineRoot();
