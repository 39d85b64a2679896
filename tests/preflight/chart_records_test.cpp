// Records of ElencoContas.txt and CadastroContas.txt from query rows, each
// expected record built here field by field from the court's layout.
#include "export/chart/ChartRecords.h"
#include "sagres/RecordBuilder.h"
#include "sagres/layouts/Layouts.h"

#include <QSqlField>
#include <gtest/gtest.h>

// Readable failures: QString printed as text.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

// Fields keep the order given, and each is typed from its value's metatype, so a bare QVariant()
// yields a null field of invalid type, like a NULL column.
QSqlRecord row(std::initializer_list<std::pair<const char*, QVariant>> values) {
    QSqlRecord r;
    for (const auto& [name, value] : values) {
        QSqlField f(QString::fromLatin1(name), value.metaType());
        f.setValue(value);
        r.append(f);
    }
    return r;
}

// Mimics a chart query row. ESCRITURADA is "00" for entity 0 and otherwise characters 4–5 of balco
// (for example "311101" gives "01", whatever the entity). CONTABIL is balco's first digit, and
// FUNCAO is always null.
QSqlRecord chartRow(const char* balco, int entity, const QVariant& title, const QVariant& dc = "D",
                    const QVariant& functioning = QVariant()) {
    const QString b = QString::fromLatin1(balco);
    return row({{"BALCO", b},
                {"TITCO", title},
                {"D_C", dc},
                {"ESCRITURADA", entity == 0 ? QStringLiteral("00") : b.mid(4, 2)},
                {"CONTABIL", b.left(1)},
                {"FUNCAO", QVariant()},
                {"FUNCIONAMENTO", functioning},
                {"EMPRESA", entity}});
}

// The truncate flag cuts longer strings, so each field keeps its exact width. zeros() pads on the
// right, so "31110102" at width 14 becomes "31110102000000".
QString text(int width, const QString& s) {
    return s.leftJustified(width, ' ', true);
}
QString zeros(int width, const QString& s) {
    return s.leftJustified(width, '0', true);
}

// Builds the expected line: 6 zeros, year 4, code 14, title 80, code8 8, parent text 120, nature
// 1, functioning 200, booked 1, digit 1, class 1, parent zero-padded 14, level 2, and 6 zeros,
// which is 458 characters in all.
QString elenco(const QString& code, const QString& title, const QString& code8, const QString& parent,
               const QString& nature, const QString& functioning, const QString& booked, const QString& digit,
               const QString& klass, const QString& level) {
    return "000000" + QString("2011") + zeros(14, code) + text(80, title) + code8 + text(120, parent) +
           nature + text(200, functioning) + booked + digit + klass + zeros(14, parent) + level + "000000";
}

// One call of the validation callback, in the order of its arguments: type, identifier, error,
// solution.
struct Logged {
    QString tipo, id, erro, solucao;
};

} // namespace

