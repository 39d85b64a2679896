#pragma once
// The 41 files of a monthly delivery, in the order they are written and
// read. The number is the file's SEQ in the error log; the caption is what
// the status line shows while the file is written (trailing spaces included,
// as users know them). To add a file: its layout in layouts/ and one row of
// the table in SagresFile.cpp (the export gives it a writer).

#include "sagres/RecordLayout.h"

#include <span>

struct SagresFile {
    int number;
    const char* caption;
    const RecordLayout& layout;
    bool initial;      // skipped by "Não Exportar Arquivos Iniciais"
    bool countsAsData; // rows found here mean the month had something to export
};

std::span<const SagresFile> sagresFiles();
// The file of that number (1 to 41).
const SagresFile& sagresFile(int number);
