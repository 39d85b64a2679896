// Every layout adds up to the record length the court states for its file,
// and the record engine keeps that length whatever the values hold.
#include "export/ExportFiles.h"
#include "sagres/RecordBuilder.h"
#include "sagres/layouts/Layouts.h"
#include "shell/Win1252.h"

#include <QDate>
#include <QDateTime>
#include <QRandomGenerator>
#include <QSet>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// Length is the record body alone; the two-byte line end, when a layout has one, is not included.
struct Expected {
    int number;
    const char* fileName;
    int length;
};

// The record length of each file, in run order.
const Expected expected[] = {
    {1, "Orcamento.txt", 48},
    {2, "UnidadeOrcamentaria.txt", 156},
    {3, "Programas.txt", 236},
    {4, "Acao.txt", 87},
    {5, "Dotacao.txt", 94},
    {6, "ElencoContas.txt", 458},
    {7, "CadastroContas.txt", 108},
    {8, "RelacionamentoReceitaOrcamentaria.txt", 124},
    {9, "RelacionamentoReceitaExtra.txt", 34},
    {10, "RelacionamentoDespesaExtra.txt", 34},
    {11, "PrevisaoReceita.txt", 41},
    {12, "AtualizacaoOrcamentaria.txt", 72},
    {13, "Decretos.txt", 40},
    {14, "Empenhos.txt", 639},
    {15, "EmpenhoEstorno.txt", 209},
    {16, "Liquidacao.txt", 87},
    {17, "Pagamentos.txt", 112},
    {18, "Retencao.txt", 53},
    {19, "ReceitaOrcamentaria.txt", 38},
    {20, "ReceitaExtra.txt", 43},
    {21, "DespesaExtra.txt", 43},
    {22, "RestosInscritos.txt", 679},
    {23, "EstornoRestos.txt", 180},
    {24, "PagamentosRestos.txt", 112},
    {25, "RetencaoRestos.txt", 53},
    {26, "ConciliacaoBancaria.txt", 225},
    {27, "SaldoInicial.txt", 41},
    {28, "SaldoMensal.txt", 41},
    {29, "LancamentoContabil.txt", 180},
    {30, "LancamentoContabilItem.txt", 51},
    {31, "Fornecedores.txt", 169},
    {32, "ExcessoArrecadacao.txt", 45},
    {33, "LiquidacaoRestoEstorno.txt", 209},
    {34, "PagamentoEstorno.txt", 209},
    {35, "LiquidacaoEstorno.txt", 209},
    {36, "LiquidacaoResto.txt", 87},
    {37, "PagamentoRestoEstorno.txt", 209},
    {38, "AgentePolitico.txt", 217},
    {39, "Ordenador.txt", 37},
    {40, "Gestor.txt", 32},
    {41, "DadosEstatisticos.txt", 138},
};

// Each file is checked three ways: its declared length, the sum its fields give through width(),
// and the table above must all agree.
TEST(Layouts, EveryFileHasItsRecordLength) {
    ASSERT_EQ(exportFiles().size(), std::size(expected));
    for (const auto& e : expected) {
        const ExportFile& f = exportFile(e.number);
        SCOPED_TRACE(e.fileName);
        EXPECT_EQ(f.number, e.number);
        EXPECT_STREQ(f.layout.fileName, e.fileName);
        EXPECT_EQ(f.layout.recordLength, e.length);
        EXPECT_EQ(f.layout.width(), e.length);
        // Orcamento.txt, number 1, is the only file whose records end without a line break.
        EXPECT_EQ(f.layout.lineEnd, e.number != 1);
    }
}

