#pragma once
// Installation folders of the suite, from Veld.ini.
//
// Folder codes (compared without regard to case):
//   "D"  data folder of the year as the workstation sees it (parameter files)
//   "B"  database folder of the year as the database server sees it
//        (host:path in a server installation)
//   "TD" shared table-definition folder (the SAGRES code lists)
// Every result ends with a separator. An unknown code gives an empty text.
//
// The suite writes Windows paths and joins them with a backslash. A base
// folder written in POSIX form (starting with "/", as a Linux installation
// has it) is joined with "/" instead. The server part of "B" follows
// SO_Servidor: "LINUX" (exactly) means "/", anything else a backslash.

#include "shell/VeldIni.h"

#include <QString>

// Reads Veld.ini again at each call.
QString CAMINHO_SISTEMA(const QString& code);
QString CAMINHO_SISTEMA(const QString& code, const VeldIni& ini);

// The year's database: CAMINHO_SISTEMA("B") + "VELD" + Ano + ".FDB".
QString databasePath(const VeldIni& ini);

// The installation base cut at the suite's folder: the text up to and
// including the first "VELD_8" (found without regard to case, written back
// in upper case); the whole text when it has none.
QString installationBase(const QString& path);
