/*
 * Checks the report formatting helpers against fixed tables of inputs and expected text. It covers
 * amounts with dot thousands groups and comma decimals, the other number patterns the reports use,
 * and day/month/year dates.
 */
#include "report/ReportFormat.h"

#include <gtest/gtest.h>

using namespace ReportFormat;

TEST(ReportFormat, AmountsTheBrazilianWay) {
    // blankWhenZero asks for empty text when the value rounds to zero cents, as the 0.004 row
    // shows.
    struct Case {
        double value;
        bool blankWhenZero;
        const char* expected;
    };
    // The rows from 1.005 on hold doubles stored just below a half cent, and they still expect the
    // upward rounding. The 999.995 row also makes the carry open a new thousands group.
    const Case cases[] = {
        {0, false, "0,00"},
        {0, true, ""},
        {1234.5, false, "1.234,50"},
        {-1234.5, false, "-1.234,50"},
        {0.005, false, "0,01"}, // half away from zero
        {-0.005, false, "-0,01"},
        {0.004, true, ""},       // rounds to zero: blank
        {-0.001, false, "0,00"}, // never "-0,00"
        {1e9, false, "1.000.000.000,00"},
        {1.005, false, "1,01"},                  // 1.00499999999999989 as a double
        {1234.4999999999998, false, "1.234,50"}, // a sum of doubles
        {999.995, false, "1.000,00"},            // the carry reaches a new thousands group
        {12.3, true, "12,30"},
    };
    // Each failing row prints its value and flag, so the broken case can be found in the table.
    for (const auto& c : cases)
        EXPECT_EQ(formatAmount(c.value, c.blankWhenZero), QString::fromUtf8(c.expected))
            << c.value << " blank=" << c.blankWhenZero;
}

TEST(ReportFormat, OtherPicturesOfTheReports) {
    // The rows require Excel-like patterns: up to three sections split by ';' (positive, negative,
    // zero). '0' forces a digit, '#' is optional, and the pattern's ',' and '.' print as '.' and
    // ','. For example, 2.5 with "#,0.####" gives "2,5".
    struct Case {
        double value;
        const char* pattern;
        const char* expected;
    };
    const Case cases[] = {
        {7, "00000", "00007"}, // cash-book line numbers
        {123456, "00000", "123456"},
        {2.5, "#,0.####;-#,0.####", "2,5"}, // stock quantities
        {-1500.12345, "#,0.####;-#,0.####", "-1.500,1235"},
        {3, "#,0.####;-#,0.####", "3"},
        {1.5, "#,0.00#;-#,0.00#", "1,50"}, // unit costs
        {1.2345, "#,0.00#;-#,0.00#", "1,235"},
        {98765.4, "##,##0.00", "98.765,40"},
        {-42, "#,0.00", "-42,00"}, // no negative section: a leading minus
        {-42, "#,0.00;(#,0.00)", "(42,00)"},
        {0, "#,0.00;-#,0.00;zero", "zero"},
        {1234.5, "R$ #,0.00", "R$ 1.234,50"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatNumber(c.value, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.expected))
            << c.value << " " << c.pattern;
}

TEST(ReportFormat, Dates) {
    EXPECT_EQ(formatDate(QDate(2011, 3, 6)), "06/03/2011");
    // An invalid (null) date gives empty text.
    EXPECT_EQ(formatDate(QDate()), "");
}