TEST(Layouts, FieldsAreWellFormed) {
    for (const auto& f : exportFiles()) {
        SCOPED_TRACE(f.layout.fileName);
        // The set collects the names already seen in this layout, so a repeated field name fails
        // the test.
        QSet<QString> names;
        ASSERT_FALSE(f.layout.fields.empty());
        // Every record begins with the six zeros of the court's reader.
        EXPECT_EQ(f.layout.fields.front().fill, Fill::Fixed);
        EXPECT_STREQ(f.layout.fields.front().source, "000000");
        for (const auto& field : f.layout.fields) {
            EXPECT_GT(field.width, 0) << field.name;
            EXPECT_FALSE(names.contains(field.name)) << "duplicate " << field.name;
            names.insert(field.name);
            // Fixed fields are checked for how their constant fits: a field without a column
            // writes its source text as it stands.
            if (field.fill == Fill::Fixed) {
                // A constant takes no value: a source column there would be read for nothing.
                EXPECT_EQ(field.column, nullptr) << field.name;
                const QString c = QString::fromUtf8(field.source);
                // A constant of digits fills its field exactly; a text constant is space-padded.
                bool digits =
                    !c.isEmpty() && std::all_of(c.begin(), c.end(), [](QChar ch) { return ch.isDigit(); });
                // A digit constant such as "000000" must fill its field exactly. Other constants
                // may be shorter and are space-padded.
                if (digits)
                    EXPECT_EQ(c.size(), field.width) << field.name;
                else
                    EXPECT_LE(c.size(), field.width) << field.name;
            }
        }
    }
}

// A random value of any kind a column can give: text with control
// characters, accents and symbols outside the code page, numbers of any size
// and sign, dates real and not, NULL.
QVariant randomValue(QRandomGenerator& g) {
    // pool.at picks single UTF-16 units. The emoji's two surrogates can therefore turn up alone or
    // out of order, which tests broken text too.
    static const QString pool = QStringLiteral("AZaz09 -.,/'\"ÇçãÉüºª–€☃😀") + QChar(0) + QChar(9) +
                                QChar(10) + QChar(13) + QChar(27) + QChar(0x7F) + QChar(0x81) + QChar(0x9D);
    // Each round picks one of six kinds, and the default case yields comma-decimal text.
    switch (g.bounded(6)) {
    case 0:
        return {};
    case 1: {
        QString text;
        // Half the texts are under 20 characters; the other half run up to 899, longer than any
        // field, since the longest record here is 679.
        const int n = g.bounded(2) ? g.bounded(20) : g.bounded(900);
        for (int i = 0; i < n; ++i)
            text += pool.at(g.bounded(int(pool.size())));
        return text;
    }
    case 2:
        return (g.generateDouble() - 0.5) * std::pow(10.0, g.bounded(18));
    case 3:
        // The shift spreads magnitudes over the whole 64-bit range. A shift of 0 keeps the top
        // bit, so the cast can give negative values.
        return qint64(g.generate64() >> g.bounded(64));
    case 4:
        // Any day from 1 to 31 is paired with any month, so dates such as 31 February come out
        // invalid. Years reach five digits.
        return QDate(g.bounded(1, 12000), g.bounded(1, 13), g.bounded(1, 32));
    default:
        return QString::number(g.bounded(100000)) + QStringLiteral(",") + QString::number(g.bounded(100));
    }
}

TEST(Layouts, RecordsKeepTheirWidthAndTheCodePageWhateverTheValues) {
    // The fixed seed makes every run draw the same values, so a failing round can be reproduced.
    QRandomGenerator g(20111231);
    for (const auto& f : exportFiles()) {
        SCOPED_TRACE(f.layout.fileName);
        RecordBuilder rec(f.layout);
        for (int round = 0; round < 200; ++round) {
            // The builder is cleared each round, so no value set in an earlier round is left in
            // the record.
            rec.clear();
            for (const auto& field : f.layout.fields)
                rec.set(field.name, randomValue(g));
            const QByteArray bytes = rec.bytes();
            // The size must hold whatever the value, e.g. 41 + 2 = 43 bytes for
            // PrevisaoReceita.txt.
            ASSERT_EQ(bytes.size(), f.layout.recordLength + (f.layout.lineEnd ? 2 : 0)) << round;
            const QByteArray body = bytes.left(f.layout.recordLength);
            for (const char c : body) {
                // The bytes excluded here are the control range, DEL, and the five positions
                // Windows-1252 leaves undefined.
                const auto b = static_cast<unsigned char>(c);
                // No control character, and only bytes Windows-1252 defines.
                ASSERT_TRUE(b >= 0x20 && b != 0x7F && b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 &&
                            b != 0x9D)
                    << "byte " << int(b) << " in round " << round;
            }
            // bytes() must equal text() converted to Windows-1252 plus the line end, so the two
            // paths cannot drift apart.
            ASSERT_EQ(bytes, toWin1252(rec.text()) + (f.layout.lineEnd ? "\r\n" : "")) << round;
        }
    }
}

