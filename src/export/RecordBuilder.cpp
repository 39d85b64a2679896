/*
 * Builds one fixed-width record of a layout. Values are set by field name and kept one per field.
 * Each field is then formatted and padded to its width according to its fill kind, and the joined
 * text is encoded to Windows-1252, with CR LF appended when the layout asks for it.
 */
#include "export/RecordBuilder.h"

#include "shell/FieldFormat.h"
#include "shell/Win1252.h"

#include <QDate>
#include <QDateTime>
#include <stdexcept>

namespace {
// Accepts a date, a date-time with its time dropped, or a double that dateFromValue converts; null
// gives an invalid date.
QDate dateOf(const QVariant& v) {
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    if (v.typeId() == QMetaType::Double)
        return dateFromValue(v.toDouble());
    return v.toDate();
}

QString textOf(const QVariant& v) {
    return v.isNull() ? QString() : v.toString();
}
} // namespace

// One value slot per layout field, each null until it is set.
RecordBuilder::RecordBuilder(const RecordLayout& layout) : m_layout(layout), m_values(layout.fields.size()) {
}

RecordBuilder& RecordBuilder::set(const char* field, const QVariant& value) {
    const int i = m_layout.indexOf(field);
    // An unknown field name throws, naming both the field and the layout's file.
    if (i < 0)
        throw std::logic_error(std::string("no field ") + field + " in " + m_layout.fileName);
    m_values[size_t(i)] = value;
    return *this;
}

void RecordBuilder::clear() {
    for (auto& v : m_values)
        v = QVariant();
}

QString RecordBuilder::format(const FieldSpec& field, const QVariant& value) {
    const int w = field.width;
    QString s;
    switch (field.fill) {
    // Fixed fields ignore the value and write the layout's own source text.
    case Fill::Fixed:
        s = CAMPO_TEXTO(w, QString::fromUtf8(field.source));
        break;
    case Fill::Text:
        s = CAMPO_TEXTO(w, textOf(value));
        break;
    case Fill::Clean:
        s = CAMPO_TEXTO(w, LIMPA_TEXTO(textOf(value)));
        break;
    case Fill::Zeros:
        s = CAMPO_ZEROS(w, textOf(value));
        break;
    case Fill::Number:
        s = CAMPO_TEXTO(w, CAMPO_NUMERO(textOf(value), w));
        break;
    case Fill::Amount:
        // Both amount kinds first render the value with two decimals through VALOR_TEXTO, then fit
        // it to the width with CAMPO_NUMERO here or CAMPO_VALOR for SignedAmount.
        s = CAMPO_TEXTO(w, CAMPO_NUMERO(VALOR_TEXTO(2, value.toDouble()), w));
        break;
    case Fill::SignedAmount:
        s = CAMPO_TEXTO(w, CAMPO_VALOR(VALOR_TEXTO(2, value.toDouble()), w));
        break;
    case Fill::Date:
        s = CAMPO_TEXTO(w, CAMPO_DATA(dateOf(value)));
        break;
    case Fill::Year: {
        const QDate d = dateOf(value);
        // A missing date is the suite's zero date, 30/12/1899.
        s = CAMPO_TEXTO(w, QString::number(d.isValid() ? d.year() : 1899));
        break;
    }
    }
    // Line breaks inside data become spaces, so a value cannot split the record across lines.
    for (QChar& c : s)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    return s;
}

QString RecordBuilder::text() const {
    QString record;
    record.reserve(m_layout.recordLength);
    for (size_t i = 0; i < m_layout.fields.size(); ++i)
        record += format(m_layout.fields[i], m_values[i]);
    return record;
}

QByteArray RecordBuilder::bytes() const {
    QByteArray out = toWin1252(text());
    // Only layouts with lineEnd get CR LF after the record.
    if (m_layout.lineEnd)
        out += "\r\n";
    return out;
}
