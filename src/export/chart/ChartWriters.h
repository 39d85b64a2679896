#pragma once
// Writers of files 6 (ElencoContas.txt) and 7 (CadastroContas.txt).

class ExportFileJob;

void writeElencoContas(ExportFileJob& job);
void writeCadastroContas(ExportFileJob& job);