TEST(RecordBuilder, BytesAreTheTextInTheCodePage) {
    // The bytes are built without the record's text: for every treatment and
    // awkward value they must still be exactly that text in Windows-1252.
    const QVariant values[] = {QVariant(QString(800, QLatin1Char('9'))),
                               QVariant(),
                               QVariant(QStringLiteral("A\r\nB\nC\rD")),
                               QVariant(QStringLiteral("  Ação-nº 1 – ☃ 'x' ")),
                               QVariant(QStringLiteral("1.234.567,89")),
                               QVariant(-12345678901234.56),
                               QVariant(-0.004),
                               QVariant(-0.005),
                               QVariant(0.125),
                               QVariant(7),
                               QVariant(QDate(2011, 3, 5)),
                               QVariant(QDate(12011, 3, 5)),
                               QVariant(QDateTime(QDate(2011, 12, 31), QTime(23, 59))),
                               QVariant(40633.75)};
    // Narrow fields of every treatment, where cutting decides.
    std::vector<FieldSpec> narrow;
    // There are 36 names, one for each of 9 fills times 4 widths.
    static const char* names[] = {"F0",  "F1",  "F2",  "F3",  "F4",  "F5",  "F6",  "F7",  "F8",
                                  "F9",  "F10", "F11", "F12", "F13", "F14", "F15", "F16", "F17",
                                  "F18", "F19", "F20", "F21", "F22", "F23", "F24", "F25", "F26",
                                  "F27", "F28", "F29", "F30", "F31", "F32", "F33", "F34", "F35"};
    const Fill fills[] = {Fill::Fixed,  Fill::Text,         Fill::Clean, Fill::Zeros, Fill::Number,
                          Fill::Amount, Fill::SignedAmount, Fill::Date,  Fill::Year};
    // Width 0 is included to test the cutting path at its limit. Each narrow field has "A-B" as
    // its source, so Fixed fields have a constant to cut.
    for (Fill fill : fills)
        for (int width : {0, 1, 2, 5})
            narrow.push_back({names[narrow.size()], width, fill, "A-B", "", ""});
    const RecordLayout narrowLayout{"Narrow.txt", 0, true, narrow};
    std::vector<const RecordLayout*> layouts{&narrowLayout};
    for (const auto& f : exportFiles())
        layouts.push_back(&f.layout);
    // The narrow layout is checked first, then every real file's layout, against every value in
    // the list.
    for (const RecordLayout* layout : layouts) {
        SCOPED_TRACE(layout->fileName);
        RecordBuilder rec(*layout);
        for (const auto& v : values) {
            rec.clear();
            for (const auto& field : layout->fields)
                rec.set(field.name, v);
            const QByteArray expected = toWin1252(rec.text()) + (layout->lineEnd ? "\r\n" : "");
            EXPECT_EQ(rec.bytes(), expected) << v.toString().toStdString();
        }
    }
}

// The record is 156 + 2 bytes with a single '\n', so the line break inside the name became a
// space, not a new record.
TEST(RecordBuilder, NameWithLineBreakStaysOneRecord) {
    // A budget unit whose name was typed over two lines.
    RecordBuilder rec(layouts::UnidadeOrcamentaria);
    rec.set("UNIDADE", "201")
        .set("NOME", QStringLiteral("Secretaria de Saúde\nFundo Municipal"))
        .set("CPF", "123.456.789-09")
        .set("CODAUDESP", 7);
    const QByteArray bytes = rec.bytes();
    ASSERT_EQ(bytes.size(), 158);
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_EQ(bytes.count('\n'), 1);
    // The name is upper-cased with accents removed and padded to 50. The CPF keeps only its
    // digits, and CODAUDESP 7 is zero-padded to six.
    const QString expected = QStringLiteral("000000") + "00201" +
                             QStringLiteral("SECRETARIA DE SAUDE FUNDO MUNICIPAL").leftJustified(50) +
                             "12345678909" + QString(71, QLatin1Char(' ')) + "4" + "000007" + "000000";
    EXPECT_EQ(rec.text(), expected);
}

