/*
 * Converts between the characters written in a field and what the viewer shows. cents parses the
 * fixed amount format into integer cents, and amount formats cents back with a decimal comma and
 * optional thousands dots. display picks a treatment from the field's fill, width and source.
 * Anything that fails its check is shown as written, with only trailing spaces removed.
 */
#include "viewer/FieldText.h"

#include <cstring>

namespace FieldText {

bool isAmount(const FieldSpec& field) {
    return field.fill == Fill::Amount || field.fill == Fill::SignedAmount;
}

bool isDate(const FieldSpec& field) {
    // A text field counts as a date only when it is 8 wide and its source names CAMPO_DATA.
    // display still checks that all 8 characters are digits.
    return field.fill == Fill::Date || (field.fill == Fill::Text && field.width == 8 &&
                                        std::strstr(field.source, "CAMPO_DATA") != nullptr);
}

// For example, "-000000000150,00" gives -15000, "12,5" gives 1250 because a missing second decimal
// counts as 0, and "12" gives 1200.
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
    // At most 15 whole digits plus 2 decimals keeps the value below 10^17, well inside qint64. An
    // empty whole part (",50" or "-") and three or more decimals are rejected.
    if (whole.isEmpty() || whole.size() > 15 || decimals.size() > 2)
        return std::nullopt;
    qint64 value = 0;
    for (QChar c : whole) {
        if (!c.isDigit())
            return std::nullopt;
        value = value * 10 + c.digitValue();
    }
    for (int i = 0; i < 2; ++i) {
        // digitValue is -1 for a non-digit, which rejects the whole field.
        const int digit = i < decimals.size() ? decimals[i].digitValue() : 0;
        if (digit < 0)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}

QString amount(qint64 cents, bool thousands) {
    const qint64 magnitude = cents < 0 ? -cents : cents;
    const QString whole = QString::number(magnitude / 100);
    QString text;
    text.reserve(whole.size() + whole.size() / 3 + 4);
    if (cents < 0)
        text += u'-';
    for (qsizetype i = 0; i < whole.size(); ++i) {
        // A dot goes before each digit that starts a group of three counted from the right:
        // 1234567 gives 1.234.567.
        if (thousands && i > 0 && (whole.size() - i) % 3 == 0)
            text += u'.';
        text += whole[i];
    }
    const int rest = int(magnitude % 100);
    text += u',';
    // There are always two decimal digits: 5 cents gives "0,05".
    text += QChar(u'0' + rest / 10);
    text += QChar(u'0' + rest % 10);
    return text;
}

QString display(const FieldSpec& field, QStringView raw, bool thousands) {
    if (isAmount(field)) {
        if (const auto value = cents(raw))
            return amount(*value, thousands);
    } else if (isDate(field) && raw.size() == 8) {
        bool digits = true;
        for (QChar c : raw)
            digits = digits && c.isDigit();
        // ddmmyyyy becomes dd/mm/yyyy: 25122011 gives 25/12/2011.
        if (digits)
            return raw.left(2).toString() + u'/' + raw.mid(2, 2).toString() + u'/' + raw.mid(4).toString();
    }
    QStringView shown = raw;
    // Only trailing spaces are treated as padding. Leading spaces and zeros stay as written.
    while (!shown.isEmpty() && shown.back() == u' ')
        shown.chop(1);
    return shown.toString();
}

} // namespace FieldText
