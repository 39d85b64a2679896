// The per-file look-up finds a row's values as the per-row query would have:
// texts without CHAR padding, the first row of a key, NULL keys as asked.
#include "DatabaseTestCase.h"
#include "export/ExportFileJob.h"
#include "export/writers/FileLookup.h"

namespace {

class FileLookupTest : public DatabaseTestCase {
protected:
    QSqlQuery rows(const QString& sql) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
        return q;
    }
};

// Unit, number, cash flag, then the amount; the rows of one key come in the
// order of the UNION ALL.
const char* const kRows =
    "SELECT CAST('0201' AS CHAR(6)), 15, 1, CAST(10.5 AS NUMERIC(15,2)) FROM RDB$DATABASE "
    "UNION ALL SELECT CAST('0201' AS VARCHAR(6)), 15, 1, 99 FROM RDB$DATABASE "
    "UNION ALL SELECT NULL, 15, 0, 7 FROM RDB$DATABASE "
    "UNION ALL SELECT '', 15, 0, 8 FROM RDB$DATABASE "
    "UNION ALL SELECT '0201', NULL, 0, NULL FROM RDB$DATABASE";

TEST_F(FileLookupTest, KeysMatchAsTheDatabaseComparesThem) {
    const FileLookup totals(rows(kRows), 3, FileLookup::NullKey::MatchesNull);
    EXPECT_EQ(totals.size(), 4);
    struct Case {
        QVariant unit, number, cash;
        double expected;
    };
    const Case cases[] = {
        {QStringLiteral("0201"), 15, 1, 10.5},      // CHAR padding does not count; the first row wins
        {QStringLiteral("0201  "), 15, 1, 10.5},    // nor does the padding of the row's own value
        {QStringLiteral("201"), 15, 1, 0},          // texts are not numbers
        {QVariant(), 15, 0, 7},                     // NULL finds NULL ...
        {QStringLiteral(""), 15, 0, 8},             // ... and not the empty text
        {QStringLiteral("0201"), 15, 0, 0},         // no such row
        {QStringLiteral("0201"), QVariant(), 0, 0}, // a NULL value reads as 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(totals.number({c.unit, c.number, c.cash}), c.expected)
            << c.unit.toString().toStdString() << "/" << c.number.toString().toStdString();
    EXPECT_NE(totals.find({QStringLiteral("0201"), QVariant(), 0}), nullptr);
    EXPECT_EQ(totals.find({QStringLiteral("0201"), 16, 0}), nullptr);
}

TEST_F(FileLookupTest, NullKeyFindsNothingWhenTheQueryComparedWithEquals) {
    const FileLookup cpf(rows("SELECT NULL, '111' FROM RDB$DATABASE UNION ALL SELECT '201', '222' FROM "
                              "RDB$DATABASE"),
                         1, FileLookup::NullKey::NoMatch);
    EXPECT_EQ(cpf.size(), 1);
    EXPECT_EQ(cpf.text({QVariant()}), QString());
    EXPECT_EQ(cpf.text({201}), QStringLiteral("222"));
}

TEST_F(FileLookupTest, ReadErrorEndsTheRun) {
    // A conversion error surfaces only while the rows are fetched.
    EXPECT_THROW(
        FileLookup(rows("SELECT 1, CAST('X' AS INTEGER) FROM RDB$DATABASE"), 1, FileLookup::NullKey::NoMatch),
        SqlFailure);
}

} // namespace
