#pragma once
// The CPF check of the agent register, also run by the export on every agent
// and on suppliers that are people.

#include <QList>
#include <QString>

// True when `text` is an acceptable CPF as typed: only digits, spaces and the
// punctuation '-', '.', '/', '_' are allowed; a text without digits (the empty
// text included) passes, because the register lets the CPF be filled in later;
// otherwise its digits must be exactly eleven, not all equal, with the two
// check digits right.
bool isValidCpf(const QString& text);

// The digits of a CPF or CNPJ as typed; false when the text holds anything but
// digits, spaces and the punctuation '-', '.', '/', '_'.
bool typedDocumentDigits(const QString& text, QList<int>* digits);
