// The diary's last date found through the ascending index is MAX(DATAE),
// whatever the dates: across years, at the ends of the calendar, with NULLs.
#include "PreflightDatabase.h"
#include "export/preflight/LastDiaryDate.h"

#include <gtest/gtest.h>

using LastDiaryDate = PreflightDatabase;

TEST_F(LastDiaryDate, IsTheDiarysMaximumDate) {
    const QStringList diaries[] = {
        {},
        {"NULL"},
        {"'31.03.2011'"},
        {"'01.01.2011'", "'28.02.2011'", "NULL", "'01.03.2011'"},
        {"'15.05.2010'", "'05.01.2012'", "'31.12.2011'"},
        {"'01.01.0001'", "'31.12.9999'"},
        {"'01.01.0001'"},
        {"'31.12.9999'", "'31.12.9999'"},
    };
    for (const QStringList& dates : diaries) {
        sql(QStringLiteral("DELETE FROM CONDIA"));
        int sequence = 0;
        for (const QString& date : dates)
            sql(QStringLiteral(
                    "INSERT INTO CONDIA (SEQUENCIA, BALCO, DATAE, EMPRESA) VALUES (%1, '311101', %2, 1)")
                    .arg(++sequence)
                    .arg(date));
        const QVariant max = value(QStringLiteral("SELECT MAX(DATAE) FROM CONDIA"));
        EXPECT_EQ(preflight::lastDiaryDate(db), max.isNull() ? QDate() : max.toDate())
            << dates.join(u' ').toStdString();
    }
}
