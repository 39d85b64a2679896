/*
 * Holds the field helpers of the fixed-width files. LIMPA_TEXTO is the common cleaner: it swaps or
 * drops punctuation, removes accents through TIRA_ACENTOS, upper-cases ASCII letters and trims.
 * The number fields chain TIRA_PONTOS, cleanNumber and ZEROS_ESQUERDA. Dates are day counts from
 * kDayZero, converted by dateFromValue and valueFromDate. VALOR_TEXTO rounds on the decimal digits
 * that snprintf prints, not on the double itself, and ARREDONDA reads that text back as a number.
 */
#include "sagres/FieldFormat.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Date value 0. CAMPO_DATA falls back to it for an invalid QDate, so a NULL date is written as
// "30121899".
const QDate kDayZero(1899, 12, 30);

QString padded(int width, const QString& text, QChar fill) {
    if (width <= 0)
        return {};
    // Cut before padding, so the result is always exactly `width` characters: width 3 turns "abcd"
    // into "abc" and "a" into "a  ".
    return text.left(width).leftJustified(width, fill);
}

bool isSpaceOrControl(QChar c) {
    return c.unicode() <= 32;
}

// Trim of characters with code 32 or below, at both ends.
QString trimmedLow(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && isSpaceOrControl(text[first]))
        ++first;
    while (last > first && isSpaceOrControl(text[last - 1]))
        --last;
    return text.mid(first, last - first);
}

// Steps shared by the number fields: cleaned, trimmed, spaces removed.
QString cleanNumber(const QString& text) {
    // LIMPA_TEXTO drops every "-", so the sign is lost here; CAMPO_VALOR writes it back itself.
    QString s = trimmedLow(LIMPA_TEXTO(text));
    s.remove(u' ');
    return s;
}

