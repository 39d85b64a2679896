#pragma once
// A layout's key fields in the order that names a record, and the bytes each
// constant field must hold, resolved once per layout for the delivery check.

#include "sagres/RecordLayout.h"

#include <QByteArray>
#include <vector>

struct LayoutFacts {
    std::vector<int> keyFields;        // field indexes, by key position
    std::vector<QByteArray> fixedText; // per field: the bytes of a Fixed field

    static const LayoutFacts& of(const RecordLayout& layout);
};
