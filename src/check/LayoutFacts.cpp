/*
 * Resolves a layout's key fields and fixed constants once and caches the result by the layout's
 * address. resolve lists the fields with a positive key rank, ordered by that rank, and stores
 * each Fixed field's source text as CAMPO_TEXTO formats it to the field's width, encoded as
 * Windows-1252. of() guards the cache with a mutex, so concurrent first calls resolve a layout
 * only once.
 */
#include "check/LayoutFacts.h"

#include "sagres/FieldFormat.h"
#include "shell/Win1252.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

namespace {
LayoutFacts resolve(const RecordLayout& layout) {
    LayoutFacts r;
    const size_t n = layout.fields.size();
    r.fixedText.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const FieldSpec& f = layout.fields[i];
        if (f.key > 0)
            r.keyFields.push_back(int(i));
        if (f.fill == Fill::Fixed)
            r.fixedText[i] = toWin1252(CAMPO_TEXTO(f.width, QString::fromUtf8(f.source)));
    }
    // A stable sort keeps layout order among fields of equal rank.
    std::stable_sort(r.keyFields.begin(), r.keyFields.end(), [&](int a, int b) {
        return layout.fields[size_t(a)].key < layout.fields[size_t(b)].key;
    });
    return r;
}
} // namespace

const LayoutFacts& LayoutFacts::of(const RecordLayout& layout) {
    static std::mutex guard;
    // Nodes of an unordered_map stay where they are, so the reference holds.
    static std::unordered_map<const RecordLayout*, LayoutFacts> cache;
    const std::lock_guard<std::mutex> lock(guard);
    auto it = cache.find(&layout);
    if (it == cache.end())
        it = cache.emplace(&layout, resolve(layout)).first;
    return it->second;
}
