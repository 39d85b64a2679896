#pragma once
// Budget revenue and extra-budget movements of the month (files 19 to 21).
// See ExportFileJob.h for what a writer does.

#include "export/ExportFiles.h"

SqlStatement queryReceitaOrcamentaria(const ExportRunValues& v);
void fillReceitaOrcamentaria(ExportFileJob& job, const RowValues& row, RecordBuilder& rec);
SqlStatement queryReceitaExtra(const ExportRunValues& v);
void fillReceitaExtra(ExportFileJob& job, const RowValues& row, RecordBuilder& rec);
SqlStatement queryDespesaExtra(const ExportRunValues& v);
void fillDespesaExtra(ExportFileJob& job, const RowValues& row, RecordBuilder& rec);
