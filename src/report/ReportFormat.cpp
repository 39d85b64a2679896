/*
 * Formats a double from a picture pattern, and a date as dd/MM/yyyy. parseSection reads one
 * ';'-separated section into prefix, suffix and digit counts. roundedDigits rounds the absolute
 * value in decimal text taken from its 15-digit scientific form, so binary noise in a sum does not
 * change the rounding. formatWith then trims, pads and groups those digits and joins them with a
 * comma. formatNumber rounds before it picks the positive, negative or zero section, so a value
 * that prints as zero never picks the negative one.
 */
#include "ReportFormat.h"

#include <QStringList>
#include <cmath>

namespace {

// One section of a pattern; "#,0.00" gives minInt 1, minDec 2, maxDec 2, thousands set and an
// empty prefix and suffix.
struct Section {
    QString prefix, suffix;
    int minInt = 0; // "0" before the point
    int minDec = 0; // "0" after the point
    int maxDec = 0; // "0" and "#" after the point
    bool thousands = false;
};

Section parseSection(const QString& s) {
    Section sec;
    // The digit run spans from the first to the last pattern character; text outside it is prefix
    // or suffix, so "R$ #,0.00" gives the prefix "R$ ". With no pattern character the whole
    // section becomes the prefix.
    qsizetype first = -1, last = -1;
    for (qsizetype i = 0; i < s.size(); ++i)
        if (QStringLiteral("0#,.").contains(s[i])) {
            if (first < 0)
                first = i;
            last = i;
        }
    if (first < 0) {
        sec.prefix = s;
        return sec;
    }
    sec.prefix = s.left(first);
    sec.suffix = s.mid(last + 1);
    bool afterPoint = false;
    for (qsizetype i = first; i <= last; ++i) {
        const QChar c = s[i];
        if (c == QLatin1Char('.'))
            afterPoint = true;
        else if (c == QLatin1Char(',') && !afterPoint)
            sec.thousands = true;
        else if (c == QLatin1Char('0')) {
            // A '0' after the point sets minDec to the count so far, so "0.0#" gives minDec 1 and
            // maxDec 2 while "0.#0" gives 2 and 2; a '#' before the point counts nowhere.
            if (afterPoint) {
                ++sec.maxDec;
                sec.minDec = sec.maxDec;
            } else
                ++sec.minInt;
        } else if (c == QLatin1Char('#') && afterPoint)
            ++sec.maxDec;
    }
    return sec;
}

// |value| rounded half away from zero to `decimals`, on its 15 significant
// digits (a sum of doubles such as 1234.4999999999998 counts as 1234.5), as
// the integer digits and the decimal digits.
void roundedDigits(double value, int decimals, QString& intPart, QString& decPart) {
    const QString e = QString::number(std::fabs(value), 'e', 14); // d.dddddddddddddde±XX
    QString digits = e.left(1) + e.mid(2, 14);
    // Worked case: 1234.5 at 2 decimals gives digits "123450000000000" and exponent 3, so keep is
    // 6; digits[6] is '0', there is no carry, and the parts are "1234" and "50".
    const int exponent = e.mid(e.indexOf(QLatin1Char('e')) + 1).toInt();
    // digits[k] has the weight 10^(exponent - k); keep those down to 10^-decimals.
    const int keep = exponent + 1 + decimals;
    // A negative keep means the value is below 10^-(decimals+1), under half a unit of the last
    // decimal, so it rounds to zero; 0.0004 at 2 decimals gives keep -1.
    if (keep < 0) {
        intPart = QStringLiteral("0");
        decPart = QString(decimals, QLatin1Char('0'));
        return;
    }
    // Only the first dropped digit decides, and as the value is absolute this rounds half away
    // from zero; a keep past the 15 digits pads with zeros.
    const bool up = keep < digits.size() && digits[keep] >= QLatin1Char('5');
    digits = keep < digits.size() ? digits.left(keep) : digits.leftJustified(keep, QLatin1Char('0'));
    int intDigits = exponent + 1;
    // The carry runs left through nines; past the first digit a '1' is prepended and the integer
    // part grows, so 999.995 at 2 decimals becomes "1000" and "00".
    if (up) {
        qsizetype i = digits.size() - 1;
        while (i >= 0 && digits[i] == QLatin1Char('9'))
            digits[i--] = QLatin1Char('0');
        if (i >= 0)
            digits[i] = QChar(digits[i].unicode() + 1);
        else {
            digits.prepend(QLatin1Char('1'));
            ++intDigits;
        }
    }
    // A value under 1 gets -intDigits leading zeros in its decimals: 0.005 at 2 decimals has keep
    // 0, an empty digit string plus the carried '1' and intDigits -1, giving "0" and "01".
    if (intDigits <= 0) {
        intPart = QStringLiteral("0");
        decPart = QString(-intDigits, QLatin1Char('0')) + digits;
    } else {
        intPart = digits.left(intDigits);
        decPart = digits.mid(intDigits);
    }
    while (intPart.size() > 1 && intPart[0] == QLatin1Char('0'))
        intPart.remove(0, 1);
}

QString formatWith(const Section& sec, double value) {
    QString intPart, decPart;
    roundedDigits(value, sec.maxDec, intPart, decPart);
    // Zeros beyond minDec are dropped: with "0.0#" 2.5 prints 2,5 and 2.0 prints 2,0.
    while (decPart.size() > sec.minDec && decPart.endsWith(QLatin1Char('0')))
        decPart.chop(1);
    // With no '0' before the point a zero integer part is left out, so "#.00" prints 0.5 as ",50".
    if (intPart == QLatin1String("0") && sec.minInt == 0)
        intPart.clear();
    if (intPart.size() < sec.minInt)
        intPart = intPart.rightJustified(sec.minInt, QLatin1Char('0'));
    // Dots go in from the right every three digits; each insert leaves positions to its left
    // unchanged, so "1234567" becomes "1.234.567".
    if (sec.thousands)
        for (qsizetype i = intPart.size() - 3; i > 0; i -= 3)
            intPart.insert(i, QLatin1Char('.'));
    QString out = sec.prefix + intPart;
    if (!decPart.isEmpty())
        out += QLatin1Char(',') + decPart;
    return out + sec.suffix;
}

// True when the value prints as zero at `decimals`; this is how -0.001 avoids a minus sign.
bool roundsToZero(double value, int decimals) {
    QString intPart, decPart;
    roundedDigits(value, decimals, intPart, decPart);
    return intPart == QLatin1String("0") && decPart.count(QLatin1Char('0')) == decPart.size();
}

} // namespace

