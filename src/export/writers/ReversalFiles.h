#pragma once
// Writers of the reversal files: LiquidacaoRestoEstorno.txt (33),
// PagamentoEstorno.txt (34), LiquidacaoEstorno.txt (35), LiquidacaoResto.txt
// (36) and PagamentoRestoEstorno.txt (37). See ExportFileJob.h for what a
// writer does.

#include "export/ExportFiles.h"

SqlStatement queryLiquidacaoRestoEstorno(const ExportRunValues& v);
SqlStatement queryPagamentoEstorno(const ExportRunValues& v);
SqlStatement queryLiquidacaoEstorno(const ExportRunValues& v);
// The commitment's year (DTEMP) and the date of the settlement (DTLIQ) or of
// the payment (DTLAN) reversed.
void fillSettlementReversal(ExportFileJob& job, const RowValues& row, RecordBuilder& rec);
void fillPaymentReversal(ExportFileJob& job, const RowValues& row, RecordBuilder& rec);
SqlStatement queryLiquidacaoResto(const ExportRunValues& v);
void fillLiquidacaoResto(ExportFileJob& job, const RowValues& row, RecordBuilder& rec);
SqlStatement queryPagamentoRestoEstorno(const ExportRunValues& v);
