#pragma once
// Writers of the bank reconciliation and balance files: ConciliacaoBancaria.txt
// (26), SaldoInicial.txt (27) and SaldoMensal.txt (28).

#include "export/ExportFiles.h"

SqlStatement queryConciliacaoBancaria(const ExportRunValues& v);
void fillConciliacaoBancaria(ExportFileJob& job, const RowValues& row, RecordBuilder& rec);
SqlStatement querySaldoInicial(const ExportRunValues& v);
void fillSaldoInicial(ExportFileJob& job, const RowValues& row, RecordBuilder& rec);
void writeSaldoMensal(ExportFileJob& job);
