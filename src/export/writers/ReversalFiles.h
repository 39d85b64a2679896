#pragma once
// Writers of the reversal files: LiquidacaoRestoEstorno.txt (33),
// PagamentoEstorno.txt (34), LiquidacaoEstorno.txt (35), LiquidacaoResto.txt
// (36) and PagamentoRestoEstorno.txt (37). See ExportFileJob.h for what a
// writer does.

class ExportFileJob;

void writeLiquidacaoRestoEstorno(ExportFileJob& job);
void writePagamentoEstorno(ExportFileJob& job);
void writeLiquidacaoEstorno(ExportFileJob& job);
void writeLiquidacaoResto(ExportFileJob& job);
void writePagamentoRestoEstorno(ExportFileJob& job);
