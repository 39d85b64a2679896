#pragma once
// Suppliers and amendments by excess revenue (files 31 and 32).
// See ExportFileJob.h for what a writer does.

#include "export/ExportFiles.h"

void writeFornecedores(ExportFileJob& job);
SqlStatement queryExcessoArrecadacao(const ExportRunValues& v);
void fillExcessoArrecadacao(ExportFileJob& job, const RowValues& row, RecordBuilder& rec);
