#pragma once
// The save of the relationship windows: the grid's pending edit is posted and
// every change of the grid is written in one transaction. When the database
// refuses a row, nothing is written, the grid goes to that row, the user sees
// why (TRATA_ERRO) and keeps every edit, to correct it and save again; the
// success message is shown only when the changes are really stored.

#include "dataset/ClientDataset.h"

#include <QSqlDatabase>
#include <QString>

// True when the changes (if any) were stored and "Alteração Salva Com
// Sucesso!" was shown. The dataset's key fields find the rows of `table`.
bool saveGrid(ClientDataset& data, QSqlDatabase db, const QString& table);
// The same with the window's own success message.
bool saveGrid(ClientDataset& data, QSqlDatabase db, const QString& table, const QString& successText,
              const QString& successTitle);
