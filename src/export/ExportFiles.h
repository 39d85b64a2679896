#pragma once
// The 41 files of one export run (SagresFile.h), each with its writer. To add
// a file: its layout and its row in sagres/, its writer (see ExportFileJob.h
// for what a writer does) and its line of the writer table in ExportFiles.cpp.
#include "sagres/SagresFile.h"

#include <span>

class ExportFileJob;

struct ExportFile : SagresFile {
    void (*write)(ExportFileJob& job);
};

std::span<const ExportFile> exportFiles();
// The file of that number (1 to 41).
const ExportFile& exportFile(int number);
