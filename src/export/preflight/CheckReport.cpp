/*
 * Turns a check's rows into displayed text. rowOf keys each SQL record's values by upper-case
 * field name, and cell formats one value by its column's Format. toText stacks the title lines,
 * the header lines, a blank line, the captions and the rows as fixed-width columns joined by
 * single spaces, then the footer after a blank line.
 */
#include "export/preflight/CheckReport.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

// Example: 1234.5 gives "1.234,50". The locale is built once and reused across calls.
QString formatMoney(double value) {
    static const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    return brazil.toString(value, 'f', 2);
}

// Upper-casing lets a column's field such as "CODLO" match however the driver cases the name. If
// two fields share a name, the later value replaces the earlier one.
QVariantMap CheckReport::rowOf(const QSqlRecord& record) {
    QVariantMap map;
    for (int i = 0; i < record.count(); ++i)
        map.insert(record.fieldName(i).toUpper(), record.value(i));
    return map;
}

QString CheckReport::cell(int row, int column) const {
    const CheckReportColumn& c = columns.at(column);
    // A field missing from the row yields an invalid QVariant, which counts as null, so the cell
    // is empty.
    const QVariant v = rows.at(row).value(c.field);
    if (v.isNull())
        return {};
    switch (c.format) {
    case CheckReportColumn::Format::Date: {
        // A timestamp keeps only its date part.
        const QDate d = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
        return d.isValid() ? d.toString("dd/MM/yyyy") : QString();
    }
    case CheckReportColumn::Format::Money:
        return formatMoney(v.toDouble());
    case CheckReportColumn::Format::Text:
        break;
    }
    return v.toString().trimmed();
}

QString CheckReport::toText() const {
    QStringList out;
    out << titleLines << headerLines << QString();
    QStringList head;
    for (const auto& c : columns)
        head << c.caption.leftJustified(c.width, ' ', true);
    out << head.join(' ');
    for (int r = 0; r < rows.size(); ++r) {
        QStringList line;
        for (int c = 0; c < columns.size(); ++c) {
            const auto& col = columns.at(c);
            const QString text = cell(r, c);
            // Example: width 10 and text "123" right-aligned gives seven spaces then "123". Longer
            // text is truncated to 10.
            line << (col.alignment & Qt::AlignRight ? text.rightJustified(col.width, ' ', true)
                                                    : text.leftJustified(col.width, ' ', true));
        }
        out << line.join(' ');
    }
    if (!footer.isEmpty())
        out << QString() << footer;
    // The text ends with a newline after the last line.
    return out.join('\n') + '\n';
}
