#pragma once
// The court's SAGRES code lists of a demo installation, in the table
// definition folder: VODAV_RECEITAORC_2010.XML (budget revenue),
// VODAV_RECEITAEXT_2010.XML (extra-budget revenue), VODAV_DESPESAEXT_2010.XML
// (extra-budget expense) and VODAV_FONTE_RECURSO_2010.XML (funding sources),
// each a client-dataset XML data packet with the text fields CODIGO and
// DESCRICAO (width 256).

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

using CodeList = QList<QPair<QString, QString>>;

// The lists the relationship windows build when the file is missing.
CodeList extraRevenueCodes();
CodeList extraExpenseCodes();
CodeList fundingSourceCodes();

// Writes one list as a data packet.
bool writeCodeList(const QString& path, const CodeList& rows, QString* error);

// Writes the four lists into `folder`; the budget revenue list holds
// `revenueCodes` (code, description) and a few more of the court's codes.
bool writeDemoCodeLists(const QString& folder, const CodeList& revenueCodes, QString* error);
