/*
 * Validates a CNPJ. typedDocumentDigits from CpfCheck extracts the digits. checkDigit then derives
 * digit 13 from the first twelve digits and digit 14 from the first thirteen, using the two weight
 * lists.
 */
#include "shell/CnpjCheck.h"

#include "shell/CpfCheck.h"

#include <QList>
#include <initializer_list>

namespace {
// Weighted sum of the first digits, modulo 11, modulo 10.
int checkDigit(const QList<int>& digits, std::initializer_list<int> weights) {
    int sum = 0;
    int i = 0;
    for (int w : weights)
        sum += digits[i++] * w;
    // A remainder of 10 becomes 0. For example, a sum of 98 gives 98 % 11 = 10, and 10 % 10 = 0.
    return sum % 11 % 10;
}
} // namespace

bool isValidCnpj(const QString& text) {
    QList<int> digits;
    if (!typedDocumentDigits(text, &digits))
        return false;
    if (digits.isEmpty())
        return true;
    if (digits.size() != 14)
        return false;
    if (digits.count(digits.first()) == 14)
        return false;
    return checkDigit(digits, {6, 7, 8, 9, 2, 3, 4, 5, 6, 7, 8, 9}) == digits[12] &&
           checkDigit(digits, {5, 6, 7, 8, 9, 2, 3, 4, 5, 6, 7, 8, 9}) == digits[13];
}
