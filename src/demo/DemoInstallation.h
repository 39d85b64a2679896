#pragma once
// A demo installation of the suite for fiscal year 2011: configuration files,
// the year's accounting database filled with a plausible municipality of
// Piauí, the court's code lists and an output folder for the SAGRES files.
//
//   DIR/Veld.ini                  [VELD] Ano=2011, local, Caminho_Base_Dados=DIR/
//   DIR/ARQ2011/VELD2011.FDB      the accounting database
//   DIR/ARQ2011/TCEPIPARAM.ini    [PCEPI] CAMINHO=DIR/SAGRES/, UNIDADE=city hall
//   DIR/TABDEF/VODAV_*_2010.XML   the court's code lists
//   DIR/SAGRES/                   where the export writes

#include <QString>

struct DemoOptions {
    QString folder;
    int size = 1;       // scales the year's movements (benchmarks)
    bool force = false; // create it in a folder that is not empty, replacing an earlier demo's files
};

struct DemoResult {
    QString databasePath;
    qint64 rows = 0; // rows inserted
};

// False with a message in `error` when the folder is not empty (an
// installation, a year's database, anything) and `force` is off, or when
// anything fails.
bool createDemoInstallation(const DemoOptions& options, DemoResult* result, QString* error);
