#pragma once
// Budget revenue and extra-budget movements of the month (files 19 to 21).
// See ExportFileJob.h for what a writer does.

class ExportFileJob;

void writeReceitaOrcamentaria(ExportFileJob& job);
void writeReceitaExtra(ExportFileJob& job);
void writeDespesaExtra(ExportFileJob& job);
