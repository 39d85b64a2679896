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

// The month's settlements (VIEWLIQ) and payment shares (RATEIO_PAGAMENTO)
// that Liquidacao.txt and Pagamentos.txt leave out because their commitment
// is missing or is itself left out of Empenhos.txt (allocation, creditor,
// and for payments funding link and amount), or a share's bank account
// (DESCON) is missing.
void logSettlementsLeftOut(ExportFileJob& job);
void logPaymentsLeftOut(ExportFileJob& job);

// The month's journal lines (CONDIA) that LancamentoContabil.txt and
// LancamentoContabilItem.txt leave out: no account, an account missing from
// the chart of the line's entity (CONPLA_VELD), no entity. A line missing from
// an entry that is sent (`sentEntries`, "IE/IMP": the entry reaches the court
// unbalanced) is logged by itself; an entry left out whole (none of its lines
// has an account of its entity's chart) once; an entity with lines in the
// month and an empty chart once, for all its entries.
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
