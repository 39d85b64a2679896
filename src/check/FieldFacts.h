#pragma once
// What the record layouts do not say about a field and the delivery check
// needs: which fields hold a CPF or CNPJ, which hold the fiscal year or a
// date of the year's movement, which text fields hold a date or a code, and
// the key fields that name a record of each file. Every table is keyed by
// (file name, field name) of the layouts; a test holds them against the
// layouts, so a renamed field fails loudly instead of going unchecked.

#include "sagres/RecordLayout.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <span>
#include <vector>

enum class FieldFact : unsigned char {
    None,
    Cpf,          // a CPF (11 digits); all zeros: not informed
    CpfOrCnpj,    // a CNPJ, or a CPF left-padded with zeros to 14; all zeros: not informed
    FiscalYear,   // the fiscal year of the delivery
    YearDate,     // a date (ddmmyyyy) of the year's movement: inside the fiscal year
    TextDate,     // a text field that holds a date (ddmmyyyy)
    TextYearDate, // the same, of the year's movement
    DigitCode,    // a code: digits, then spaces to the width (`minDigits` at least)
    OneOf,        // one character of `allowed`
};

struct FieldFactRow {
    const char* file;  // "Empenhos.txt"
    const char* field; // "CREDOR"
    FieldFact fact;
    int minDigits = 0;        // DigitCode
    const char* allowed = ""; // OneOf
};

std::span<const FieldFactRow> fieldFacts();

// The key fields of each file (at most nine); a file without a row is named
// by its record number alone.
struct FileKeyRow {
    const char* file;
    std::array<const char*, 9> fields;
};
std::span<const FileKeyRow> fileKeys();

// The facts and key of one layout, resolved to field indexes once.
struct LayoutFacts {
    std::vector<const FieldFactRow*> facts; // per field, nullptr for none
    std::vector<int> keyFields;             // field indexes
    std::vector<QByteArray> fixedText;      // per field: the bytes of a Fixed field

    static const LayoutFacts& of(const RecordLayout& layout);
};
