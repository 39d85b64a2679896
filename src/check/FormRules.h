#pragma once
// The form of one file, as the court's reader takes it: Windows-1252 bytes
// only, CR LF after each record where the export writes them and no line
// break inside one, every record exactly its layout's width, and every field
// valid for its fill and for the fact its layout row states (a CPF, a date of
// the fiscal year, a code of digits, ...).

#include "check/FindingSink.h"
#include "sagres/DeliveryRecords.h"

#include <QByteArrayView>
#include <QString>

// Checks every record of `file`; `fiscalYear` 0 when not known (the dates and
// years are then checked only for being real).
void checkForm(const DeliveryRecords& file, int fiscalYear, FindingSink& sink);

// "UNIDADE 02001, NEMPG 0000012": the key fields of a record of full width.
QString recordKey(const DeliveryRecords& file, int index);
// A finding of `rule` at the record `index` (0-based) of `file`, with its key.
CheckFinding findingAt(CheckRule rule, const DeliveryRecords& file, int index, const QString& field,
                       const QString& message);

// Field readers shared by the other rules.
// Cents of an amount field ("0000000001234,50", "-000000000150,00"); false
// when the text is not an amount.
bool amountCents(QByteArrayView text, qint64* cents);
// A field's text for messages: Windows-1252 decoded, trailing spaces dropped.
QString fieldText(QByteArrayView bytes);
