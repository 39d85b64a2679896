#pragma once
// Settlement files: Liquidacao.txt (16), Pagamentos.txt (17) and
// Retencao.txt (18), the month's settlements, payments and withholdings of
// the year's commitments. None of them logs data errors.

#include "export/ExportFiles.h"

void writeLiquidacao(ExportFileJob& job);
void writePagamentos(ExportFileJob& job);
SqlStatement queryRetencao(const ExportRunValues& v);
void fillRetencao(ExportFileJob& job, const RowValues& row, RecordBuilder& rec);
