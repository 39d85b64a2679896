#pragma once
// Keys made of fields of a record, packed into one 64-bit number so that
// large files are matched without building a text per record. Fields of
// digits only (every key the check uses, unless the field is itself
// malformed) pack exactly while their widths add up to 18 at most; any other
// content is hashed, with the top bit set so it never equals a packed key.

#include "sagres/DeliveryRecords.h"

#include <span>
#include <vector>

// The field indexes of `names` in `layout` (nullptr names are skipped).
std::vector<int> fieldIndexes(const RecordLayout& layout, std::span<const char* const> names);
quint64 packedKey(const DeliveryRecords& file, int record, const std::vector<int>& fields);
