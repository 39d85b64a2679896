#include "demo/DocumentNumbers.h"

namespace {

int checkDigit(const QString& digits, int firstWeight) {
    // Weights run down from firstWeight to 2, restarting at 9 (CNPJ style);
    // for a CPF firstWeight is at most 11 and no restart happens.
    int sum = 0, weight = firstWeight;
    for (QChar c : digits) {
        sum += c.digitValue() * weight;
        weight = weight == 2 ? 9 : weight - 1;
    }
    const int rest = sum % 11;
    return rest < 2 ? 0 : 11 - rest;
}

} // namespace

QString demoCpf(qint64 base) {
    QString d = QStringLiteral("%1").arg(qAbs(base) % 1000000000LL, 9, 10, QLatin1Char('0'));
    // Nine equal digits make an invalid CPF whatever its check digits.
    if (d.count(d[0]) == d.size())
        d[8] = QChar('0' + (d[8].digitValue() + 1) % 10);
    d += QString::number(checkDigit(d, 10));
    d += QString::number(checkDigit(d, 11));
    return d.left(3) + '.' + d.mid(3, 3) + '.' + d.mid(6, 3) + '-' + d.right(2);
}

QString demoCnpj(qint64 base) {
    QString d =
        QStringLiteral("%1").arg(qAbs(base) % 100000000LL, 8, 10, QLatin1Char('0')) + QStringLiteral("0001");
    d += QString::number(checkDigit(d, 5));
    d += QString::number(checkDigit(d, 6));
    return d.left(2) + '.' + d.mid(2, 3) + '.' + d.mid(5, 3) + '/' + d.mid(8, 4) + '-' + d.right(2);
}
