#include "sagres/RecordBuilder.h"

#include "sagres/FieldFormat.h"
#include "shell/Win1252.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <stdexcept>

namespace {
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

// The suite's zero date, which a missing date stands for.
const QDate kZeroDate(1899, 12, 30);

// A control character: C0, DEL, and the five C1 controls that Windows-1252
// passes through as bytes it does not define (0x81, 0x8D, 0x8F, 0x90, 0x9D).
bool isControl(char16_t c) {
    return c < 0x20 || c == 0x7F || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
}

// Control characters (CR, LF, TAB, ESC, NUL ...) appended since `start`
// become spaces (see the header).
void blankControls(QByteArray& out, qsizetype start) {
    char* p = out.data();
    for (qsizetype i = start; i < out.size(); ++i)
        if (isControl(static_cast<unsigned char>(p[i])))
            p[i] = ' ';
}

// CAMPO_TEXTO straight into bytes: the first `width` characters of `text`
// in Windows-1252, then `fill` up to `width`.
void appendCut(QByteArray& out, QStringView text, int width, char fill = ' ') {
    if (width <= 0)
        return;
    const qsizetype start = out.size();
    appendWin1252(out, text.size() > width ? text.first(width) : text);
    blankControls(out, start);
    if (out.size() - start < width)
        out.append(width - (out.size() - start), fill);
}

// An amount of VALOR_TEXTO with 2 decimals as CAMPO_NUMERO (no sign) or
// CAMPO_VALOR (a negative value keeps its "-") writes it, cut to `width`.
// VALOR_TEXTO gives only digits, a comma and a leading "-", so both come
// down to zeros on the left of its digits. False when the amount did not fit.
bool appendAmount(QByteArray& out, double value, int width, bool keepSign) {
    if (width <= 0)
        return true;
    const QString text = VALOR_TEXTO(2, value);
    QStringView digits(text);
    const bool negative = digits.startsWith(u'-');
    if (negative)
        digits = digits.mid(1);
    const qsizetype start = out.size();
    qsizetype room = width;
    if (negative && keepSign) {
        out.append('-');
        --room;
    }
    if (digits.size() < room)
        out.append(room - digits.size(), '0');
    appendWin1252(out, digits);
    out.truncate(start + width);
    return digits.size() <= room;
}

// CAMPO_DATA (ddmmyyyy) cut or padded to `width`.
void appendDate(QByteArray& out, const QDate& date, int width) {
    const QDate d = date.isValid() ? date : kZeroDate;
    if (d.year() < 0 || d.year() > 9999) {
        appendCut(out, CAMPO_DATA(d), width);
        return;
    }
    const int digits[] = {d.day() / 10,    d.day() % 10,        d.month() / 10,     d.month() % 10,
                          d.year() / 1000, d.year() / 100 % 10, d.year() / 10 % 10, d.year() % 10};
    char text[8];
    for (int i = 0; i < 8; ++i)
        text[i] = char('0' + digits[i]);
    if (width <= 0)
        return;
    out.append(text, std::min(width, 8));
    if (width > 8)
        out.append(width - 8, ' ');
}
} // namespace

RecordBuilder::RecordBuilder(const RecordLayout& layout) : m_layout(layout), m_values(layout.fields.size()) {
    m_fixed.reserve(layout.fields.size());
    for (const FieldSpec& field : layout.fields)
        m_fixed.push_back(field.fill == Fill::Fixed ? toWin1252(format(field, QVariant())) : QByteArray());
}

RecordBuilder& RecordBuilder::set(const char* field, const QVariant& value) {
    const int i = m_layout.indexOf(field);
    if (i < 0)
        throw std::logic_error(std::string("no field ") + field + " in " + m_layout.fileName);
    m_values[size_t(i)] = value;
    return *this;
}

void RecordBuilder::clear() {
    for (auto& v : m_values)
        v = QVariant();
}

RecordBuilder& RecordBuilder::fromRow(const RowValues& row) {
    clear();
    for (size_t i = 0; i < m_layout.fields.size(); ++i) {
        const FieldSpec& field = m_layout.fields[i];
        if (!field.column)
            continue;
        switch (field.fill) {
        case Fill::Amount:
        case Fill::SignedAmount:
            m_values[i] = row.value(field.column).toDouble();
            break;
        case Fill::Date:
        case Fill::Year:
            m_values[i] = row.value(field.column);
            break;
        default:
            m_values[i] = row.text(field.column);
        }
    }
    return *this;
}

QString RecordBuilder::format(const FieldSpec& field, const QVariant& value) {
    const int w = field.width;
    QString s;
    switch (field.fill) {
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
        s = CAMPO_TEXTO(w, QString::number(d.isValid() ? d.year() : kZeroDate.year()));
        break;
    }
    }
    for (QChar& c : s)
        if (isControl(c.unicode()))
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

void RecordBuilder::appendField(size_t i) const {
    const FieldSpec& field = m_layout.fields[i];
    const QVariant& value = m_values[i];
    const int w = field.width;
    switch (field.fill) {
    case Fill::Fixed:
        m_buffer += m_fixed[i];
        break;
    case Fill::Text:
        appendCut(m_buffer, textOf(value), w);
        break;
    case Fill::Clean:
        appendCut(m_buffer, LIMPA_TEXTO(textOf(value)), w);
        break;
    case Fill::Zeros:
        appendCut(m_buffer, textOf(value), w, '0');
        break;
    case Fill::Number: {
        const QString number = CAMPO_NUMERO(textOf(value), w);
        appendCut(m_buffer, number, w);
        // A text the suite keeps in a number's column ("DESCONTO" as a
        // cheque) is shortened like a text; only digits make a number.
        if (number.size() > w &&
            std::all_of(number.begin(), number.end(), [](QChar c) { return c.isDigit(); }))
            m_cut.push_back(int(i));
        break;
    }
    case Fill::Amount:
    case Fill::SignedAmount:
        if (!appendAmount(m_buffer, value.toDouble(), w, field.fill == Fill::SignedAmount))
            m_cut.push_back(int(i));
        break;
    case Fill::Date:
        appendDate(m_buffer, dateOf(value), w);
        break;
    case Fill::Year: {
        const QDate d = dateOf(value);
        appendCut(m_buffer, QString::number(d.isValid() ? d.year() : kZeroDate.year()), w);
        break;
    }
    }
}

const QByteArray& RecordBuilder::bytes() const {
    // Emptied, not freed: the next record reuses the room.
    m_buffer.resize(0);
    m_buffer.reserve(m_layout.recordLength + 2);
    m_cut.clear();
    for (size_t i = 0; i < m_layout.fields.size(); ++i)
        appendField(i);
    if (m_layout.lineEnd)
        m_buffer += "\r\n";
    return m_buffer;
}