// Worked cases: Zeros pads "3111" on the right to 14 digits. Amount drops the sign of -1234.5,
// while SignedAmount keeps the minus inside its width. A null date becomes "30121899". Clean drops
// spaces, accents and the hyphen and upper-cases the rest.
TEST(RecordBuilder, Treatments) {
    struct Case {
        Fill fill;
        int width;
        QVariant value;
        const char* expected;
        bool numberCut = false; // listed by cutNumbers() for the caller to log
    };
    const Case cases[] = {
        {Fill::Text, 6, "ABCDEFGH", "ABCDEF"},
        {Fill::Text, 6, "AB", "AB    "},
        {Fill::Zeros, 14, "3111", "31110000000000"},
        {Fill::Zeros, 6, "DESCONTO", "DESCON"},
        {Fill::Number, 4, "123456", "1234", true},
        {Fill::Number, 6, "1234567", "123456", true},
        {Fill::Number, 6, "123456", "123456"},
        {Fill::Number, 6, "DESCONTO", "DESCON"},
        {Fill::Number, 8, "12/2011", "00122011"},
        {Fill::Amount, 16, 1234.5, "0000000001234,50"},
        {Fill::Amount, 16, -1234.5, "0000000001234,50"},
        {Fill::SignedAmount, 16, -1234.5, "-000000001234,50"},
        {Fill::SignedAmount, 8, -1234.5, "-1234,50"},
        {Fill::SignedAmount, 8, -12345.5, "-12345,5", true},
        {Fill::Amount, 16, 12345678901234.56, "12345678901234,5", true},
        {Fill::Amount, 16, 1234567890123.56, "1234567890123,56"},
        {Fill::Date, 8, QDate(2011, 3, 5), "05032011"},
        {Fill::Date, 8, QVariant(), "30121899"},
        {Fill::Year, 4, QDate(2010, 12, 31), "2010"},
        {Fill::Clean, 10, QStringLiteral("  Água-Branca "), "AGUABRANCA"},
    };
    for (const auto& c : cases) {
        // Each case builds a one-field layout, so format(), the bytes and the cut list can all be
        // checked against the same expected text.
        const FieldSpec f[] = {{"X", c.width, c.fill, "", "", ""}};
        EXPECT_EQ(RecordBuilder::format(f[0], c.value), QString::fromUtf8(c.expected)) << c.expected;
        const RecordLayout layout{"X.txt", c.width, false, f};
        RecordBuilder rec(layout);
        rec.set("X", c.value);
        EXPECT_EQ(rec.bytes(), toWin1252(QString::fromUtf8(c.expected))) << c.expected;
        // Only Number and amount fields that cut digits are listed. Cutting "DESCONTO" in a Number
        // field is not reported.
        EXPECT_EQ(rec.cutNumbers().size(), c.numberCut ? 1u : 0u) << c.expected;
    }
}

// The record is 87 + 2 bytes. NOME starts at offset 10, after the six zeros and the four-digit
// PROJATIV.
TEST(RecordBuilder, WindowsCodePageOneByteACharacter) {
    RecordBuilder rec(layouts::Acao);
    rec.set("PROJATIV", "2001").set("NOME", QStringLiteral("Ação nº 1 – ☃")).set("TIPO", "1");
    const QByteArray bytes = rec.bytes();
    ASSERT_EQ(bytes.size(), 89);
    // º stays (it exists in the code page), the en dash is 0x96, the snowman has no byte.
    EXPECT_EQ(bytes.mid(10, 13), QByteArray("ACAO N\xBA 1 \x96 ?"));
}

} // namespace
