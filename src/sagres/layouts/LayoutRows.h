#pragma once
// What a row of a layout table says beyond its width and fill, written around
// the row in the tables' sources only (code that reads the layouts uses the
// row's members).
#include "sagres/RecordLayout.h"

namespace layouts {
// What a row of a table says beyond its width and fill, written around the
// row: key(2, cpf({"CPF", 11, ...})) is a CPF and the second field of the key.
constexpr FieldSpec key(int position, FieldSpec f) {
    f.key = position;
    return f;
}
constexpr FieldSpec withFact(FieldFact fact, FieldSpec f) {
    f.fact = fact;
    return f;
}
constexpr FieldSpec cpf(FieldSpec f) {
    return withFact(FieldFact::Cpf, f);
}
constexpr FieldSpec cpfOrCnpj(FieldSpec f) {
    return withFact(FieldFact::CpfOrCnpj, f);
}
constexpr FieldSpec fiscalYear(FieldSpec f) {
    return withFact(FieldFact::FiscalYear, f);
}
constexpr FieldSpec yearDate(FieldSpec f) {
    return withFact(FieldFact::YearDate, f);
}
constexpr FieldSpec textDate(FieldSpec f) {
    return withFact(FieldFact::TextDate, f);
}
constexpr FieldSpec textYearDate(FieldSpec f) {
    return withFact(FieldFact::TextYearDate, f);
}
constexpr FieldSpec digitCode(int minDigits, FieldSpec f) {
    f.minDigits = minDigits;
    return withFact(FieldFact::DigitCode, f);
}
constexpr FieldSpec oneOf(const char* allowed, FieldSpec f) {
    f.allowed = allowed;
    return withFact(FieldFact::OneOf, f);
}
} // namespace layouts
