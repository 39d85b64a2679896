#pragma once
// References from one file to another: a field (or fields) of a record that
// must name a record sent in another file, in this delivery or in an earlier
// one of the same year. All trails are in one table, so a reader sees them at
// once; a test holds every name in it against the layouts.

#include "check/Delivery.h"
#include "check/FindingSink.h"

#include <array>
#include <span>

struct TrailRow {
    const char* from;                  // the referring file
    std::array<const char*, 3> fields; // its fields, in the order of `keys`
    const char* to;                    // the file that must hold the record
    std::array<const char*, 3> keys;   // the key fields there
    const char* what;                  // what is referred to, for messages ("empenho pago")
    bool zerosMeanNone = false;        // a value of zeros only refers to nothing (cash, no creditor)
    bool thisDeliveryOnly = false;     // resolved in this delivery alone (numbers that begin with the month)
};

std::span<const TrailRow> trailTable();

// Checks every trail of the table from `current`'s files, resolving in
// `current` and in `earlier`. One finding per missing record referred to (its
// first use, with the count of the others).
void checkTrails(Delivery& current, std::span<Delivery* const> earlier, FindingSink& sink);
