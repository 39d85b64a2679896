#include "shell/CpfCheck.h"

#include <gtest/gtest.h>

TEST(CpfCheck, Cases) {
    struct Case {
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        {"52998224725", true},    // right check digits
        {"529.982.247-25", true}, // punctuated
        {"529 982 247/25", true}, // spaces and slash allowed
        {"529_982_247_25", true},
        {"52998224724", false}, // second check digit wrong
        {"52998224735", false}, // first check digit wrong
        {"11111111111", false}, // eleven equal digits pass the digit rule, refused
        {"000.000.000-00", false},
        {"", true}, // may be filled in later
        {"   ", true},
        {"-./", true},             // no digit at all
        {"5299822472", false},     // ten digits
        {"529982247250", false},   // twelve digits
        {"529.982.247-2A", false}, // a letter
        {"ABC", false},
        {"529,982,247-25", false}, // comma is not allowed punctuation
    };
    for (const Case& c : cases)
        EXPECT_EQ(isValidCpf(QString::fromUtf8(c.text)), c.valid) << c.text;
}
