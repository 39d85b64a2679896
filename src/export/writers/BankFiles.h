#pragma once
// Writers of the bank reconciliation and balance files: ConciliacaoBancaria.txt
// (26), SaldoInicial.txt (27) and SaldoMensal.txt (28).

class ExportFileJob;

void writeConciliacaoBancaria(ExportFileJob& job);
void writeSaldoInicial(ExportFileJob& job);
void writeSaldoMensal(ExportFileJob& job);
