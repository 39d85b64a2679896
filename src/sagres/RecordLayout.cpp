/*
 * Sums a layout's field widths and finds a field by exact name match, giving -1 when none matches.
 */
#include "sagres/RecordLayout.h"

#include <cstring>

int RecordLayout::width() const {
    int total = 0;
    for (const auto& f : fields)
        total += f.width;
    return total;
}

int RecordLayout::indexOf(const char* fieldName) const {
    for (size_t i = 0; i < fields.size(); ++i)
        if (std::strcmp(fields[i].name, fieldName) == 0)
            return int(i);
    return -1;
}
