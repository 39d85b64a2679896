// The check's own tables name fields of the layouts: a field renamed or
// dropped in a layout must fail here, not leave a rule silently unchecked.
#include "check/Delivery.h"
#include "check/DuplicateKeys.h"
#include "check/FieldFacts.h"
#include "check/TrailTable.h"

#include <gtest/gtest.h>

namespace {

::testing::AssertionResult hasField(const char* file, const char* field) {
    const RecordLayout* layout = layoutOf(file);
    if (!layout)
        return ::testing::AssertionFailure() << "no layout " << file;
    if (layout->indexOf(field) < 0)
        return ::testing::AssertionFailure() << "no field " << field << " in " << file;
    return ::testing::AssertionSuccess();
}

TEST(CheckTables, EveryFieldNamedIsInItsLayout) {
    for (const FieldFactRow& row : fieldFacts())
        EXPECT_TRUE(hasField(row.file, row.field));
    for (const FileKeyRow& row : fileKeys())
        for (const char* field : row.fields) {
            if (field) {
                EXPECT_TRUE(hasField(row.file, field));
            }
        }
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

TEST(CheckTables, TrailsCompareFieldsOfTheSameWidth) {
    for (const TrailRow& row : trailTable()) {
        const RecordLayout& from = *layoutOf(row.from);
        const RecordLayout& to = *layoutOf(row.to);
        for (size_t i = 0; i < row.fields.size(); ++i) {
            ASSERT_EQ(row.fields[i] == nullptr, row.keys[i] == nullptr) << row.from << " > " << row.to;
            if (!row.fields[i])
                continue;
            EXPECT_EQ(from.fields[size_t(from.indexOf(row.fields[i]))].width,
                      to.fields[size_t(to.indexOf(row.keys[i]))].width)
                << row.from << "." << row.fields[i] << " > " << row.to << "." << row.keys[i];
        }
    }
}

TEST(CheckTables, FactsFitTheFieldsTheyDescribe) {
    for (const FieldFactRow& row : fieldFacts()) {
        const RecordLayout& layout = *layoutOf(row.file);
        const FieldSpec& f = layout.fields[size_t(layout.indexOf(row.field))];
        switch (row.fact) {
        case FieldFact::Cpf:
            EXPECT_EQ(f.width, 11) << row.file << "." << row.field;
            break;
        case FieldFact::CpfOrCnpj:
            EXPECT_EQ(f.width, 14) << row.file << "." << row.field;
            break;
        case FieldFact::FiscalYear:
            EXPECT_EQ(f.width, 4) << row.file << "." << row.field;
            break;
        case FieldFact::YearDate:
            EXPECT_EQ(f.fill, Fill::Date) << row.file << "." << row.field;
            break;
        case FieldFact::TextDate:
        case FieldFact::TextYearDate:
            EXPECT_EQ(f.width, 8) << row.file << "." << row.field;
            EXPECT_EQ(f.fill, Fill::Text) << row.file << "." << row.field;
            break;
        case FieldFact::DigitCode:
            EXPECT_LE(row.minDigits, f.width) << row.file << "." << row.field;
            break;
        case FieldFact::OneOf:
            EXPECT_EQ(f.width, 1) << row.file << "." << row.field;
            break;
        case FieldFact::None:
            break;
        }
    }
}

} // namespace