// Adds one to a string of decimal digits.
void incrementDigits(std::string& digits) {
    // Carries from the right: "199" becomes "200". When every digit is 9, the loop leaves all
    // zeros and a leading "1" is added, so "99" becomes "100".
    for (auto i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

} // namespace

QString CAMPO_TEXTO(int width, const QString& text) {
    return padded(width, text, u' ');
}

QString CAMPO_ZEROS(int width, const QString& text) {
    return padded(width, text, u'0');
}

QString ZEROS_ESQUERDA(const QString& text, int width) {
    return text.rightJustified(width, u'0');
}

QString CAMPO_NUMERO(const QString& text, int width) {
    // Example: "1.234,5" with width 8 becomes "1234,5" and then "001234,5".
    return ZEROS_ESQUERDA(cleanNumber(TIRA_PONTOS(text)), width);
}

QString CAMPO_VALOR(const QString& text, int width) {
    const QString s = TIRA_PONTOS(text);
    if (!s.contains(u'-'))
        return CAMPO_NUMERO(s, width);
    // One character is kept for the sign, so "-12" with width 5 gives "-0012".
    return u'-' + ZEROS_ESQUERDA(cleanNumber(s), width - 1);
}

QString CAMPO_DATA(double date) {
    return CAMPO_DATA(dateFromValue(date));
}

QString CAMPO_DATA(const QDate& date) {
    const QDate d = date.isValid() ? date : kDayZero;
    return QStringLiteral("%1%2%3")
        .arg(d.day(), 2, 10, QChar(u'0'))
        .arg(d.month(), 2, 10, QChar(u'0'))
        .arg(d.year(), 4, 10, QChar(u'0'));
}

QString SO_NUMEROS(const QString& text) {
    QString out;
    for (QChar c : text)
        if (c >= u'0' && c <= u'9')
            out += c;
    return out;
}

QString TIRA_ACENTOS(const QString& text) {
    static const struct {
        const char16_t* from;
        char16_t to;
    } table[] = {
        {u"áâãàäå", u'a'}, {u"ÁÂÃÀÄÅ", u'A'}, {u"éêèë", u'e'},  {u"ÉÊÈË", u'E'},
        {u"íîìï", u'i'},   {u"ÍÎÌÏ", u'I'},   {u"óôõòö", u'o'}, {u"ÓÔÕÒÖ", u'O'},
        {u"úûùü", u'u'},   {u"ÚÛÙÜ", u'U'},   {u"ç", u'c'},     {u"Ç", u'C'},
        {u"ñ", u'n'},      {u"Ñ", u'N'},      {u"ýÿ", u'y'},    {u"Ý", u'Y'},
    };
    // Every accented letter lies in U+00C0..U+00FF: one look-up per letter
    // there (histories run to thousands of letters per line), none elsewhere.
    static const auto plain = [] {
        // Starts as the identity, so characters in the range that are not in the table, such as ×
        // and ÷, map to themselves.
        std::array<char16_t, 0x40> letters{};
        for (char16_t c = 0xC0; c <= 0xFF; ++c)
            letters[c - 0xC0] = c;
        for (const auto& row : table)
            for (const char16_t* from = row.from; *from; ++from)
                letters[*from - 0xC0] = row.to;
        return letters;
    }();
    QString out = text;
    for (QChar& c : out)
        if (c.unicode() >= 0xC0 && c.unicode() <= 0xFF)
            c = QChar(plain[c.unicode() - 0xC0]);
    return out;
}

QString TIRA_QUEBRA(const QString& text) {
    QString s = text;
    s.remove(u'\r');
    s.remove(u'\n');
    return s;
}

QString TIRA_PONTOS(const QString& text) {
    QString s = text;
    s.remove(u'.');
    return s;
}

QString TROCA_ESPACOS(const QString& text) {
    QString s = text;
    s.replace(u' ', u'_');
    return s;
}

QString COMPLETA_TEXTO(const QString& text, int length, QChar fill, QChar side) {
    if (side == u'-')
        return text.rightJustified(length, fill);
    if (side == u'+')
        return text.leftJustified(length, fill);
    return text;
}

QString LIMPA_TEXTO(const QString& text) {
    QString s;
    s.reserve(text.size());
    for (QChar c : text) {
        // Quotes, slashes and CR become spaces, while the dash and both accent marks vanish. An LF
        // falls to default and stays.
        switch (c.unicode()) {
        case u'\'':
        case u'"':
        case u'\\':
        case u'/':
        case u'\r':
            s += u' ';
            break;
        case u'-':
        case u'`':
        case u'\u00B4':
            break;
        default:
            s += c;
        }
    }
    // Accents go before upper-casing, so "ã" ends as "A" through "a". Only a-z is upper-cased.
    s = TIRA_ACENTOS(s);
    for (QChar& c : s)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    return trimmedLow(s);
}

QString VALOR_TEXTO(int decimals, double value) {
    // Negative decimals count as 0, and NaN or infinity print as zero.
    decimals = std::max(decimals, 0);
    if (!std::isfinite(value))
        value = 0;
    // The value's 18 significant decimal digits and the place of its point.
    char buf[40];
    // Prints 1 digit, the point and 17 more digits, then the exponent. For 1234.5 the mantissa is
    // "123450000000000000" and the exponent is 3.
    std::snprintf(buf, sizeof buf, "%.17e", std::fabs(value));
    std::string mantissa;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            mantissa += *p;
    const int exponent = std::atoi(p + 1);
    // For 1234.5 at 2 decimals, kept = 3+1+2 = 6, giving "123450" and then "1234,50". For 0.005,
    // kept = -3+1+2 = 0, and the next digit '5' rounds "0" up to "1".
    const long kept = long(exponent) + 1 + decimals; // digits up to the last decimal
    std::string scaled;                              // value × 10^decimals, rounded
    if (kept < 0) {
        scaled = "0";
    } else if (kept >= long(mantissa.size())) {
        scaled = mantissa + std::string(kept - mantissa.size(), '0');
    } else {
        scaled = kept == 0 ? std::string("0") : mantissa.substr(0, kept);
        if (mantissa[kept] >= '5')
            incrementDigits(scaled);
    }
    if (scaled.size() <= size_t(decimals))
        scaled.insert(0, decimals + 1 - scaled.size(), '0');
    // Stops a negative value that rounds to zero from printing as "-0,00".
    const bool zero = scaled.find_first_not_of('0') == std::string::npos;
    std::string whole = scaled.substr(0, scaled.size() - decimals);
    const auto firstDigit = whole.find_first_not_of('0');
    whole = firstDigit == std::string::npos ? std::string("0") : whole.substr(firstDigit);
    QString out = QString::fromLatin1(whole);
    if (decimals > 0)
        out += u',' + QString::fromLatin1(scaled.substr(scaled.size() - decimals));
    return (value < 0 && !zero) ? u'-' + out : out;
}

double ARREDONDA(int decimals, double value) {
    return VALOR_TEXTO(decimals, value).replace(u',', u'.').toDouble();
}

int ULTIMO_DIA(int month, int year) {
    const QDate first(year, month, 1);
    // QDate is invalid for a month outside 1..12, which gives 0.
    return first.isValid() ? first.daysInMonth() : 0;
}

QDate dateFromValue(double date) {
    // Values beyond 3e6 days, and non-finite ones, give an invalid QDate. trunc drops the
    // time-of-day fraction, rounding toward zero.
    if (!std::isfinite(date) || std::fabs(date) > 3.0e6)
        return {};
    return kDayZero.addDays(static_cast<qint64>(std::trunc(date)));
}

double valueFromDate(const QDate& date) {
    // An invalid QDate becomes value 0, so DATA_VALIDA rejects it.
    return date.isValid() ? double(kDayZero.daysTo(date)) : 0.0;
}

bool DATA_VALIDA(double date) {
    // Value 0 has to be rejected here, because it maps to a valid calendar date.
    if (date == 0)
        return false;
    const QDate d = dateFromValue(date);
    return d.isValid() && d.year() >= 1 && d.year() <= 9999;
}

bool DATA_VALIDA(const QDate& date) {
    return DATA_VALIDA(valueFromDate(date));
}
