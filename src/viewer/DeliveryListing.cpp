/*
 * Lists a `DeliveryFile` record by record, as aligned text or as semicolon CSV. Every field value
 * goes through `FieldText::display` and then `visible`, so control characters reach the output
 * only as escapes. Records that break the layout are flagged in both forms: with a marker and the
 * raw text in the listing, and in the last CSV column.
 */
#include "viewer/DeliveryListing.h"

#include "viewer/DeliveryFile.h"
#include "viewer/FieldText.h"

#include <QFileInfo>

namespace {
// A control byte in a record (ESC, BEL...) would act on the terminal instead
// of being seen: it is written as an escape, "\x1b".
QString visible(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // C0 controls, DEL and the C1 range 0x80 to 0x9F are escaped. ESC (0x1B) is written as
        // "\x1b", and other characters pass through.
        if (u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0))
            out += QStringLiteral("\\x%1").arg(int(u), 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}
} // namespace

void writeDeliveryText(const DeliveryFile& file, QTextStream& out) {
    const RecordLayout& layout = file.layout();
    out << "Arquivo: " << QFileInfo(file.path()).fileName() << " (leiaute " << layout.fileName << ", "
        << layout.fields.size() << " campos, registros de " << layout.recordLength << " caracteres)\n"
        << "Registros: " << file.recordCount() << "; fora do leiaute: " << file.problemCount() << "\n";
    // The longest title sets the column width so that every value lines up after its title.
    qsizetype titleWidth = 0;
    for (const FieldSpec& f : layout.fields)
        titleWidth = std::max(titleWidth, QString::fromUtf8(f.title).size());
    for (int r = 0; r < file.recordCount(); ++r) {
        const QString record = file.record(r);
        // Record numbers count from 1, as the header's record count does.
        out << "\nRegistro " << (r + 1);
        const QString problem = file.problem(r);
        if (!problem.isEmpty())
            out << "  *** FORA DO LEIAUTE: " << problem << " ***\n  Texto: [" << visible(record) << "]";
        out << "\n";
        for (int c = 0; c < int(layout.fields.size()); ++c) {
            const FieldSpec& f = layout.fields[size_t(c)];
            out << "  " << QString::fromUtf8(f.title).leftJustified(titleWidth) << "  "
                << visible(FieldText::display(f, file.field(record, c))) << "\n";
        }
    }
}

namespace {
QString csvCell(const QString& text) {
    if (!text.contains(u';') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    // Quotes are doubled inside a quoted cell: `a"b` becomes `"a""b"`.
    return u'"' + QString(text).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}
} // namespace

void writeDeliveryCsv(const DeliveryFile& file, QTextStream& out) {
    const RecordLayout& layout = file.layout();
    // The header row holds "Registro", the field titles in layout order, then "Fora do leiaute".
    QStringList cells{QStringLiteral("Registro")};
    for (const FieldSpec& f : layout.fields)
        cells << csvCell(QString::fromUtf8(f.title));
    cells << QStringLiteral("Fora do leiaute");
    out << cells.join(u';') << "\n";
    for (int r = 0; r < file.recordCount(); ++r) {
        const QString record = file.record(r);
        cells = QStringList{QString::number(r + 1)};
        for (int c = 0; c < int(layout.fields.size()); ++c)
            cells << csvCell(
                visible(FieldText::display(layout.fields[size_t(c)], file.field(record, c), false)));
        // The last cell is empty for a well-formed record.
        cells << csvCell(file.problem(r));
        out << cells.join(u';') << "\n";
    }
}
