/*
 * Builds the court's code lists and writes them as XML data packets. The three list functions take
 * their rows from `defaultCodeRows`, and `writeCodeList` turns any list into one packet file.
 * `writeDemoCodeLists` merges the caller's budget revenue codes with a few fixed codes, sorts them
 * and drops repeated codes. It then writes all four files into one folder, stopping at the first
 * file that fails.
 */
#include "demo/DemoCodeLists.h"

#include "relations/CodeLists.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QXmlStreamWriter>
#include <algorithm>

// The lists the relationship windows build when the file is missing are the
// demo's lists too.
CodeList extraRevenueCodes() {
    // Each of the three lists is the `defaultCodeRows` result for one fixed key, so the demo files
    // and the relationship windows hold the same rows.
    return defaultCodeRows(QStringLiteral("08"));
}

CodeList extraExpenseCodes() {
    return defaultCodeRows(QStringLiteral("03"));
}

CodeList fundingSourceCodes() {
    return defaultCodeRows(QStringLiteral("01"));
}

// QSaveFile writes to a temporary file and replaces `path` only on commit, so a failed write
// leaves any earlier file at `path` as it was. `error` may be null.
bool writeCodeList(const QString& path, const CodeList& rows, QString* error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    QXmlStreamWriter xml(&file);
    // The declaration is written as standalone, ahead of the DATAPACKET root.
    xml.writeStartDocument(QStringLiteral("1.0"), true);
    xml.writeStartElement(QStringLiteral("DATAPACKET"));
    xml.writeAttribute(QStringLiteral("Version"), QStringLiteral("2.0"));
    xml.writeStartElement(QStringLiteral("METADATA"));
    xml.writeStartElement(QStringLiteral("FIELDS"));
    // The metadata declares two string fields of width 256, in the same order as the ROW
    // attributes written below.
    for (const char* name : {"CODIGO", "DESCRICAO"}) {
        xml.writeEmptyElement(QStringLiteral("FIELD"));
        xml.writeAttribute(QStringLiteral("attrname"), QString::fromLatin1(name));
        xml.writeAttribute(QStringLiteral("fieldtype"), QStringLiteral("string"));
        xml.writeAttribute(QStringLiteral("WIDTH"), QStringLiteral("256"));
    }
    xml.writeEndElement(); // FIELDS
    xml.writeEmptyElement(QStringLiteral("PARAMS"));
    xml.writeEndElement(); // METADATA
    xml.writeStartElement(QStringLiteral("ROWDATA"));
    // Each (code, description) pair becomes one empty ROW element. An empty list still gives a
    // valid packet with an empty ROWDATA.
    for (const auto& row : rows) {
        xml.writeEmptyElement(QStringLiteral("ROW"));
        xml.writeAttribute(QStringLiteral("CODIGO"), row.first);
        xml.writeAttribute(QStringLiteral("DESCRICAO"), row.second);
    }
    xml.writeEndElement(); // ROWDATA
    xml.writeEndElement(); // DATAPACKET
    xml.writeEndDocument();
    // A writer error skips the commit, and the uncommitted temporary file is discarded. The
    // message comes from the file in either case.
    if (xml.hasError() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

bool writeDemoCodeLists(const QString& folder, const CodeList& revenueCodes, QString* error) {
    CodeList revenue = revenueCodes;
    // More of the court's list than the municipality uses.
    revenue += CodeList{
        {QStringLiteral("11120100"), QStringLiteral("Imposto sobre a Propriedade Territorial Rural")},
        {QStringLiteral("11120800"), QStringLiteral("Imposto sobre Transmissão Inter Vivos")},
        {QStringLiteral("12100000"), QStringLiteral("Contribuições Sociais")},
        {QStringLiteral("17210199"), QStringLiteral("Outras Participações na Receita da União")},
        {QStringLiteral("19100000"), QStringLiteral("Multas e Juros de Mora")}};
    // Pairs sort by code and then by description, so equal codes end up adjacent. `unique` keeps
    // the first pair of each code, which is the one whose description sorts lowest.
    std::sort(revenue.begin(), revenue.end());
    revenue.erase(std::unique(revenue.begin(), revenue.end(),
                              [](const auto& a, const auto& b) { return a.first == b.first; }),
                  revenue.end());
    const QDir dir(folder);
    // The `&&` chain stops at the first failing file: later files are not written, and `error`
    // names that file's failure, while files already written stay.
    return writeCodeList(dir.filePath(QStringLiteral("VODAV_RECEITAORC_2010.XML")), revenue, error) &&
           writeCodeList(dir.filePath(QStringLiteral("VODAV_RECEITAEXT_2010.XML")), extraRevenueCodes(),
                         error) &&
           writeCodeList(dir.filePath(QStringLiteral("VODAV_DESPESAEXT_2010.XML")), extraExpenseCodes(),
                         error) &&
           writeCodeList(dir.filePath(QStringLiteral("VODAV_FONTE_RECURSO_2010.XML")), fundingSourceCodes(),
                         error);
}
