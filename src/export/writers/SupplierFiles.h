#pragma once
// Suppliers and amendments by excess revenue (files 31 and 32).
// See ExportFileJob.h for what a writer does.

class ExportFileJob;

void writeFornecedores(ExportFileJob& job);
void writeExcessoArrecadacao(ExportFileJob& job);
