#pragma once
// The files of the political agents, expense authorisers, managers and the
// month's municipal statistics (files 38 to 41), written from the module's
// own registers; GERAR_ARQUIVOS_ORDENADOR in the run's order of files.

class ExportFileJob;

void writeAgentePolitico(ExportFileJob& job);
void writeOrdenador(ExportFileJob& job);
void writeGestor(ExportFileJob& job);
void writeDadosEstatisticos(ExportFileJob& job);
