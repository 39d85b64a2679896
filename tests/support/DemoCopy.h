#pragma once
// The demo installation for tests that need a whole year of data. Building
// one takes seconds, and every test case runs as a process of its own, so it
// is built once per build of the command-line program (`sagrespi-cli demo`,
// under $SAGRES_TEST_TMP) and each caller gets a copy of its own: Firebird
// embedded lets one process at a time open a database file, and a test may
// change what it was given. The copy's Veld.ini and TCEPIPARAM.ini name the
// copy's folder, as if the demo had been made there.

#include <QString>

// Makes `folder` (created when missing, empty otherwise) a demo installation
// of fiscal year 2011. False with the reason in `error`.
bool copyDemoInstallation(const QString& folder, QString* error);

// The year's database of a demo installation in `folder`.
QString demoDatabasePath(const QString& folder);
