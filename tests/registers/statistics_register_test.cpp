/*
 * Tests the monthly statistics register: the "MM/YYYY" references of a year, the 21 CAMPO_nn
 * columns and the messages that guard a copy between two chosen references. On the test database
 * it also copies one month's row onto another and inserts, then edits, a month's row. The copy
 * tests seed rows through a helper that writes a known value into every field, so each copied
 * field can be checked by number.
 */
#include "RegistersFixture.h"
#include "registers/StatisticsRegister.h"

namespace {

// Builds one literal INSERT whose 21 fields hold base to base+20. For example, base 100 gives
// CAMPO_01 = 100 up to CAMPO_21 = 120, which is what the copy checks expect.
QString insertStatistics(const QString& ref, int base) {
    QStringList cols{"REFERENCIA"}, values{"'" + ref + "'"};
    for (int i = 0; i < 21; ++i) {
        cols << statisticsColumn(i);
        values << QString::number(base + i);
    }
    return QStringLiteral("INSERT INTO VODAV_ESTATISTICA (%1) VALUES (%2)")
        .arg(cols.join(", "), values.join(", "));
}

} // namespace

TEST(StatisticsReferences, TwelveMonthsOfTheYear) {
    const QStringList refs = referencesOfYear("2011");
    ASSERT_EQ(refs.size(), 12);
    EXPECT_EQ(refs.first(), "01/2011");
    EXPECT_EQ(refs.last(), "12/2011");
    // The index is zero-based, while the names are one-based and padded to two digits.
    EXPECT_EQ(statisticsColumn(0), "CAMPO_01");
    EXPECT_EQ(statisticsColumn(20), "CAMPO_21");
    EXPECT_EQ(statisticsCaptions().size(), 21);
}

// Equal choices, even both unset at -1, report the same-reference message first. An unset base
// alone asks for a base, a base without a target still gives some message, and two distinct
// choices return an empty string.
TEST(StatisticsReferences, CopyChoiceMessages) {
    EXPECT_EQ(StatisticsRegister::checkCopyChoice(-1, -1),
              "A Referência Base deve ser diferente da Nova Referência...");
    EXPECT_EQ(StatisticsRegister::checkCopyChoice(2, 2),
              "A Referência Base deve ser diferente da Nova Referência...");
    EXPECT_EQ(StatisticsRegister::checkCopyChoice(-1, 3),
              "Selecione uma Referência Base Antes de Duplicar os Registros...");
    EXPECT_FALSE(StatisticsRegister::checkCopyChoice(0, -1).isEmpty());
    EXPECT_EQ(StatisticsRegister::checkCopyChoice(0, 1), QString());
}

TEST_F(RegistersDb, StatisticsCopyCreatesOrReplacesTheTargetMonth) {
    exec(insertStatistics("01/2011", 100));
    exec(insertStatistics("03/2011", 900));
    StatisticsRegister reg(db);
    QString err;

    // The first copy creates the missing 02/2011 row, and the second overwrites the 900-based
    // values of 03/2011 with the 100-based ones.
    EXPECT_TRUE(reg.copy("01/2011", "02/2011", &err)) << err.toStdString();
    EXPECT_TRUE(reg.copy("01/2011", "03/2011", &err)) << err.toStdString();
    for (const char* ref : {"02/2011", "03/2011"}) {
        for (int i = 0; i < 21; ++i)
            EXPECT_EQ(scalar("SELECT " + statisticsColumn(i) + " FROM VODAV_ESTATISTICA WHERE REFERENCIA = ?",
                             {ref})
                          .toInt(),
                      100 + i)
                << ref << " " << i;
    }
    // Three rows (01, 02 and 03) show that replacing a month adds no row.
    EXPECT_EQ(count("SELECT COUNT(*) FROM VODAV_ESTATISTICA"), 3);
    EXPECT_EQ(reg.record().state(), RegisterRecord::State::Shown);

    // A base month without a row copies nothing.
    EXPECT_FALSE(reg.copy("05/2011", "06/2011", &err));
    // A false result with an empty error means there was no base row, not a database failure.
    EXPECT_TRUE(err.isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM VODAV_ESTATISTICA"), 3);
}

TEST_F(RegistersDb, StatisticsFirstRowOfAMonthAndEdit) {
    StatisticsRegister reg(db);
    // load returns false for a month without a row. startEdit then leaves the record Inserting,
    // and after the save the same call gives Editing.
    EXPECT_FALSE(reg.load("01/2011"));
    reg.startEdit("01/2011");
    EXPECT_EQ(reg.record().state(), RegisterRecord::State::Inserting);
    reg.record().setValue("CAMPO_01", 1234);
    ASSERT_EQ(reg.record().save(), QString());
    EXPECT_EQ(scalar("SELECT CAMPO_01 FROM VODAV_ESTATISTICA WHERE REFERENCIA = '01/2011'").toInt(), 1234);

    ASSERT_TRUE(reg.load("01/2011"));
    reg.startEdit("01/2011");
    EXPECT_EQ(reg.record().state(), RegisterRecord::State::Editing);
    reg.record().setValue("CAMPO_21", 7);
    ASSERT_EQ(reg.record().save(), QString());
    EXPECT_EQ(scalar("SELECT CAMPO_21 FROM VODAV_ESTATISTICA WHERE REFERENCIA = '01/2011'").toInt(), 7);
    // Saving the edit of CAMPO_21 leaves the earlier CAMPO_01 value untouched.
    EXPECT_EQ(scalar("SELECT CAMPO_01 FROM VODAV_ESTATISTICA WHERE REFERENCIA = '01/2011'").toInt(), 1234);
}
