#include "viewer/FieldText.h"

#include "report/ReportFormat.h"

namespace FieldText {

bool isAmount(const FieldSpec& field) {
    return field.fill == Fill::Amount || field.fill == Fill::SignedAmount;
}

std::optional<qint64> cents(QStringView raw) {
    QStringView s = raw.trimmed();
    bool negative = false;
    if (s.startsWith(u'-')) {
        negative = true;
        s = s.mid(1);
    }
    const qsizetype comma = s.indexOf(u',');
    const QStringView whole = comma < 0 ? s : s.left(comma);
    const QStringView decimals = comma < 0 ? QStringView() : s.mid(comma + 1);
    if (whole.isEmpty() || whole.size() > 15 || decimals.size() > 2)
        return std::nullopt;
    qint64 value = 0;
    for (QChar c : whole) {
        if (!c.isDigit())
            return std::nullopt;
        value = value * 10 + c.digitValue();
    }
    for (int i = 0; i < 2; ++i) {
        const int digit = i < decimals.size() ? decimals[i].digitValue() : 0;
        if (digit < 0)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}

QString amount(qint64 cents, bool thousands) {
    if (thousands)
        return ReportFormat::formatAmount(double(cents) / 100.0);
    const qint64 magnitude = cents < 0 ? -cents : cents;
    return QStringLiteral("%1%2,%3")
        .arg(cents < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 100)
        .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

QString display(const FieldSpec& field, QStringView raw, bool thousands) {
    if (isAmount(field)) {
        if (const auto value = cents(raw))
            return amount(*value, thousands);
    } else if (field.fill == Fill::Date && raw.size() == 8) {
        bool digits = true;
        for (QChar c : raw)
            digits = digits && c.isDigit();
        if (digits)
            return raw.left(2).toString() + u'/' + raw.mid(2, 2).toString() + u'/' + raw.mid(4).toString();
    }
    QStringView shown = raw;
    while (!shown.isEmpty() && shown.back() == u' ')
        shown.chop(1);
    return shown.toString();
}

} // namespace FieldText
