#pragma once
// The SAGRES codes of the suite's accounting entities (TABEMPRESA.CODAUDESP,
// the "Unidade Gestora") and budget units (TABUNIDADE.CODAUDESP), loaded
// into client datasets where only the code can be typed, and the entity list
// of the entity picker.

#include "dataset/ClientDataset.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

// Every entity, by number: EMPRESA (key), NOME, CODAUDESP (the only field
// the user may change). False with data.lastError() when the database refuses.
bool openEntityCodes(ClientDataset& data, QSqlDatabase db);

// The budget units that carry movement in the year that begins on `firstDay`:
// units with a budget (not extra-budget) allocation of an existing entity,
// former units (CODLO_ANT) of the commitments, and former units of the
// commitments still to pay on that day whose allocation is a current expense
// (BALCO 3211...). Key PODER, ORGAO, UNIDADE; only CODAUDESP can be changed.
bool openBudgetUnitCodes(ClientDataset& data, QSqlDatabase db, const QDate& firstDay);

// 1 January of the fiscal year of the client record (CADCLI.MEXER); an
// invalid date when the record holds no valid year.
QDate fiscalYearStart(QSqlDatabase db);

// The entity picker's rows: EMPRESA, NOME and CODAUDESP of every entity, by number.
bool openEntityList(ClientDataset& data, QSqlDatabase db);