TEST(ElencoContasRecords, FieldsLevelsAndParents) {
    QList<Logged> log;
    // Each validation message lands in log, so the empty log checked after the loop proves that
    // none of the eight rows raised one.
    ElencoContasRecords records("2011", [&](auto& t, auto& i, auto& e, auto& s) {
        log.append({t, i, e, s});
    });
    RecordBuilder record(layouts::ElencoContas);

    struct Case {
        QSqlRecord row;
        QString expected;
    };
    // Traced from the cases: a title is uppercased and its hyphen dropped; D_C gives nature D→0,
    // C→1, X→2; a null functioning becomes NADA DEFINIDO; an entity other than 0 adds a level and
    // makes booked S; and the digit is balco's first character.
    const Case cases[] = {
        {chartRow("311101", 2, "Banco do Brasil - Movimento"),
         elenco("31110102", "BANCO DO BRASIL  MOVIMENTO", "31110102", "31110100", "0", "NADA DEFINIDO", "S",
                "3", "1", "06")},
        {chartRow("311101", 0, "Banco do Brasil - Movimento"),
         elenco("31110100", "BANCO DO BRASIL  MOVIMENTO", "31110100", "31110000", "0", "NADA DEFINIDO", "N",
                "3", "1", "05")},
        {chartRow("311100", 0, "Bancos", "C", "Registra os bancos."),
         elenco("31110000", "BANCOS", "31110000", "31100000", "1", "REGISTRA OS BANCOS.", "N", "3", "1",
                "04")},
        {chartRow("311000", 0, "Disponivel", "X"),
         elenco("31100000", "DISPONIVEL", "31100000", "31000000", "2", "NADA DEFINIDO", "N", "3", "1", "03")},
        {chartRow("310000", 0, "Financeiro"),
         elenco("31000000", "FINANCEIRO", "31000000", "30000000", "0", "NADA DEFINIDO", "N", "3", "7", "02")},
        {chartRow("300000", 0, "Ativo Geral"), elenco("30000000", "ATIVO GERAL", "30000000", "00000000", "0",
                                                      "NADA DEFINIDO", "N", "3", "7", "01")},
        // Entity 123: zeros 14 keeps the whole code, number 8 its first eight characters.
        {chartRow("211201", 123, "Consignacoes"), elenco("211201123", "CONSIGNACOES", "21120112", "21120100",
                                                         "0", "NADA DEFINIDO", "S", "2", "7", "06")},
        // 311101 of entity 99 has the same code as the closing CAIXA SAGRES line.
        {chartRow("311101", 99, "Caixa da Camara"),
         elenco("31110199", "CAIXA DA CAMARA", "31110199", "31110100", "0", "NADA DEFINIDO", "S", "3", "1",
                "06")},
    };
    // ASSERT stops at the first row that fill() refuses. The streamed BALCO names the case that
    // differs.
    for (const auto& c : cases) {
        ASSERT_TRUE(records.fill(c.row, record));
        EXPECT_EQ(record.text(), c.expected) << c.row.value("BALCO").toString().toStdString();
        EXPECT_EQ(record.text().size(), 458);
    }
    EXPECT_TRUE(log.isEmpty());

    // Called after the rows, fillClosing puts the fixed CAIXA SAGRES line in the builder. Its
    // functioning text repeats the title instead of NADA DEFINIDO.
    records.fillClosing(record);
    EXPECT_EQ(record.text(), elenco("31110199000000", "CAIXA SAGRES", "31110199", "31110100", "0",
                                    "CAIXA SAGRES", "S", "3", "1", "06"));
}

// Repeats are keyed by BALCO together with the entity: a second (311101, 1) row makes fill()
// return false, while entities 0 and 3 each still give a line.
TEST(ElencoContasRecords, RepeatedAccountWrittenOnceWithTheFirstRow) {
    ElencoContasRecords records("2011", [](auto&, auto&, auto&, auto&) {});
    RecordBuilder record(layouts::ElencoContas);
    ASSERT_TRUE(records.fill(chartRow("311101", 1, "Primeiro titulo"), record));
    const QString first = record.text();
    EXPECT_FALSE(records.fill(chartRow("311101", 1, "Segundo titulo"), record));
    // The same account of another entity, or without entity, is another line.
    EXPECT_TRUE(records.fill(chartRow("311101", 0, "Segundo titulo"), record));
    EXPECT_TRUE(records.fill(chartRow("311101", 3, "Segundo titulo"), record));
    EXPECT_TRUE(first.contains("PRIMEIRO TITULO"));
}

// Validation problems go to the callback, yet fill() returns true and the record is built anyway.
TEST(ElencoContasRecords, ValidationsAreLoggedAndTheRecordStillFilled) {
    QList<Logged> log;
    ElencoContasRecords records("2011", [&](auto& t, auto& i, auto& e, auto& s) {
        log.append({t, i, e, s});
    });
    RecordBuilder record(layouts::ElencoContas);

    ASSERT_TRUE(records.fill(chartRow("311101", 1, "Cx-a", ""), record)); // "CXA" after cleaning, no nature
    EXPECT_TRUE(record.text().contains(text(80, "CXA")));
    ASSERT_TRUE(records.fill(chartRow("511101", 1, "Conta de controle"), record));
    ASSERT_TRUE(records.fill(chartRow("411101", 1, "Receita corrente"), record));

    // The three entries are the title and the nature of the 311101 row, then the nature of 511101.
    // Rows 411101 and 311101 with "D" log no nature error, but 511101 with "D" does.
    ASSERT_EQ(log.size(), 3);
    EXPECT_EQ(log[0].tipo, "ELENCO CONTA CONTABIL");
    EXPECT_EQ(log[0].id, "311101");
    EXPECT_EQ(log[0].erro, "TITULO DA CONTA CONTABIL INVALIDO");
    EXPECT_EQ(log[0].solucao, "INFORME NO MODULO DIARIO/RAZAO MENU PLANO DE CONTAS");
    EXPECT_EQ(log[1].erro, "NATUREZA DO SALDO INVALIDO");
    EXPECT_EQ(log[2].id, "511101");
    EXPECT_EQ(log[2].erro, "NATUREZA DO SALDO INVALIDO");
}

