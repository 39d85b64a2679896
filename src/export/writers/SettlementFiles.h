#pragma once
// Settlement files: Liquidacao.txt (16), Pagamentos.txt (17) and
// Retencao.txt (18), the month's settlements, payments and withholdings of
// the year's commitments. None of them logs data errors.

class ExportFileJob;

void writeLiquidacao(ExportFileJob& job);
void writePagamentos(ExportFileJob& job);
void writeRetencao(ExportFileJob& job);
