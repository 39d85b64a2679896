#pragma once
// Records sent twice in one delivery: a register or a commitment whose key
// appears on two records of its file. The court keeps one and refuses the
// other (or the delivery), so each repeat is reported naming both records.
// The files and key fields are one table, held against the layouts by a test.

#include "check/Delivery.h"
#include "check/FindingSink.h"

#include <array>
#include <span>

struct UniqueKeyRow {
    const char* file;                // "Fornecedores.txt"
    std::array<const char*, 3> keys; // the fields that name one record
    const char* what;                // what the record is, for messages ("credor")
    const char* advice;              // what to fix, and where
};

std::span<const UniqueKeyRow> uniqueKeys();

void checkDuplicates(Delivery& current, FindingSink& sink);
