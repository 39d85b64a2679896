#pragma once
// Rows of the month that a file leaves out because a key they need is NULL
// or points nowhere (a commitment without its allocation, creditor or funding
// link; a journal line without an account of its entity's chart). The
// court's file cannot carry them, but the accountant must learn of each one:
// one error-log entry per row, naming the row, what is missing and where to
// fix it. The file's status becomes "Dados incorretos no arquivo".

#include "shell/SqlPieces.h"

#include <QSet>
#include <QString>

class ExportFileJob;

// The month's commitments (DESPES, positive or missing amount) that
// Empenhos.txt leaves out, with their settlements and payments.
void logCommitmentsLeftOut(ExportFileJob& job);

// The month's journal lines (CONDIA) that LancamentoContabil.txt and
// LancamentoContabilItem.txt leave out of an entry they send (`sentEntries`,
// "IE/IMP"), so that the entry reaches the court unbalanced: no account, an
// account missing from the chart of the line's entity (CONPLA_VELD), no entity.
void logPostingsLeftOut(ExportFileJob& job, const QSet<QString>& sentEntries);

// The SAGRES unit code a register row (VODAV_ORDENADOR, VODAV_GESTOR) holds
// in `column`, as a number for comparing with TABUNIDADE.CODAUDESP; NULL when
// the column is empty or not a number, so that such a row matches no unit
// instead of ending the export with the database's conversion error.
QString registerUnitNumber(const QString& column);

enum class UnitRegister { Authorisers, Managers };
// The rows of a register whose unit is empty or not a number: the files
// leave them out; each is logged with its code and unit.
void logRegisterUnitsLeftOut(ExportFileJob& job, UnitRegister which);
