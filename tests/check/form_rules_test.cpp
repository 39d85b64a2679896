// Form of the files: one case per field kind and fact, on a record the
// export's engine built and one field then changed; line ends and widths.
#include "SmallDelivery.h"
#include "check/FormRules.h"
#include "sagres/DeliveryRecords.h"
#include "sagres/layouts/Layouts.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace layouts;

namespace {

// Loads the bytes as one file of `layout` and runs only the form rules against fiscal year `year`.
// The default of 2011 matches the dates SmallDelivery builds. The findings are returned as
// collected by the sink.
CheckFindings formOf(const RecordLayout& layout, const QByteArray& bytes, int year = 2011) {
    DeliveryRecords file(layout);
    file.setBytes(bytes);
    FindingSink sink;
    checkForm(file, year, sink);
    return sink.take();
}

// One case: a valid record of `layout`, the field to overwrite, and whether that alone must be
// refused; `name` becomes the test's name.
struct FieldCase {
    const char* name;
    const RecordLayout* layout;
    QVariantMap record;
    const char* field;
    QByteArray value; // written into the field (space-padded)
    bool found;       // a finding on that field is expected
};

class FieldKinds : public ::testing::TestWithParam<FieldCase> {};

// The unchanged record must have no finding, so any finding after the patch comes from the one
// changed field. A refused value must give exactly one finding, on 1-based record 1.
TEST_P(FieldKinds, FindsWhatTheCourtRefuses) {
    const FieldCase& c = GetParam();
    SmallDelivery d;
    d.records[c.layout] = {c.record};
    const QByteArray clean = d.bytes(*c.layout);
    ASSERT_TRUE(formOf(*c.layout, clean).isEmpty()) << "the built record is clean";

    const CheckFindings findings = formOf(*c.layout, patchField(clean, *c.layout, 0, c.field, c.value));
    if (!c.found) {
        EXPECT_TRUE(findings.isEmpty()) << findings.value(0).line().toStdString();
        return;
    }
    ASSERT_EQ(findings.size(), 1);
    EXPECT_EQ(findings[0].file, QString::fromLatin1(c.layout->fileName));
    EXPECT_EQ(findings[0].record, 1);
    EXPECT_EQ(findings[0].field, QString::fromLatin1(c.field));
    EXPECT_EQ(findings[0].rule, CheckRule::Form);
}

const QVariantMap commitment = SmallDelivery::commitment(7, 1234.5);
const QVariantMap payment = SmallDelivery::payment(7, 1, 150.0, QDate(2011, 3, 20));
const QVariantMap settlement = SmallDelivery::settlement(7, 1, 150.0);
const QVariantMap item{{"NUMERO", "03040001"}, {"CONTA", "12110201"}, {"LADO", "1"}, {"VALOR", 10.0}};
const QVariantMap manager{{"CPF", "52998224725"}, {"UNIDADE", 20010}, {"DTINI", QDate(2009, 1, 1)}};
// Commitment of 2010 carried into 2011. This lets the cases check an earlier year's date as
// allowed and a year after 2011 as refused.
const QVariantMap carried{{"ANO", QDate(2010, 5, 4)},
                          {"UNIDADE", 20010},
                          {"NEMPG", 90001},
                          {"DATAE", QDate(2010, 5, 4)},
                          {"VADEM", 10.0},
                          {"CREDOR", "00052998224725"},
                          {"FONTE", "1"},
                          {"ORDENADOR", "52998224725"}};
const QVariantMap revenue{{"CODRE", "11120200"}, {"TIPO", "1"}, {"VAREC", 10.0}};

// Each value below is space-padded into its field of record 0. For example, the creditor
// "00000000000000" is accepted while "00000000000035" is refused. A CPF padded with zeros to 14
// digits passes as CREDOR.
INSTANTIATE_TEST_SUITE_P(
    Form, FieldKinds,
    ::testing::Values(
        FieldCase{"FixedChanged", &Empenhos, commitment, "INICIO", "000001", true},
        FieldCase{"NumberWithLetter", &Empenhos, commitment, "NEMPG", "00000A7", true},
        FieldCase{"NumberDigits", &Empenhos, commitment, "NEMPG", "0000008", false},
        FieldCase{"ZerosWithSpace", &LancamentoContabilItem, item, "CONTA", "12110201 00000", true},
        FieldCase{"AmountWithPoint", &Empenhos, commitment, "VADEM", "000000001234.50", true},
        FieldCase{"AmountCut", &Empenhos, commitment, "VADEM", "00000000001234,5", true},
        FieldCase{"AmountSigned", &Empenhos, commitment, "VADEM", "-000000001234,50", true},
        FieldCase{"SignedAmountNegative", &Pagamentos, payment, "VALOR", "-000000000150,00", false},
        FieldCase{"SignedAmountSpaces", &Pagamentos, payment, "VALOR", "      150,00", true},
        FieldCase{"DateNotReal", &Empenhos, commitment, "DATAE", "31022011", true},
        FieldCase{"DateOutsideYear", &Empenhos, commitment, "DATAE", "15122010", true},
        FieldCase{"DateZeroInYearField", &Liquidacao, settlement, "DATAE", "30121899", true},
        FieldCase{"DateOfEarlierYearAllowed", &RestosInscritos, carried, "DATAE", "15122009", false},
        FieldCase{"DateOfRegisterAllowed", &Ordenador, manager, "DTINI", "01012005", false},
        FieldCase{"YearMissing", &RestosInscritos, carried, "ANO", "1899", true},
        FieldCase{"YearAfterFiscalYear", &RestosInscritos, carried, "ANO", "2012", true},
        FieldCase{"FiscalYearWrong", &Liquidacao, settlement, "EXERCICIO", "2010", true},
        FieldCase{"CommitmentYearWrong", &Empenhos, commitment, "ANO", "2010", true},
        FieldCase{"CpfCheckDigit", &Ordenador, manager, "CPF", "52998224724", true},
        FieldCase{"CpfNotInformed", &Ordenador, manager, "CPF", "00000000000", false},
        FieldCase{"CnpjCheckDigit", &Empenhos, commitment, "CREDOR", "11222333000182", true},
        FieldCase{"CpfPaddedToCnpj", &Empenhos, commitment, "CREDOR", "00052998224725", false},
        FieldCase{"CreditorCodeStandingIn", &Empenhos, commitment, "CREDOR", "00000000000035", true},
        FieldCase{"PersonnelWithoutCreditor", &Empenhos, commitment, "CREDOR", "00000000000000", false},
        FieldCase{"TextCpfBlank", &RestosInscritos, carried, "ORDENADOR", "", false},
        FieldCase{"TextCpfWrong", &RestosInscritos, carried, "ORDENADOR", "5299822472X", true},
        FieldCase{"CodeWithGap", &ReceitaOrcamentaria, revenue, "CODRE", "1112 0200", true},
        FieldCase{"CodeShort", &LancamentoContabilItem, item, "NUMERO", "030401", true},
        FieldCase{"SourceOneDigit", &Empenhos, commitment, "FONTE", "7", false},
        FieldCase{"SideUnknown", &LancamentoContabilItem, item, "LADO", "3", true},
        FieldCase{"UndefinedByte", &Empenhos, commitment, "HISTORICO", QByteArray("MATERIAL \x81 DE LIMPEZA"),
                  true},
        FieldCase{"AccentedLetter", &Empenhos, commitment, "HISTORICO", QByteArray("MANUTEN\xc7\xc3O"),
                  false},
        FieldCase{"ControlCharacter", &Empenhos, commitment, "HISTORICO", QByteArray("A\tB"), true}),
    [](const ::testing::TestParamInfo<FieldCase>& info) { return std::string(info.param.name); });

TEST(RecordForm, LineEndsAndWidths) {
    SmallDelivery d;
    d.records[&Empenhos] = {SmallDelivery::commitment(1, 10), SmallDelivery::commitment(2, 20),
                            SmallDelivery::commitment(3, 30)};
    const QByteArray clean = d.bytes(Empenhos);
    // The record width plus the CR LF that ends each record.
    const int size = Empenhos.width() + 2;

    // A bare LF between records 1 and 2.
    QByteArray lf = clean;
    // Removes the CR of record 1's line end and leaves a bare LF. Record 1 is then reported with a
    // message naming CR LF.
    lf.remove(size - 2, 1);
    CheckFindings f = formOf(Empenhos, lf);
    ASSERT_EQ(f.size(), 1);
    EXPECT_EQ(f[0].record, 1);
    EXPECT_TRUE(f[0].message.contains(QLatin1String("CR LF")));

    // The last record without its CR LF.
    f = formOf(Empenhos, clean.chopped(2));
    ASSERT_EQ(f.size(), 1);
    EXPECT_EQ(f[0].record, 3);

    // A line break inside record 2 splits it in two short records.
    QByteArray split = clean;
    // The CR LF at offset 100 of record 2 ends it after 100 characters. The rest of record 2
    // becomes a short record 3, and the old record 3, still full, becomes record 4 with no
    // finding.
    split.insert(size + 100, "\r\n");
    f = formOf(Empenhos, split);
    ASSERT_EQ(f.size(), 2);
    EXPECT_EQ(f[0].record, 2);
    EXPECT_TRUE(f[0].message.contains(QLatin1String("100 caracteres")));
    EXPECT_EQ(f[1].record, 3);

    // A record cut short, and one too long.
    QByteArray cut = clean;
    // Record 2 loses 4 bytes, so record 3 now starts at 2*size-4. "XYZ" lands 10 bytes into record
    // 3, which makes record 2 short and record 3 too long.
    cut.remove(size + 10, 4);
    cut.insert(2 * size - 4 + 10, "XYZ");
    f = formOf(Empenhos, cut);
    ASSERT_EQ(f.size(), 2);
    EXPECT_EQ(f[0].record, 2);
    EXPECT_EQ(f[1].record, 3);
    EXPECT_TRUE(f[1].message.contains(QLatin1String("642")));
}

// A file read in pieces is cut into the same records as read whole, wherever
// a piece ends: inside a record, between CR and LF, on a lone CR or LF.
TEST(RecordForm, PiecesAreCutAsTheWholeFile) {
    SmallDelivery d;
    d.records[&Empenhos] = {SmallDelivery::commitment(1, 10), SmallDelivery::commitment(2, 20),
                            SmallDelivery::commitment(3, 30), SmallDelivery::commitment(4, 40)};
    QByteArray bytes = d.bytes(Empenhos);
    const int size = Empenhos.width() + 2;
    bytes.remove(size - 2, 1);       // a bare LF after record 1
    // Record 2 starts at size-1 after the removal above, so this CR sits 51 bytes into it. The
    // whole read yields five records from four, so this lone CR ends a record.
    bytes.insert(size + 50, '\r');   // a lone CR inside record 2
    // The removal and the insertion above cancel out, so record 4 starts at 3*size and loses 20
    // bytes from its offset 10.
    bytes.remove(3 * size + 10, 20); // record 4 short, and then
    bytes.chop(2);                   // without its line end
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Empenhos.txt"));
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    out.close();

    // Each record is written as its length and its end kind, so two readings compare equal only if
    // they cut the same records.
    auto cut = [](const DeliveryRecords& file, QStringList* into) {
        for (int i = 0; i < file.recordCount(); ++i)
            *into << QString::number(file.recordBytes(i).size()) + QLatin1Char('/') +
                         QString::number(int(file.records()[size_t(i)].end));
    };
    DeliveryRecords whole(Empenhos);
    ASSERT_TRUE(whole.read(path));
    QStringList expected;
    cut(whole, &expected);
    ASSERT_EQ(expected.size(), 5);
    // Piece sizes of 1 byte, just under, at and just over one record, and up to 5000. The callback
    // runs per piece, and the records it sees must add up to the whole file's list.
    for (const qsizetype piece : {1, 7, 100, size - 1, size, size + 1, 5000}) {
        DeliveryRecords file(Empenhos);
        QByteArray buffer;
        QStringList got;
        ASSERT_TRUE(file.readInPieces(path, &buffer, piece, [&](const DeliveryRecords& p) { cut(p, &got); }));
        EXPECT_EQ(got, expected) << "pieces of " << piece;
        EXPECT_EQ(file.size(), bytes.size());
    }
}

TEST(RecordForm, TheBudgetLawFileHasNoLineEnd) {
    SmallDelivery d;
    d.records[&Orcamento] = {{{"EXERCICIO", "2011"},
                              {"DTVIGENCIA_PPA", QDate(2009, 12, 18)},
                              {"LEI", "03982009"},
                              {"DTVIGENCIA_LDO", QDate(2010, 6, 28)},
                              {"LEI_LDO", "04412010"}}};
    const QByteArray clean = d.bytes(Orcamento);
    // Orcamento is written without a line end, so one record is exactly the layout's width. Adding
    // CR LF is a finding that mentions the line break.
    ASSERT_EQ(clean.size(), Orcamento.width());
    EXPECT_TRUE(formOf(Orcamento, clean).isEmpty());
    const CheckFindings f = formOf(Orcamento, clean + "\r\n");
    ASSERT_FALSE(f.isEmpty());
    EXPECT_TRUE(f[0].message.contains(QLatin1String("quebra de linha")));
}

TEST(RecordForm, ARepeatedFaultIsListedByItsFirstRecordsAndACount) {
    SmallDelivery d;
    QList<QVariantMap> many;
    for (int i = 1; i <= 30; ++i)
        many << SmallDelivery::commitment(i, 10);
    d.records[&Empenhos] = many;
    QByteArray bytes = d.bytes(Empenhos);
    for (int i = 0; i < 30; ++i)
        bytes = patchField(bytes, Empenhos, i, "DATAE", "31022011");
    const CheckFindings f = formOf(Empenhos, bytes);
    // All 30 dates are refused, but only the first 20 records are listed one by one. A 21st
    // finding at record 21 counts the remaining 10 (30 - 20).
    ASSERT_EQ(f.size(), 21);
    EXPECT_EQ(f[19].record, 20);
    EXPECT_EQ(f[20].record, 21);
    EXPECT_TRUE(f[20].message.startsWith(QLatin1String("mais 10 registro(s)")));
}

} // namespace
