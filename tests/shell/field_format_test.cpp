/*
 * Checks the helpers that build the fixed-width fields of the output files. The first test is a
 * table of TextCase entries, each with a lambda that is called only inside the loop, so a failing
 * case is reported by its name. The second test covers rounding, month lengths, date validity, and
 * conversion between QDate and a numeric day value whose zero is 30/12/1899.
 */
#include "QtPrinters.h"
#include "sagres/FieldFormat.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct TextCase {
    const char* name;
    // A lambda so that each helper runs inside the loop, not while the table is built.
    std::function<QString()> result;
    QString expected;
};

QString spaces(int n) {
    return QString(n, u' ');
}

} // namespace

TEST(FieldFormat, TextHelpersGiveTheFieldsOfTheFiles) {
    // CAMPO_TEXTO pads with spaces or cuts on the right, and a width of zero or less gives "".
    // CAMPO_NUMERO drops dots, slashes, spaces and the sign and pads with zeros but never cuts, so
    // CAMPO_TEXTO is wrapped around it to truncate. CAMPO_VALOR puts the minus sign in the first
    // place: -1234,50 at width 16 becomes "-" plus 15 characters. VALOR_TEXTO rounds half away
    // from zero on the double's true value: 1.005 and 2.675 are stored just below half and round
    // down, while 0.125 is exact and gives 0,13. A result that rounds to zero loses its sign.
    const QList<TextCase> cases = {
        {"CAMPO_TEXTO cuts", [] { return CAMPO_TEXTO(6, "ABCDEFGH"); }, "ABCDEF"},
        {"CAMPO_TEXTO pads", [] { return CAMPO_TEXTO(6, "AB"); }, "AB" + spaces(4)},
        {"CAMPO_TEXTO blank filler", [] { return CAMPO_TEXTO(4, ""); }, spaces(4)},
        {"CAMPO_TEXTO 71 blanks", [] { return CAMPO_TEXTO(71, QString()); }, spaces(71)},
        {"CAMPO_TEXTO width 0", [] { return CAMPO_TEXTO(0, "AB"); }, ""},
        {"CAMPO_TEXTO negative width", [] { return CAMPO_TEXTO(-3, "AB"); }, ""},
        {"CAMPO_ZEROS", [] { return CAMPO_ZEROS(14, "3111"); }, "31110000000000"},
        {"CAMPO_NUMERO dots", [] { return CAMPO_NUMERO("1.234.567", 10); }, "0001234567"},
        {"CAMPO_NUMERO period", [] { return CAMPO_NUMERO("12/2011", 8); }, "00122011"},
        {"CAMPO_NUMERO empty", [] { return CAMPO_NUMERO("", 4); }, "0000"},
        {"CAMPO_NUMERO never cuts", [] { return CAMPO_NUMERO("123456", 4); }, "123456"},
        {"CAMPO_NUMERO then CAMPO_TEXTO", [] { return CAMPO_TEXTO(4, CAMPO_NUMERO("123456", 4)); }, "1234"},
        {"CAMPO_NUMERO keeps comma, drops sign", [] { return CAMPO_NUMERO(VALOR_TEXTO(2, -1234.5), 16); },
         "0000000001234,50"},
        {"CAMPO_NUMERO letters upper-cased", [] { return CAMPO_NUMERO(" a b ", 4); }, "00AB"},
        {"CAMPO_VALOR positive", [] { return CAMPO_VALOR(VALOR_TEXTO(2, 1234.5), 16); }, "0000000001234,50"},
        {"CAMPO_VALOR negative", [] { return CAMPO_VALOR(VALOR_TEXTO(2, -1234.5), 16); }, "-000000001234,50"},
        {"CAMPO_VALOR zero", [] { return CAMPO_VALOR(VALOR_TEXTO(2, 0), 16); }, "0000000000000,00"},
        {"CAMPO_VALOR -0,50", [] { return CAMPO_VALOR("-0,50", 16); }, "-000000000000,50"},
        {"CAMPO_VALOR 0,50", [] { return CAMPO_VALOR("0,50", 16); }, "0000000000000,50"},
        {"CAMPO_VALOR displayed amount", [] { return CAMPO_VALOR("-1.234,50", 10); }, "-001234,50"},
        {"value longer than its field",
         [] { return CAMPO_TEXTO(16, CAMPO_VALOR(VALOR_TEXTO(2, 12345678901234.56), 16)); },
         "12345678901234,5"},
        {"ZEROS_ESQUERDA pads", [] { return ZEROS_ESQUERDA("42", 5); }, "00042"},
        {"ZEROS_ESQUERDA never cuts", [] { return ZEROS_ESQUERDA("123456", 3); }, "123456"},
        {"LIMPA_TEXTO name", [] { return LIMPA_TEXTO(u"  São João d'Oeste/PI  "_qs); },
         "SAO JOAO D OESTE PI"},
        {"LIMPA_TEXTO hyphen", [] { return LIMPA_TEXTO(u"Água-Branca"_qs); }, "AGUABRANCA"},
        {"LIMPA_TEXTO keeps inner LF", [] { return LIMPA_TEXTO("rua a\nrua b"); }, "RUA A\nRUA B"},
        {"LIMPA_TEXTO CR and quotes", [] { return LIMPA_TEXTO("a\rb\"c\\d"); }, "A B C D"},
        {"LIMPA_TEXTO accents removed", [] { return LIMPA_TEXTO(u"a`b´c"_qs); }, "ABC"},
        {"LIMPA_TEXTO leaves ordinals", [] { return LIMPA_TEXTO(u"nº 1ª ÿ Ÿ"_qs); }, u"Nº 1ª Y Ÿ"_qs},
        {"LIMPA_TEXTO trims controls", [] { return LIMPA_TEXTO("\t\n x \n"); }, "X"},
        {"TIRA_ACENTOS table",
         [] { return TIRA_ACENTOS(u"áâãàäåÁÂÃÀÄÅéêèëÉÊÈËíîìïÍÎÌÏóôõòöÓÔÕÒÖúûùüÚÛÙÜçÇñÑýÿÝ"_qs); },
         "aaaaaaAAAAAAeeeeEEEEiiiiIIIIoooooOOOOOuuuuUUUUcCnNyyY"},
        {"TIRA_ACENTOS others unchanged", [] { return TIRA_ACENTOS(u"º ª ° Ÿ x"_qs); }, u"º ª ° Ÿ x"_qs},
        {"TIRA_ACENTOS other Latin-1 letters unchanged", [] { return TIRA_ACENTOS(u"ÆÐ×ØÞßæð÷øþ"_qs); },
         u"ÆÐ×ØÞßæð÷øþ"_qs},
        {"TIRA_QUEBRA", [] { return TIRA_QUEBRA("rua a\r\nrua\nb"); }, "rua aruab"},
        {"TIRA_PONTOS period", [] { return TIRA_PONTOS("01.2011"); }, "012011"},
        {"TIRA_PONTOS amount", [] { return TIRA_PONTOS("1.234,50"); }, "1234,50"},
        {"TROCA_ESPACOS", [] { return TROCA_ESPACOS("a b  c"); }, "a_b__c"},
        {"SO_NUMEROS CPF", [] { return SO_NUMEROS("123.456.789-09"); }, "12345678909"},
        {"SO_NUMEROS empty", [] { return SO_NUMEROS(""); }, ""},
        {"SO_NUMEROS other digits dropped", [] { return SO_NUMEROS(u"1٣2²3"_qs); }, "123"},
        {"COMPLETA_TEXTO left", [] { return COMPLETA_TEXTO("1101", 9, u'0', u'-'); }, "000001101"},
        {"COMPLETA_TEXTO right", [] { return COMPLETA_TEXTO("11", 5, u'X', u'+'); }, "11XXX"},
        {"COMPLETA_TEXTO long enough", [] { return COMPLETA_TEXTO("123456", 3, u'0', u'-'); }, "123456"},
        {"COMPLETA_TEXTO other side", [] { return COMPLETA_TEXTO("12", 5, u'0', u'*'); }, "12"},
        {"VALOR_TEXTO two decimals", [] { return VALOR_TEXTO(2, 1234.5); }, "1234,50"},
        {"VALOR_TEXTO half away from zero", [] { return VALOR_TEXTO(2, 0.005); }, "0,01"},
        {"VALOR_TEXTO negative half", [] { return VALOR_TEXTO(2, -0.005); }, "-0,01"},
        {"VALOR_TEXTO below half", [] { return VALOR_TEXTO(2, 1.004999); }, "1,00"},
        {"VALOR_TEXTO binary 1.005", [] { return VALOR_TEXTO(2, 1.005); }, "1,00"},
        {"VALOR_TEXTO binary 2.675", [] { return VALOR_TEXTO(2, 2.675); }, "2,67"},
        {"VALOR_TEXTO 18 digits", [] { return VALOR_TEXTO(2, 0.125); }, "0,13"},
        {"VALOR_TEXTO carries", [] { return VALOR_TEXTO(2, 9.999); }, "10,00"},
        {"VALOR_TEXTO no thousands", [] { return VALOR_TEXTO(2, 1234567.891); }, "1234567,89"},
        {"VALOR_TEXTO negative zero", [] { return VALOR_TEXTO(2, -0.001); }, "0,00"},
        {"VALOR_TEXTO no decimals", [] { return VALOR_TEXTO(0, 2.5); }, "3"},
        {"VALOR_TEXTO small", [] { return VALOR_TEXTO(4, 0.00012345); }, "0,0001"},
        {"VALOR_TEXTO large", [] { return VALOR_TEXTO(2, 98765432109.87); }, "98765432109,87"},
        {"CAMPO_DATA", [] { return CAMPO_DATA(QDate(2011, 3, 5)); }, "05032011"},
        {"CAMPO_DATA end of year", [] { return CAMPO_DATA(QDate(2011, 12, 31)); }, "31122011"},
        {"CAMPO_DATA zero date", [] { return CAMPO_DATA(0.0); }, "30121899"},
        {"CAMPO_DATA NULL column", [] { return CAMPO_DATA(QDate()); }, "30121899"},
        {"CAMPO_DATA date value", [] { return CAMPO_DATA(40607.75); }, "05032011"},
    };
    // Each case is run and compared; its name is printed on failure.
    for (const auto& c : cases)
        EXPECT_EQ(c.result(), c.expected) << c.name;
}

