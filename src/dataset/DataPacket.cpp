/*
 * Converts a ClientDataset to and from the XML data packet, and saves or loads it as a file.
 * Writing puts each field definition into METADATA/FIELDS and every row into ROWDATA, one
 * attribute per non-null value, formatted by formatValue. Reading first turns single-byte Windows
 * or Latin text into UTF-8. It then gathers fields through typeFromName and rows through
 * parseValue into locals, and hands them to the dataset only after the whole packet parsed, so a
 * failure leaves the dataset as it was.
 */
#include "dataset/DataPacket.h"

#include "dataset/ClientDataset.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace DataPacket {

namespace {

const char* const dateFormat = "yyyyMMdd";
// zzz is the milliseconds, three digits written straight after the seconds: 14:05:09.123 becomes
// "T14:05:09123".
const char* const dateTimeFormat = "yyyyMMdd'T'HH:mm:sszzz";

// Every Integer field is written as i4, whatever its integerBits. Memo is written as bin.hex, and
// toXml adds SUBTYPE="Text" to it.
QString typeName(FieldType t) {
    switch (t) {
    case FieldType::String:
        return QStringLiteral("string");
    case FieldType::Integer:
        return QStringLiteral("i4");
    case FieldType::Float:
        return QStringLiteral("r8");
    case FieldType::Date:
        return QStringLiteral("date");
    case FieldType::DateTime:
        return QStringLiteral("dateTime");
    case FieldType::Boolean:
        return QStringLiteral("boolean");
    case FieldType::Memo:
        return QStringLiteral("bin.hex");
    }
    return {};
}

// The type name is compared ignoring case. bin.hex is accepted only when SUBTYPE starts with
// "Text", so a binary blob field is refused. On false, *type is left unchanged.
bool typeFromName(const QString& name, const QString& subtype, FieldType* type) {
    const QString n = name.toLower();
    if (n == QLatin1String("string") || n == QLatin1String("string.uni"))
        *type = FieldType::String;
    else if (n == QLatin1String("i1") || n == QLatin1String("i2") || n == QLatin1String("i4") ||
             n == QLatin1String("i8") || n == QLatin1String("ui1") || n == QLatin1String("ui2") ||
             n == QLatin1String("ui4") || n == QLatin1String("ui8"))
        *type = FieldType::Integer;
    else if (n == QLatin1String("r8") || n == QLatin1String("r4") || n == QLatin1String("fixed") ||
             n == QLatin1String("fixedfmt"))
        *type = FieldType::Float;
    else if (n == QLatin1String("date"))
        *type = FieldType::Date;
    else if (n == QLatin1String("datetime"))
        *type = FieldType::DateTime;
    else if (n == QLatin1String("boolean"))
        *type = FieldType::Boolean;
    else if (n == QLatin1String("bin.hex") && subtype.startsWith(QLatin1String("Text"), Qt::CaseInsensitive))
        *type = FieldType::Memo;
    else
        return false;
    return true;
}

// Float uses the shortest text that reads back to the same double: 0.1 gives "0.1" and 1e21 gives
// "1e+21". String and Memo values are written as they are.
QString formatValue(FieldType t, const QVariant& v) {
    switch (t) {
    case FieldType::Integer:
        return QString::number(v.toLongLong());
    case FieldType::Float:
        return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    case FieldType::Date:
        return v.toDate().toString(QLatin1String(dateFormat));
    case FieldType::DateTime:
        return v.toDateTime().toString(QLatin1String(dateTimeFormat));
    case FieldType::Boolean:
        return v.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case FieldType::String:
    case FieldType::Memo:
        break;
    }
    return v.toString();
}

// Every type except String and Memo ignores surrounding blanks; String and Memo keep the text
// exactly, spaces included. On a false return *out may still have been assigned.
bool parseValue(FieldType t, const QString& text, QVariant* out) {
    bool ok = true;
    switch (t) {
    case FieldType::String:
    case FieldType::Memo:
        *out = text;
        break;
    case FieldType::Integer:
        *out = text.trimmed().toLongLong(&ok);
        break;
    case FieldType::Float: {
        QString s = text.trimmed();
        // A comma is taken as the decimal point, so "3,5" reads as 3.5.
        s.replace(QLatin1Char(','), QLatin1Char('.'));
        *out = s.toDouble(&ok);
        break;
    }
    case FieldType::Date: {
        const QDate d = QDate::fromString(text.trimmed(), QLatin1String(dateFormat));
        *out = d;
        ok = d.isValid();
        break;
    }
    case FieldType::DateTime: {
        const QString s = text.trimmed();
        QDateTime d = QDateTime::fromString(s, QLatin1String(dateTimeFormat));
        // The formats are tried in turn: with milliseconds, then without them, then a date alone
        // at midnight.
        if (!d.isValid())
            d = QDateTime::fromString(s, QStringLiteral("yyyyMMdd'T'HH:mm:ss"));
        if (!d.isValid())
            d = QDateTime(QDate::fromString(s, QLatin1String(dateFormat)), QTime(0, 0));
        *out = d;
        ok = d.isValid();
        break;
    }
    case FieldType::Boolean: {
        const QString u = text.trimmed().toUpper();
        // Accepts TRUE, FALSE, 1 or 0 in any case. Any other text fails and stores false.
        ok = u == QLatin1String("TRUE") || u == QLatin1String("FALSE") || u == QLatin1String("1") ||
             u == QLatin1String("0");
        *out = u == QLatin1String("TRUE") || u == QLatin1String("1");
        break;
    }
    }
    return ok;
}

// Windows-1252 bytes 0x80-0x9F; 0 marks the five unassigned codes.
const char16_t cp1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                 0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0};

