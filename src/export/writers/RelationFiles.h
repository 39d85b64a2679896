#pragma once
// The relationship of the suite's own codes to the SAGRES codes:
// RelacionamentoReceitaOrcamentaria.txt (8), RelacionamentoReceitaExtra.txt (9)
// and RelacionamentoDespesaExtra.txt (10).
//
// Each file first counts the exported sheets that have no SAGRES code yet
// (COD_TCE null); when there is any, the user is told where to relate them
// and the whole run stops once the file (left empty) is closed. The codes
// written are checked against the court's code lists of the table-definition
// folder when the list file is there.

class ExportFileJob;

void writeRelacionamentoReceitaOrcamentaria(ExportFileJob& job);
void writeRelacionamentoReceitaExtra(ExportFileJob& job);
void writeRelacionamentoDespesaExtra(ExportFileJob& job);
