#pragma once
// Writers of the accounting entry files: LancamentoContabil.txt (29) and
// LancamentoContabilItem.txt (30).

class ExportFileJob;

void writeLancamentoContabil(ExportFileJob& job);
void writeLancamentoContabilItem(ExportFileJob& job);
