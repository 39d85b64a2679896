#pragma once
// The revenue forecast, the month's budget amendments and the month's
// decrees (files 11 to 13).

#include "shell/SqlStatement.h"

#include <QString>

class ExportFileJob;
class RecordBuilder;
class RowValues;
struct ExportRunValues;

SqlStatement queryPrevisaoReceita(const ExportRunValues& v);
void fillPrevisaoReceita(ExportFileJob& job, const RowValues& row, RecordBuilder& rec);
SqlStatement queryAtualizacaoOrcamentaria(const ExportRunValues& v);
void fillAtualizacaoOrcamentaria(ExportFileJob& job, const RowValues& row, RecordBuilder& rec);
SqlStatement queryDecretos(const ExportRunValues& v);
void fillDecretos(ExportFileJob& job, const RowValues& row, RecordBuilder& rec);

// The court's code for a kind of amendment (DESALD.IE) of an allocation
// group: `initialAllocation` tells whether the group had an allocation in
// the budget, `valor` is the group's amended amount. Empty for a kind the
// court has no code for.
QString amendmentCode(bool initialAllocation, const QString& ie, double valor);
