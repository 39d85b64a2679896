/*
 * Builds one 64-bit key from chosen fields of a record: fieldIndexes resolves field names to
 * layout indexes, and packedKey reads the fields' digits as a single decimal number or, when that
 * cannot be done, hashes their bytes.
 */
#include "check/RecordKey.h"

std::vector<int> fieldIndexes(const RecordLayout& layout, std::span<const char* const> names) {
    std::vector<int> out;
    for (const char* name : names)
        if (name)
            out.push_back(layout.indexOf(name));
    return out;
}

quint64 packedKey(const DeliveryRecords& file, int record, const std::vector<int>& fields) {
    const char* data = file.recordData(record);
    const RecordLayout& layout = file.layout();
    quint64 value = 0;
    int digits = 0;
    bool packed = true;
    for (int f : fields) {
        const char* p = data + file.fieldOffset(f);
        const int width = layout.fields[size_t(f)].width;
        digits += width;
        // At 18 digits the value stays below 10^18, which is under 2^63, so a packed key never has
        // the top bit that marks a hash.
        if (digits > 18) {
            packed = false;
            break;
        }
        for (int c = 0; c < width; ++c) {
            // Bytes below '0' wrap to huge unsigned values, so this one test rejects every
            // non-digit.
            const unsigned digit = unsigned(static_cast<unsigned char>(p[c])) - '0';
            if (digit > 9) {
                packed = false;
                break;
            }
            value = value * 10 + digit;
        }
        if (!packed)
            break;
    }
    if (packed)
        return value;
    // FNV-1a over the fields, a separator after each.
    quint64 hash = 14695981039346656037ULL;
    for (int f : fields) {
        for (char c : file.field(record, f))
            hash = (hash ^ quint64(static_cast<unsigned char>(c))) * 1099511628211ULL;
        hash = (hash ^ 0x1fULL) * 1099511628211ULL;
    }
    return hash | (1ULL << 63);
}
