#pragma once
// How the characters of a written field are shown to people: dates as
// dd/mm/yyyy, amounts with the decimal comma and thousands separated, other
// fields as written without their padding spaces. A field that does not hold
// what its treatment promises is shown as written, so nothing is hidden.

#include "sagres/RecordLayout.h"

#include <QString>
#include <QStringView>
#include <optional>

namespace FieldText {

// Amount fields: the ones whose totals mean something.
bool isAmount(const FieldSpec& field);

// Date fields: the ones with the date treatment, and the text fields whose
// writer formats a date itself (their source says CAMPO_DATA).
bool isDate(const FieldSpec& field);

// The amount written in `raw` ("0000001234567,89", "-000000000150,00") in
// cents; nullopt when it is not such a number.
std::optional<qint64> cents(QStringView raw);

// "1.234.567,89" (thousands = true) or "1234567,89".
QString amount(qint64 cents, bool thousands = true);

// The field as people read it (see above).
QString display(const FieldSpec& field, QStringView raw, bool thousands = true);

} // namespace FieldText