TEST(FieldFormat, NumbersAndDates) {
    // 0.1 + 0.2 and 0.3 differ as doubles but round to the same two-decimal value.
    EXPECT_DOUBLE_EQ(ARREDONDA(2, 0.005), 0.01);
    EXPECT_DOUBLE_EQ(ARREDONDA(2, -1234.567), -1234.57);
    EXPECT_DOUBLE_EQ(ARREDONDA(2, 0.1 + 0.2) - ARREDONDA(2, 0.3), 0.0);

    // February follows the Gregorian rules: 1900 is not a leap year, 2000 is. Month 13 gives 0,
    // not an error.
    EXPECT_EQ(ULTIMO_DIA(2, 2012), 29);
    EXPECT_EQ(ULTIMO_DIA(2, 2011), 28);
    EXPECT_EQ(ULTIMO_DIA(2, 1900), 28);
    EXPECT_EQ(ULTIMO_DIA(2, 2000), 29);
    EXPECT_EQ(ULTIMO_DIA(12, 2011), 31);
    EXPECT_EQ(ULTIMO_DIA(4, 2011), 30);
    EXPECT_EQ(ULTIMO_DIA(13, 2011), 0);

    // Day value 0 and a null QDate both count as no date; a value of 1.0e9 is out of range.
    EXPECT_FALSE(DATA_VALIDA(0.0));
    EXPECT_FALSE(DATA_VALIDA(QDate()));
    EXPECT_TRUE(DATA_VALIDA(QDate(1900, 1, 1)));
    EXPECT_TRUE(DATA_VALIDA(2.0)); // 01/01/1900
    EXPECT_TRUE(DATA_VALIDA(40607.5));
    EXPECT_FALSE(DATA_VALIDA(1.0e9));

    // The fraction of the day is dropped: 40607.99 is still 5 March 2011.
    EXPECT_EQ(dateFromValue(40607.99), QDate(2011, 3, 5));
    EXPECT_EQ(valueFromDate(QDate(2011, 3, 5)), 40607.0);
    // A null date becomes 0.0, which CAMPO_DATA shows as 30121899.
    EXPECT_EQ(valueFromDate(QDate()), 0.0);
}
