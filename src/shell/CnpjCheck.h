#pragma once
// The CNPJ check run by the export on suppliers that are companies.

#include <QString>

// True when `text` is an acceptable CNPJ as typed: only digits, spaces and the
// punctuation '-', '.', '/', '_' are allowed; a text without digits passes
// (the same leniency as the CPF check); otherwise its digits must be exactly
// fourteen, not all equal, with the two check digits right.
bool isValidCnpj(const QString& text);
