/*
 * Extracts the digits of a typed document and checks a CPF. The first check digit weighs digits 1
 * to 9 by 1 to 9. The second weighs digits 2 to 10 by 1 to 9. Each sum is taken modulo 11 and then
 * modulo 10.
 */
#include "shell/CpfCheck.h"

// Digits are appended without clearing the list, so callers pass an empty one.
bool typedDocumentDigits(const QString& text, QList<int>* digits) {
    for (QChar c : text) {
        if (c >= u'0' && c <= u'9')
            digits->append(c.unicode() - u'0');
        else if (c != u' ' && c != u'-' && c != u'.' && c != u'/' && c != u'_')
            return false;
    }
    return true;
}

bool isValidCpf(const QString& text) {
    QList<int> digits;
    if (!typedDocumentDigits(text, &digits))
        return false;
    if (digits.isEmpty())
        return true;
    if (digits.size() != 11)
        return false;
    if (digits.count(digits.first()) == 11)
        return false;
    int sum = 0;
    for (int i = 0; i < 9; ++i)
        sum += digits[i] * (i + 1);
    if (sum % 11 % 10 != digits[9])
        return false;
    sum = 0;
    for (int i = 1; i < 9; ++i)
        sum += digits[i] * i;
    sum += digits[9] * 9;
    return sum % 11 % 10 == digits[10];
}