// Bytes below 0x80 and from 0xA0 to 0xFF map to the code point with the same number. Bytes from
// 0x80 to 0x9F go through the table, and a table entry of 0 falls back to the byte's own value.
QString fromWindows1252(const QByteArray& bytes) {
    QString s;
    s.reserve(bytes.size());
    for (const char c : bytes) {
        const uchar b = uchar(c);
        if (b >= 0x80 && b < 0xA0 && cp1252High[b - 0x80])
            s += QChar(cp1252High[b - 0x80]);
        else
            s += QChar(b);
    }
    return s;
}

// The reader understands UTF-8 and UTF-16 only; a packet in a single-byte
// Windows encoding (declared, or undeclared but not valid UTF-8) is turned
// into UTF-8 text first.
QByteArray normalisedEncoding(const QByteArray& xml) {
    static const QRegularExpression declaration(
        QStringLiteral("^\\s*<\\?xml[^>]*encoding\\s*=\\s*[\"']([^\"']+)[\"']"));
    // Only the first 200 bytes are searched for the declaration, read as Latin-1 so that any byte
    // maps to one character.
    const QString head = QString::fromLatin1(xml.left(200));
    const QRegularExpressionMatch m = declaration.match(head);
    const QString declared = m.hasMatch() ? m.captured(1).toLower() : QString();
    bool singleByte = declared == QLatin1String("windows-1252") || declared == QLatin1String("cp1252") ||
                      declared == QLatin1String("iso-8859-1") || declared == QLatin1String("latin1") ||
                      declared == QLatin1String("iso-8859-15");
    // With no declaration and no UTF-16 byte-order mark, the packet is decoded as UTF-8 only to
    // see whether any invalid sequence appears. One invalid byte is enough to switch the whole
    // packet to Windows-1252.
    if (declared.isEmpty() && !xml.startsWith("\xFF\xFE") && !xml.startsWith("\xFE\xFF")) {
        QStringDecoder utf8(QStringDecoder::Utf8);
        (void)QString(utf8(xml));
        singleByte = utf8.hasError();
    }
    if (!singleByte)
        return xml;
    QString text = fromWindows1252(xml);
    // The declaration is rewritten to UTF-8. Left as it was, the reader would decode the new bytes
    // as Windows-1252 a second time, and "é" (now 0xC3 0xA9) would read as "Ã©".
    if (m.hasMatch())
        text.replace(m.capturedStart(1), m.capturedLength(1), QStringLiteral("UTF-8"));
    return text.toUtf8();
}

} // namespace

// A String field of unknown size (0) is written with WIDTH 255. The XML declaration is prepended
// by hand, without an encoding, so the bytes are read as UTF-8.
QByteArray toXml(const ClientDataset& dataset) {
    QByteArray body;
    QXmlStreamWriter w(&body);
    w.writeStartElement(QStringLiteral("DATAPACKET"));
    w.writeAttribute(QStringLiteral("Version"), QStringLiteral("2.0"));
    w.writeStartElement(QStringLiteral("METADATA"));
    w.writeStartElement(QStringLiteral("FIELDS"));
    const QList<FieldDef>& fields = dataset.fields();
    for (const FieldDef& f : fields) {
        w.writeEmptyElement(QStringLiteral("FIELD"));
        w.writeAttribute(QStringLiteral("attrname"), f.name);
        w.writeAttribute(QStringLiteral("fieldtype"), typeName(f.type));
        if (f.type == FieldType::String)
            w.writeAttribute(QStringLiteral("WIDTH"), QString::number(f.size > 0 ? f.size : 255));
        if (f.type == FieldType::Memo)
            w.writeAttribute(QStringLiteral("SUBTYPE"), QStringLiteral("Text"));
    }
    w.writeEndElement(); // FIELDS
    w.writeEmptyElement(QStringLiteral("PARAMS"));
    w.writeEndElement(); // METADATA
    w.writeStartElement(QStringLiteral("ROWDATA"));
    for (int n = 0; n < dataset.totalRowCount(); ++n) {
        const QVariantList values = dataset.rowValues(n);
        w.writeEmptyElement(QStringLiteral("ROW"));
        for (int f = 0; f < fields.size(); ++f)
            if (!values.value(f).isNull())
                w.writeAttribute(fields[f].name, formatValue(fields[f].type, values[f]));
    }
    w.writeEndElement(); // ROWDATA
    w.writeEndElement(); // DATAPACKET
    return QByteArrayLiteral("<?xml version=\"1.0\" standalone=\"yes\"?>") + body;
}

