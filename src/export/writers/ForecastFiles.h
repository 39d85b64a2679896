#pragma once
// The revenue forecast, the month's budget amendments and the month's
// decrees (files 11 to 13).

#include <QString>

class ExportFileJob;

void writePrevisaoReceita(ExportFileJob& job);
void writeAtualizacaoOrcamentaria(ExportFileJob& job);
void writeDecretos(ExportFileJob& job);

// The court's code for a kind of amendment (DESALD.IE) of an allocation
// group: `initialAllocation` tells whether the group had an allocation in
// the budget, `valor` is the group's amended amount. Empty for a kind the
// court has no code for.
QString amendmentCode(bool initialAllocation, const QString& ie, double valor);
