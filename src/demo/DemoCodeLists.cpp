#include "demo/DemoCodeLists.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QXmlStreamWriter>
#include <algorithm>

namespace {

// Descriptions shared by the extra-budget revenue (1000 00 51..75) and
// expense (2000 00 51..75) lists.
const char* const kSharedExtra[] = {
    "Serviços da Dívida",
    "Débitos de Tesouraria",
    "Consignações - ISS",
    "Consignações - IR",
    "Consignações - Outras",
    "Depósitos",
    "Outras Operações",
    "Transferência para o FMS",
    "Transferência para o FMAS",
    "Restos a Pagar - Saúde",
    "Restos a Pagar - Educação (FUNDEB)",
    "Restos a Pagar - Educação (Demais)",
    "Restos a Pagar - Câmara Municipal",
    "Restos a Pagar - Demais",
    "Consignações - INSS (Saúde)",
    "Consignações - INSS (FUNDEB 60%)",
    "Consignações - INSS (Educação - demais)",
    "Consignações - INSS (Câmara)",
    "Consignações - INSS (Demais)",
    "Consignações - Previdência Própria (Saúde)",
    "Consignações - Previdência Própria (FUNDEB 60%)",
    "Consignações - Previdência Própria (Educação - demais)",
    "Consignações - Previdência Própria (Câmara)",
    "Consignações - Previdência Própria (Demais)",
    "Transferência para a Câmara",
};

CodeList shared(int base) {
    CodeList rows;
    int code = base + 51;
    for (const char* d : kSharedExtra)
        rows.append({QString::number(code++), QString::fromUtf8(d)});
    return rows;
}

} // namespace

CodeList extraRevenueCodes() {
    CodeList rows{{QStringLiteral("10000010"), QStringLiteral("CONSIGNAÇÕES - INSS")}};
    return rows + shared(10000000);
}

CodeList extraExpenseCodes() {
    CodeList rows{{QStringLiteral("20000010"), QStringLiteral("RESTOS A PAGAR")}};
    rows += shared(20000000);
    rows.append({QStringLiteral("20000076"), QStringLiteral("Outras transferências")});
    return rows;
}

CodeList fundingSourceCodes() {
    return {
        {QStringLiteral("05"), QStringLiteral("Recursos do FUNDEB - Magistério (60%)")},
        {QStringLiteral("06"), QStringLiteral("Recursos do FUNDEB - Outras Despesas (40%)")},
        {QStringLiteral("09"), QStringLiteral("Recursos Transferidos pelo SUS")},
        {QStringLiteral("10"), QStringLiteral("Recursos de Convênios")},
        {QStringLiteral("12"), QStringLiteral("Contribuições Previdênciários")},
        {QStringLiteral("13"), QStringLiteral("Recursos Próprios - (Ordinário, não vinculado)")},
        {QStringLiteral("14"), QStringLiteral("Operação de Crédito")},
        {QStringLiteral("15"), QStringLiteral("Recursos Transferidos pelo FNDE")},
        {QStringLiteral("16"), QStringLiteral("Recursos Transferidos pelo FNAS")},
        {QStringLiteral("17"), QStringLiteral("Impostos e Transferências MDE")},
        {QStringLiteral("18"), QStringLiteral("Impostos e Transferências Saúde")},
        {QStringLiteral("99"), QStringLiteral("Outros")},
    };
}

bool writeCodeList(const QString& path, const CodeList& rows, QString* error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    QXmlStreamWriter xml(&file);
    xml.writeStartDocument(QStringLiteral("1.0"), true);
    xml.writeStartElement(QStringLiteral("DATAPACKET"));
    xml.writeAttribute(QStringLiteral("Version"), QStringLiteral("2.0"));
    xml.writeStartElement(QStringLiteral("METADATA"));
    xml.writeStartElement(QStringLiteral("FIELDS"));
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
    for (const auto& row : rows) {
        xml.writeEmptyElement(QStringLiteral("ROW"));
        xml.writeAttribute(QStringLiteral("CODIGO"), row.first);
        xml.writeAttribute(QStringLiteral("DESCRICAO"), row.second);
    }
    xml.writeEndElement(); // ROWDATA
    xml.writeEndElement(); // DATAPACKET
    xml.writeEndDocument();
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
    std::sort(revenue.begin(), revenue.end());
    revenue.erase(std::unique(revenue.begin(), revenue.end(),
                              [](const auto& a, const auto& b) { return a.first == b.first; }),
                  revenue.end());
    const QDir dir(folder);
    return writeCodeList(dir.filePath(QStringLiteral("VODAV_RECEITAORC_2010.XML")), revenue, error) &&
           writeCodeList(dir.filePath(QStringLiteral("VODAV_RECEITAEXT_2010.XML")), extraRevenueCodes(),
                         error) &&
           writeCodeList(dir.filePath(QStringLiteral("VODAV_DESPESAEXT_2010.XML")), extraExpenseCodes(),
                         error) &&
           writeCodeList(dir.filePath(QStringLiteral("VODAV_FONTE_RECURSO_2010.XML")), fundingSourceCodes(),
                         error);
}
