#pragma once
// Record layouts of the SAGRES files, written as data: one table per file,
// one row per field in the court's order, with the field's width, how its
// value is treated and where it comes from. The widths add up to the record
// length the court expects; RecordBuilder cuts and pads every field to its
// width, so a record is always exactly that long.

#include <span>

// How a field's value becomes its characters. Every treatment ends with
// CAMPO_TEXTO of the field's width (cut or pad with spaces).
enum class Fill {
    Fixed,        // the constant held in `source` ("000000", "999", "1")
    Text,         // CAMPO_TEXTO of the value as given (the writer derived it)
    Clean,        // LIMPA_TEXTO, then text
    Zeros,        // CAMPO_ZEROS: right-padded with "0"
    Number,       // CAMPO_NUMERO, then text (a longer value keeps its leftmost characters)
    Amount,       // VALOR_TEXTO with 2 decimals, CAMPO_NUMERO: the sign is dropped
    SignedAmount, // VALOR_TEXTO with 2 decimals, CAMPO_VALOR: a negative value keeps its "-"
    Date,         // CAMPO_DATA: ddmmyyyy
    Year,         // the date's year, yyyy
};

// What a field holds beyond its width and fill, for the delivery check: the
// court's reader refuses a record whose field breaks it.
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

struct FieldSpec {
    const char* name; // what the writer sets; unique within the layout
    int width;
    Fill fill;
    const char* source;      // the column or derivation the value comes from; the text of a Fixed field
    const char* title;       // short Portuguese column title for people reading a written file
    const char* description; // what the field holds and how it is written (shown as a tooltip)
    // The query column the value is copied from as it is, when the writer
    // does not derive it: RecordBuilder::fromRow reads it from each row.
    const char* column = nullptr;
    // Set on the layout's row with the helpers of layouts/LayoutRows.h (key, cpf, ...).
    FieldFact fact = FieldFact::None;
    int minDigits = 0;        // DigitCode
    const char* allowed = ""; // OneOf
    // Position of the field in the key that names a record of the file (1
    // first); 0 when not part of it. A file without key fields is named by its
    // record number alone.
    int key = 0;
};

struct RecordLayout {
    const char* fileName; // "Empenhos.txt": the file name after the prefix
    int recordLength;     // the record length the court states for the file
    bool lineEnd;         // records end with CR LF (all files but Orcamento.txt)
    std::span<const FieldSpec> fields;

    int width() const;                        // sum of the field widths
    int indexOf(const char* fieldName) const; // -1 when there is no such field
};