bool fromXml(const QByteArray& xml, ClientDataset& dataset, QString* error) {
    auto fail = [error](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    QXmlStreamReader r(normalisedEncoding(xml));
    QList<FieldDef> fields;
    QList<QVariantList> rows;
    bool sawRoot = false, sawFields = false;
    while (r.readNextStartElement()) {
        // The first start element must be DATAPACKET. Every later start element is one of its
        // children.
        if (!sawRoot) {
            if (r.name() != QLatin1String("DATAPACKET"))
                return fail(QStringLiteral("O arquivo não é um pacote de dados (DATAPACKET)."));
            sawRoot = true;
            continue; // descend into the root
        }
        if (r.name() == QLatin1String("METADATA")) {
            while (r.readNextStartElement()) {
                if (r.name() != QLatin1String("FIELDS")) {
                    r.skipCurrentElement();
                    continue;
                }
                sawFields = true;
                while (r.readNextStartElement()) {
                    // Any element other than FIELD inside FIELDS is skipped. A missing WIDTH reads
                    // as 0.
                    if (r.name() == QLatin1String("FIELD")) {
                        const QXmlStreamAttributes a = r.attributes();
                        FieldDef f;
                        f.name = a.value(QLatin1String("attrname")).toString();
                        const QString type = a.value(QLatin1String("fieldtype")).toString();
                        if (f.name.isEmpty() ||
                            !typeFromName(type, a.value(QLatin1String("SUBTYPE")).toString(), &f.type))
                            return fail(QStringLiteral("Campo \"%1\" com tipo não suportado: \"%2\".")
                                            .arg(f.name, type));
                        f.size = a.value(QLatin1String("WIDTH")).toInt();
                        fields << f;
                    }
                    // Moves to the end of the current element, so the next readNextStartElement
                    // call finds a sibling rather than a child.
                    r.skipCurrentElement();
                }
            }
        } else if (r.name() == QLatin1String("ROWDATA")) {
            // ROWDATA must come after METADATA/FIELDS, because rows are parsed field by field.
            if (!sawFields)
                return fail(QStringLiteral("Pacote de dados sem a lista de campos (METADATA/FIELDS)."));
            while (r.readNextStartElement()) {
                if (r.name() == QLatin1String("ROW")) {
                    const QXmlStreamAttributes a = r.attributes();
                    QVariantList values;
                    // Values follow the field order. An absent attribute stays a null QVariant,
                    // and attributes naming no field are ignored. The record number in the error
                    // message counts from 1.
                    for (const FieldDef& f : fields) {
                        QVariant v;
                        if (a.hasAttribute(f.name) && !parseValue(f.type, a.value(f.name).toString(), &v))
                            return fail(QStringLiteral("Valor inválido \"%1\" no campo %2, registro %3.")
                                            .arg(a.value(f.name).toString(), f.name)
                                            .arg(rows.size() + 1));
                        values << v;
                    }
                    rows << values;
                }
                r.skipCurrentElement();
            }
        } else {
            r.skipCurrentElement();
        }
    }
    // readNextStartElement stops both at the end of the document and on a parse error, so the
    // error is checked here.
    if (r.hasError())
        return fail(QStringLiteral("XML inválido (linha %1): %2").arg(r.lineNumber()).arg(r.errorString()));
    if (!sawRoot || !sawFields)
        return fail(QStringLiteral("Pacote de dados sem a lista de campos (METADATA/FIELDS)."));
    dataset.createDataset(fields);
    dataset.setStoredRows(rows);
    return true;
}

// The error text comes from the QSaveFile, whichever of open, write or commit failed.
bool saveToFile(const ClientDataset& dataset, const QString& path, QString* error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(toXml(dataset)) < 0 || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

// The whole file is read into memory before parsing.
bool loadFromFile(const QString& path, ClientDataset& dataset, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return fromXml(file.readAll(), dataset, error);
}

} // namespace DataPacket
