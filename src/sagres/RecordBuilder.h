#pragma once
// Builds one record of a layout: the writer sets each field's value by name,
// the builder applies the field's treatment, cuts and pads it to its width and
// joins the fields. The record is always exactly as long as the layout.
//
// No control character ever reaches a record: LIMPA_TEXTO keeps line feeds
// inside a text, and a line break inside a field would split the record in
// two for the court's reader; TAB, ESC, NUL and the like typed into the
// suite's text columns would reach the court as they are. Each one (C0 and
// DEL) becomes a space, so every width stays.

#include "sagres/RecordLayout.h"
#include "sagres/RowValues.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <vector>

class RecordBuilder {
public:
    explicit RecordBuilder(const RecordLayout& layout);

    const RecordLayout& layout() const { return m_layout; }

    // Sets a field's value (a NULL or absent value reads as an empty text,
    // the number 0 or the zero date). An unknown field name is a programming
    // error and throws std::logic_error.
    RecordBuilder& set(const char* field, const QVariant& value);
    // Forgets every value set, for the next row.
    void clear();
    // Starts the record of a query row: forgets every value set, then gives
    // each field with a source column that column's value from `row` (a date
    // or an amount as it is, anything else as columnText). The writer sets
    // the fields it derives afterwards.
    RecordBuilder& fromRow(const RowValues& row);

    // The record's characters (without line end).
    QString text() const;
    // The record as it goes to the file: Windows-1252, followed by CR LF
    // unless the layout has no line end. The same bytes as text() encoded,
    // built straight into one buffer that the builder keeps for every record
    // of its file (valid until the next call).
    const QByteArray& bytes() const;

    // One field's characters for a value, exactly `field.width` long.
    static QString format(const FieldSpec& field, const QVariant& value);

    // After bytes(): the fields of the record whose number (an amount, a
    // count, a code of digits) was longer than the field and was cut to its
    // width, as the layout requires; by their place in the layout. Texts
    // shortened to their width (names, histories, and the codes padded with
    // zeros such as a payment's "DESCONTO" cheque) are not listed: the layout
    // gives each its room. The caller logs them: a cut number is a wrong number.
    const std::vector<int>& cutNumbers() const { return m_cut; }
    // The value a field was given (null when none).
    const QVariant& value(int field) const { return m_values[size_t(field)]; }

private:
    void appendField(size_t i) const;

    const RecordLayout& m_layout;
    std::vector<QVariant> m_values;
    std::vector<QByteArray> m_fixed; // the bytes of each Fixed field, made once
    mutable QByteArray m_buffer;
    mutable std::vector<int> m_cut;
};