// The expected layout is 6 zeros, account 12, bank 3, agency 6, title 60, code 14, type 1 and 6
// zeros, which is 108 characters.
TEST(CadastroContas, RecordsAndValidations) {
    // Builds a DESCON row whose CONTAC is always null.
    auto bank = [](const QVariant& conta, const QVariant& banco, const QVariant& agencia,
                   const QVariant& recur, const char* balco, int entity, const QVariant& classpi) {
        return row({{"CONTA", conta},
                    {"BANCO", banco},
                    {"AGENCIA", agencia},
                    {"RECUR", recur},
                    {"BALCO", QString::fromLatin1(balco)},
                    {"EMPRESA", entity},
                    {"CONTAC", QVariant()},
                    {"CLASSPI", classpi}});
    };
    auto expected = [](const char* conta, const char* banco, const char* agencia, const QString& recur,
                       const char* code, const char* type) {
        return "000000" + QString(conta) + banco + agencia + text(60, recur) + zeros(14, code) + type +
               "000000";
    };
    struct Case {
        QSqlRecord row;
        QString record;
        QStringList errors;
    };
    // Traced from the first case: " 12345-6 " loses its spaces and hyphen and is left-padded to
    // "000000123456", bank "1" becomes "001", and the code is balco plus the entity as two digits
    // ("31120101"). Bank "000" is reported but an empty bank is not, and a null title is reported
    // twice.
    const Case cases[] = {
        {bank(" 12345-6 ", "1", "3456", "BB Movimento", "311201", 1, "1"),
         expected("000000123456", "001", "003456", "BB MOVIMENTO", "31120101", "1"),
         {}},
        // An explicit type wins over the ledger account.
        {bank("777", "104", "12", "CEF Aplicacao", "311401", 2, "3"),
         expected("000000000777", "104", "000012", "CEF APLICACAO", "31140102", "3"),
         {}},
        // No explicit type: the ledger account decides, and the omission is reported.
        {bank("888", "104", "12", "CEF Aplicacao", "311401", 123, ""),
         expected("000000000888", "104", "000012", "CEF APLICACAO", "311401123", "2"),
         {"CLASSIF. PI NÃO INFORMADA"}},
        {bank("900", "000", "12", "Conta zero", "311201", 1, "1"),
         expected("000000000900", "000", "000012", "CONTA ZERO", "31120101", "1"),
         {"NUMERO DO BANCO INVALIDO"}},
        // A bank number without digits is not reported.
        {bank("901", "", "12", "Sem banco", "311201", 1, "1"),
         expected("000000000901", "000", "000012", "SEM BANCO", "31120101", "1"),
         {}},
        {bank("902", "1", "", "BB", "311201", 1, "1"),
         expected("000000000902", "001", "000000", "BB", "31120101", "1"),
         {"NUMERO DA AGENCIA INVALIDO", "TITULO DA CONTA INVALIDO"}},
        {bank("903", "1", "1", QVariant(), "311201", 1, QVariant()),
         expected("000000000903", "001", "000001", "", "31120101", "1"),
         {"TITULO DA CONTA INVALIDO", "TITULO DA CONTA INVALIDO", "CLASSIF. PI NÃO INFORMADA"}},
    };
    RecordBuilder record(layouts::CadastroContas);
    for (const auto& c : cases) {
        QStringList errors;
        // The id is CONTA trimmed but otherwise as given (for example "12345-6"), not the padded
        // account number.
        fillCadastroContas(c.row, record, [&](auto& tipo, auto& id, auto& erro, auto& solucao) {
            EXPECT_EQ(tipo, "CADASTRO DE CONTA BANCARIA");
            EXPECT_EQ(id, c.row.value("CONTA").toString().trimmed());
            EXPECT_EQ(solucao, "INFORME NO MODULO CONTAS MENU CONTAS CORRENTES, MANUTENCAO");
            errors << erro;
        });
        EXPECT_EQ(record.text(), c.record) << c.row.value("CONTA").toString().toStdString();
        EXPECT_EQ(record.text().size(), 108);
        EXPECT_EQ(errors, c.errors) << c.row.value("CONTA").toString().toStdString();
    }
}
