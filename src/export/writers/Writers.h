#pragma once
// The file writers, one function per SAGRES file (see ExportFileJob.h for
// what a writer does). They are listed by file number in ExportFiles.cpp.

class ExportFileJob;

// Budget structure (files 1 to 5)
void writeOrcamento(ExportFileJob& job);
void writeUnidadeOrcamentaria(ExportFileJob& job);
void writeProgramas(ExportFileJob& job);
void writeAcao(ExportFileJob& job);
void writeDotacao(ExportFileJob& job);

// Commitments (files 14 and 15)
void writeEmpenhos(ExportFileJob& job);
void writeEmpenhoEstorno(ExportFileJob& job);
