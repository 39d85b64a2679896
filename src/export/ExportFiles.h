#pragma once
// The 41 files of one export run, in the order they are written. The number
// is the file's SEQ in the error log; the caption is what the status line
// shows while the file is written (trailing spaces included, as users know
// them).
#include "export/RecordLayout.h"

#include <span>

struct ExportFile {
    int number;
    const char* caption;
    const RecordLayout& layout;
    bool initial; // skipped by "Não Exportar Arquivos Iniciais"
};

std::span<const ExportFile> exportFiles();
// The file of that number (1 to 41).
const ExportFile& exportFile(int number);
