#pragma once
// Writers of the files on commitments carried over from earlier years
// (restos a pagar): RestosInscritos.txt (22), EstornoRestos.txt (23),
// PagamentosRestos.txt (24) and RetencaoRestos.txt (25). See ExportFileJob.h
// for what a writer does.

class ExportFileJob;

void writeRestosInscritos(ExportFileJob& job);
void writeEstornoRestos(ExportFileJob& job);
void writePagamentosRestos(ExportFileJob& job);
void writeRetencaoRestos(ExportFileJob& job);
