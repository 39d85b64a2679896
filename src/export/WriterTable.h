#pragma once
// Which writer writes which file. A file without a writer is created empty
// with status "3". To add a writer: declare it in writers/Writers.h and add
// one entry to the table in WriterTable.cpp.

#include <functional>

class ExportFileJob;

using FileWriter = std::function<void(ExportFileJob& job)>;

// The writer of file `number` (1 to 41); empty when none is built yet.
FileWriter writerFor(int number);
