#pragma once
// The values of one export run that every writer and the pre-flight checks
// read: typed once by the run from what the user chose, and turned into SQL
// values and conditions here.

#include "shell/MonthPeriod.h"

#include <QString>
#include <optional>

struct ExportRunValues {
    MonthPeriod period;
    QString folder; // output folder, ending with "/"
    QString unit;   // "Unidade Gestora": the SAGRES code that prefixes every file name
    int entity = 0; // accounting entity (TABEMPRESA.EMPRESA)
    bool noInitialFiles = false;
    bool consolidated = true;
    bool chart = false;

    // The fiscal year, "2011".
    QString mexer() const { return period.mexer(); }
    // What every file name begins with: unit, month and year ("123456032011").
    QString prefix() const { return unit + period.monthYear(); }
    // The entity the export is limited to; none when it is consolidated (a
    // statement's entity condition: entityCondition(column, onlyEntity())).
    std::optional<int> onlyEntity() const;
};
