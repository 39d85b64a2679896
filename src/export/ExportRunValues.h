#pragma once
// The values of one export run that every writer and the pre-flight checks
// read: typed once by the run from what the user chose, and turned into SQL
// values and conditions here.

#include "export/ExportPeriod.h"
#include "shell/SqlPieces.h"

#include <QString>
#include <optional>

struct ExportRunValues {
    ExportPeriod period;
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
    // The entity the export is limited to; none when it is consolidated.
    std::optional<int> onlyEntity() const;

    // "(<column> >= ? AND <column> <= ?)" with the month's first and last day bound.
    SqlStatement monthCondition(const QString& column) const;
    // " AND <column> = ?" with the entity bound when the export is not
    // consolidated; empty otherwise.
    SqlStatement entityCondition(const QString& column) const;

    // The same period as text, for the prepared per-row look-ups that bind
    // values of their own: the quoted first and last day.
    QString sDtIni() const { return period.sDtIni(); }
    QString sDtFim() const { return period.sDtFim(); }
};
