// The check's own tables name fields of the layouts: a field renamed or
// dropped in a layout must fail here, not leave a rule silently unchecked.
#include "check/Delivery.h"
#include "check/DuplicateKeys.h"
#include "check/TrailTable.h"
#include "sagres/SagresFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

::testing::AssertionResult hasField(const char* file, const char* field) {
    // Returns an AssertionResult rather than a bool, so a failed EXPECT names the file and the
    // field. A null layout means the file name is unknown, and a negative index means the field is
    // absent; each case gets its own message.
    const RecordLayout* layout = layoutOf(file);
    if (!layout)
        return ::testing::AssertionFailure() << "no layout " << file;
    if (layout->indexOf(field) < 0)
        return ::testing::AssertionFailure() << "no field " << field << " in " << file;
    return ::testing::AssertionSuccess();
}

// Null entries in the keys and fields arrays are skipped, so those arrays may keep unused slots.
// Trail fields are looked up in the record they come from (row.from), and trail keys in the record
// they point to (row.to).
TEST(CheckTables, EveryFieldNamedIsInItsLayout) {
    for (const UniqueKeyRow& row : uniqueKeys())
        for (const char* field : row.keys) {
            if (field) {
                EXPECT_TRUE(hasField(row.file, field));
            }
        }
    for (const TrailRow& row : trailTable()) {
        for (const char* field : row.fields) {
            if (field) {
                EXPECT_TRUE(hasField(row.from, field));
            }
        }
        for (const char* key : row.keys) {
            if (key) {
                EXPECT_TRUE(hasField(row.to, key));
            }
        }
    }
}

// Fields and keys are paired by position: field i of the from-record must have the width of key i
// of the to-record. For example, an 11-wide field paired with a 14-wide key fails and prints
// "from.field > to.key".
TEST(CheckTables, TrailsCompareFieldsOfTheSameWidth) {
    for (const TrailRow& row : trailTable()) {
        const RecordLayout& from = *layoutOf(row.from);
        const RecordLayout& to = *layoutOf(row.to);
        for (size_t i = 0; i < row.fields.size(); ++i) {
            // ASSERT rather than EXPECT. A slot filled on one side and empty on the other leaves
            // no pair to compare, so the test stops there.
            ASSERT_EQ(row.fields[i] == nullptr, row.keys[i] == nullptr) << row.from << " > " << row.to;
            if (!row.fields[i])
                continue;
            EXPECT_EQ(from.fields[size_t(from.indexOf(row.fields[i]))].width,
                      to.fields[size_t(to.indexOf(row.keys[i]))].width)
                << row.from << "." << row.fields[i] << " > " << row.to << "." << row.keys[i];
        }
    }
}

// Each fact fixes the shape of the field it marks. A CPF is 11 wide, CPF or CNPJ 14, and a fiscal
// year 4. Text dates are 8 characters with text fill. A digit code's minimum digit count lies
// between 1 and the width. A one-of field is a single character with a non-empty allowed list.
TEST(CheckTables, FactsFitTheFieldsTheyDescribe) {
    for (const SagresFile& file : sagresFiles())
        for (const FieldSpec& f : file.layout.fields) {
            const char* at = file.layout.fileName;
            switch (f.fact) {
            case FieldFact::Cpf:
                EXPECT_EQ(f.width, 11) << at << "." << f.name;
                break;
            case FieldFact::CpfOrCnpj:
                EXPECT_EQ(f.width, 14) << at << "." << f.name;
                break;
            case FieldFact::FiscalYear:
                EXPECT_EQ(f.width, 4) << at << "." << f.name;
                break;
            case FieldFact::YearDate:
                EXPECT_EQ(f.fill, Fill::Date) << at << "." << f.name;
                break;
            case FieldFact::TextDate:
            case FieldFact::TextYearDate:
                EXPECT_EQ(f.width, 8) << at << "." << f.name;
                EXPECT_EQ(f.fill, Fill::Text) << at << "." << f.name;
                break;
            case FieldFact::DigitCode:
                EXPECT_GE(f.minDigits, 1) << at << "." << f.name;
                EXPECT_LE(f.minDigits, f.width) << at << "." << f.name;
                break;
            case FieldFact::OneOf:
                EXPECT_EQ(f.width, 1) << at << "." << f.name;
                EXPECT_STRNE(f.allowed, "") << at << "." << f.name;
                break;
            case FieldFact::None:
                break;
            }
        }
}

// A record is named by its key fields in key order: positions 1, 2, ... with
// no gap and none twice, or no key at all.
TEST(CheckTables, KeyPositionsCountFromOne) {
    // For example, keys 2 and 1 sort to 1, 2 and pass. Keys 1 and 3 fail at index 1, which expects
    // 2, and keys 1 and 1 fail there too. A layout with no key gives an empty vector and passes.
    for (const SagresFile& file : sagresFiles()) {
        std::vector<int> positions;
        for (const FieldSpec& f : file.layout.fields)
            if (f.key != 0)
                positions.push_back(f.key);
        std::sort(positions.begin(), positions.end());
        for (size_t i = 0; i < positions.size(); ++i)
            EXPECT_EQ(positions[i], int(i) + 1) << file.layout.fileName;
    }
}

} // namespace
