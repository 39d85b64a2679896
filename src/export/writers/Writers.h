#pragma once
// The file writers, one function per SAGRES file that computes (see
// ExportFileJob.h for what a writer does), and the queries and fill steps of
// the files of rows (see ExportFiles.h). They are listed by file number in
// ExportFiles.cpp.

#include "shell/SqlStatement.h"

class ExportFileJob;
class RecordBuilder;
class RowValues;
struct ExportRunValues;

// Budget structure (files 1 to 5)
void writeOrcamento(ExportFileJob& job);
void writeUnidadeOrcamentaria(ExportFileJob& job);
SqlStatement queryProgramas(const ExportRunValues& v);
void fillProgramas(ExportFileJob& job, const RowValues& row, RecordBuilder& rec);
SqlStatement queryAcao(const ExportRunValues& v);
void fillAcao(ExportFileJob& job, const RowValues& row, RecordBuilder& rec);
SqlStatement queryDotacao(const ExportRunValues& v);

// Commitments (files 14 and 15)
void writeEmpenhos(ExportFileJob& job);
SqlStatement queryEmpenhoEstorno(const ExportRunValues& v);
void fillEmpenhoEstorno(ExportFileJob& job, const RowValues& row, RecordBuilder& rec);
