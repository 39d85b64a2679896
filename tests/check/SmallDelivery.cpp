/*
 * Builds a small fixed delivery as field maps, one list per record layout, and turns it into the
 * fixed-width bytes the export writes by feeding each map to RecordBuilder. The constructor
 * registers every unit, programme, action, account and creditor that the commitments, settlement
 * and payments use, so the delivery is clean as built. Tests edit `records` before calling `bytes`
 * or `write`. `patchField` then alters bytes already built, for faults a field map cannot express.
 */
#include "SmallDelivery.h"

#include "export/ExportFiles.h"
#include "sagres/RecordBuilder.h"
#include "sagres/layouts/Layouts.h"

#include <QDir>
#include <QFile>

using namespace layouts;

namespace {
// The form tests accept this CNPJ as the creditor and this CPF as manager. Changing the last check
// digit of either is a finding.
const QString cnpj = QStringLiteral("11222333000181");
const QString cpf = QStringLiteral("52998224725");
} // namespace

// Unit 20010, programme 1 and action 2001 are the codes the constructor registers, and both dates
// fall in March 2011. Only the number and the amount vary.
QVariantMap SmallDelivery::commitment(int number, double amount) {
    return {{"ANO", QDate(2011, 3, 10)},
            {"UNIDADE", 20010},
            {"FUNCAO", 4},
            {"SUBFUNCAO", 122},
            {"PROGRAMA", 1},
            {"PROJATIV", 2001},
            {"CATEGORIA", 3},
            {"GRUPO", 3},
            {"MODALIDADE", 90},
            {"ELEMENTO", 30},
            {"NEMPG", number},
            {"TIPO", "1"},
            {"DATAE", QDate(2011, 3, 10)},
            {"VADEM", amount},
            {"HISTORICO", "MATERIAL DE CONSUMO PARA A SECRETARIA"},
            {"CREDOR", cnpj},
            {"CLASSE_OBJETO", "3"},
            {"FONTE", "1"},
            {"ORDENADOR", cpf}};
}

// NUMSUB numbers the settlements of one commitment, as in settlement(1, 2, 300.0) for its second
// one.
QVariantMap SmallDelivery::settlement(int number, int sub, double amount) {
    return {{"EXERCICIO", "2011"},         {"UNIDADE", 20010}, {"NEMPG", number}, {"NUMSUB", sub},
            {"DATAE", QDate(2011, 3, 15)}, {"VADEM", amount}};
}

QVariantMap SmallDelivery::payment(int number, int sub, double total, const QDate& date) {
    return {{"EXERCICIO", "2011"}, {"UNIDADE", 20010}, {"NEMPG", number},   {"NUMSUB", sub},
            {"DTLAN", date},       {"VALOR", total},   {"CONTA", "580012"}, {"CHEQN", 1234},
            {"FONTE", 1},          {"TIPO_CONTA", "1"}};
}

SmallDelivery::SmallDelivery() {
    records[&UnidadeOrcamentaria] = {
        {{"UNIDADE", 20010}, {"NOME", "SECRETARIA DE ADMINISTRACAO"}, {"CPF", cpf}}};
    records[&Programas] = {{{"PROGRAMA", 1}, {"NOME", "GESTAO ADMINISTRATIVA"}, {"OBJETIVOS", "MANTER"}}};
    records[&Acao] = {{{"PROJATIV", 2001}, {"NOME", "MANUTENCAO DA SECRETARIA"}, {"TIPO", "2"}}};
    records[&ElencoContas] = {{{"EXERCICIO", "2011"},
                               {"CONTA", "12110201"},
                               {"TITULO", "BENS MOVEIS"},
                               {"NATUREZA", "0"},
                               {"ESCRITURADA", "S"},
                               {"NIVEL", 6}},
                              {{"EXERCICIO", "2011"},
                               {"CONTA", "21210101"},
                               {"TITULO", "FORNECEDORES"},
                               {"NATUREZA", "1"},
                               {"ESCRITURADA", "S"},
                               {"NIVEL", 6}}};
    records[&CadastroContas] = {{{"CONTA", "580012"},
                                 {"BANCO", 1},
                                 {"AGENCIA", 735},
                                 {"RECUR", "FPM - MOVIMENTO"},
                                 {"BALCO", "31120101"},
                                 {"TIPO", "1"}}};
    records[&Empenhos] = {commitment(1, 1000.0), commitment(2, 1000.0)};
    records[&Liquidacao] = {settlement(1, 1, 800.0)};
    // Paid on two days: each line carries the settlement's monthly total.
    records[&Pagamentos] = {payment(1, 1, 800.0, QDate(2011, 3, 20)),
                            payment(1, 1, 800.0, QDate(2011, 3, 25))};
    records[&Fornecedores] = {{{"INSMF", cnpj},
                               {"NOME", "PAPELARIA CENTRAL LTDA"},
                               {"TIPO", "2"},
                               {"UF", "PI"},
                               {"CIDADE", "TERESINA"}}};
    records[&LancamentoContabil] = {{{"NUMERO", "03040001"},
                                     {"DATA", "31032011"},
                                     {"TIPO", "2"},
                                     {"CONTAS", "CONTAS: 12110201, 21210101, "}}};
    // The two items carry equal values on LADO 1 and 2, so the entry balances; setting one to 240
    // makes an amount finding.
    records[&LancamentoContabilItem] = {
        {{"NUMERO", "03040001"}, {"CONTA", "12110201"}, {"LADO", "1"}, {"VALOR", 250.0}},
        {{"NUMERO", "03040001"}, {"CONTA", "21210101"}, {"LADO", "2"}, {"VALOR", 250.0}}};
}

// Records are built in list order and concatenated. A layout absent from `records` yields empty
// bytes, because QMap::value returns an empty list. The builder is cleared before each record so
// that each record holds only its own map's values.
QByteArray SmallDelivery::bytes(const RecordLayout& layout) const {
    QByteArray out;
    RecordBuilder builder(layout);
    for (const QVariantMap& values : records.value(&layout)) {
        builder.clear();
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            builder.set(it.key().toLatin1().constData(), it.value());
        out += builder.bytes();
    }
    return out;
}

// Each file is named `filePrefix` plus the layout's file name, e.g. 207001032011Empenhos.txt.
// Writing stops at the first file that fails, and earlier files stay on disk.
bool SmallDelivery::write(const QString& dir, const QString& filePrefix) const {
    QDir().mkpath(dir);
    for (const ExportFile& f : exportFiles()) {
        QFile file(QDir(dir).filePath(filePrefix + QString::fromLatin1(f.layout.fileName)));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes(f.layout)) < 0)
            return false;
    }
    return true;
}

// The field's offset is the sum of the widths before it, and the record starts at `index` times
// the record size. Exactly the field's width is overwritten, with `value` space-padded on the
// right or truncated. Example: with earlier widths 4 and 6 and 100-character records ending in CR
// LF, record index 2 starts at 204 and the field at 214. Every earlier record must have its full
// size.
QByteArray patchField(QByteArray bytes, const RecordLayout& layout, int index, const char* field,
                      const QByteArray& value) {
    const int f = layout.indexOf(field);
    int offset = 0;
    for (int i = 0; i < f; ++i)
        offset += layout.fields[size_t(i)].width;
    const int recordSize = layout.width() + (layout.lineEnd ? 2 : 0);
    const int width = layout.fields[size_t(f)].width;
    bytes.replace(index * recordSize + offset, width, value.leftJustified(width, ' ', true));
    return bytes;
}