namespace ReportFormat {

QString formatNumber(double value, const QString& pattern) {
    if (!std::isfinite(value))
        return QString();
    // Sections after the third are ignored.
    const QStringList parts = pattern.split(QLatin1Char(';'));
    const Section positive = parseSection(parts.value(0));
    // Zero is judged with the positive section's decimals; the zero section, when present, prints
    // 0.0.
    if (roundsToZero(value, positive.maxDec)) {
        if (parts.size() > 2)
            return formatWith(parseSection(parts[2]), 0.0);
        return formatWith(positive, 0.0);
    }
    if (value < 0) {
        if (parts.size() > 1 && !parts[1].isEmpty()) {
            const Section negative = parseSection(parts[1]);
            // A negative that rounds to zero only under the negative section's decimals prints as
            // a positive zero.
            if (!roundsToZero(value, negative.maxDec))
                return formatWith(negative, value);
            return formatWith(positive, 0.0);
        }
        // Without a negative section the minus goes before the positive section's prefix.
        return QLatin1Char('-') + formatWith(positive, value);
    }
    return formatWith(positive, value);
}

QString formatAmount(double value, bool blankWhenZero) {
    const QString s = formatNumber(value, AmountPattern);
    // The check relies on AmountPattern printing zero as "0,00".
    return blankWhenZero && s == QLatin1String("0,00") ? QString() : s;
}

QString formatDate(const QDate& date) {
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

} // namespace ReportFormat
