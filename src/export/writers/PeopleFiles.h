#pragma once
// The files of the political agents, expense authorisers, managers and the
// month's municipal statistics (files 38 to 41), written from the module's
// own registers; GERAR_ARQUIVOS_ORDENADOR in the run's order of files.

#include "export/ExportFiles.h"

void writeAgentePolitico(ExportFileJob& job);
SqlStatement queryOrdenador(const ExportRunValues& v);
SqlStatement queryGestor(const ExportRunValues& v);
SqlStatement queryDadosEstatisticos(const ExportRunValues& v);
