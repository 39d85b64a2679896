#pragma once
// The 41 files of one export run, in the order they are written. The number
// is the file's SEQ in the error log; the caption is what the status line
// shows while the file is written (trailing spaces included, as users know
// them). To add a file: its layout in layouts/, how its records are made and
// one row of the table in ExportFiles.cpp.
//
// Most files are one record per row of a query, the fields that copy a
// column filled from it (RecordBuilder::fromRow) and the fiscal year from
// the run: such a file is its query, and the step that checks a row and
// sets the fields it derives, if any (FileRows). A file that computes (a
// look-up of its own, groups, lines no row gives, steps before or after its
// rows) has a writer instead (see ExportFileJob.h for what a writer does).
#include "export/RecordLayout.h"
#include "shell/SqlStatement.h"

#include <span>

class ExportFileJob;
class RecordBuilder;
class RowValues;
struct ExportRunValues;

struct FileRows {
    SqlStatement (*query)(const ExportRunValues& values) = nullptr;
    // After fromRow(): logs the row's problems (job.error()) and sets the
    // fields it derives; the record is written whatever it logs.
    void (*fill)(ExportFileJob& job, const RowValues& row, RecordBuilder& rec) = nullptr;
};

struct ExportFile {
    int number;
    const char* caption;
    const RecordLayout& layout;
    bool initial;                      // skipped by "Não Exportar Arquivos Iniciais"
    bool countsAsData;                 // rows found here mean the month had something to export
    void (*write)(ExportFileJob& job); // null for a file of rows
    FileRows rows{};
};

// Writes a file of rows: its query read as a stream, one record per row.
void writeRows(ExportFileJob& job, const FileRows& rows);

std::span<const ExportFile> exportFiles();
// The file of that number (1 to 41).
const ExportFile& exportFile(int number);
