#pragma once
// Writers of the files on commitments carried over from earlier years
// (restos a pagar): RestosInscritos.txt (22), EstornoRestos.txt (23),
// PagamentosRestos.txt (24) and RetencaoRestos.txt (25). See ExportFileJob.h
// for what a writer does.

#include "export/ExportFiles.h"

void writeRestosInscritos(ExportFileJob& job);
SqlStatement queryEstornoRestos(const ExportRunValues& v);
void fillEstornoRestos(ExportFileJob& job, const RowValues& row, RecordBuilder& rec);
SqlStatement queryPagamentosRestos(const ExportRunValues& v);
void fillPagamentosRestos(ExportFileJob& job, const RowValues& row, RecordBuilder& rec);
void writeRetencaoRestos(ExportFileJob& job);
