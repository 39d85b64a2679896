#include "export/WriterTable.h"

#include "export/chart/ChartWriters.h"

#include <initializer_list>
#include <utility>

namespace {
const std::initializer_list<std::pair<int, void (*)(ExportFileJob&)>> writers = {
    {6, &writeElencoContas},
    {7, &writeCadastroContas},
};
} // namespace

FileWriter writerFor(int number) {
    for (const auto& [n, w] : writers)
        if (n == number)
            return w;
    return {};
}
