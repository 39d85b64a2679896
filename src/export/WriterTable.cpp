#include "export/WriterTable.h"

#include <initializer_list>
#include <utility>

namespace {
const std::initializer_list<std::pair<int, void (*)(ExportFileJob&)>> writers = {};
} // namespace

FileWriter writerFor(int number) {
    for (const auto& [n, w] : writers)
        if (n == number)
            return w;
    return {};
}
