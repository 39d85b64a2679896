#pragma once
// The 41 files of one export run, in the order they are written, each with
// its writer. The number is the file's SEQ in the error log; the caption is
// what the status line shows while the file is written (trailing spaces
// included, as users know them). To add a file: its layout in layouts/, its
// writer (see ExportFileJob.h for what a writer does) and one row of the
// table in ExportFiles.cpp.
#include "sagres/RecordLayout.h"

#include <span>

class ExportFileJob;

struct ExportFile {
    int number;
    const char* caption;
    const RecordLayout& layout;
    bool initial;      // skipped by "Não Exportar Arquivos Iniciais"
    bool countsAsData; // rows found here mean the month had something to export
    void (*write)(ExportFileJob& job);
};

std::span<const ExportFile> exportFiles();
// The file of that number (1 to 41).
const ExportFile& exportFile(int number);
