// The delivery viewer's logic: the layout a file name picks, how written
// fields are shown, and the model over a small delivery with a record of the
// wrong width (shown and marked, not hidden).
#include "export/ExportFiles.h"
#include "sagres/RecordBuilder.h"
#include "sagres/layouts/Layouts.h"
#include "viewer/DeliveryFile.h"
#include "viewer/DeliveryModel.h"
#include "viewer/FieldText.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each field of each export file's layout needs a title of at least two bytes and at most 28
// characters once decoded from UTF-8, and a description of at least three bytes.
TEST(DeliveryLayouts, EveryFieldHasATitleAndADescription) {
    for (const ExportFile& f : exportFiles())
        for (const FieldSpec& field : f.layout.fields) {
            // The trace names the file and the field in any failure inside the loop.
            SCOPED_TRACE(std::string(f.layout.fileName) + " " + field.name);
            ASSERT_NE(field.title, nullptr);
            ASSERT_NE(field.description, nullptr);
            EXPECT_GT(std::strlen(field.title), 1u);
            EXPECT_LE(QString::fromUtf8(field.title).size(), 28);
            EXPECT_GT(std::strlen(field.description), 2u);
        }
}

TEST(DeliveryFile, LayoutFromTheEndingOfTheName) {
    struct Case {
        const char* name;
        const RecordLayout* layout;
    };
    // The layout is chosen by the end of the file name, whatever the folder and the letter case
    // (LANCAMENTOCONTABILITEM.TXT). Another extension, or an ending no layout has, gives nullptr.
    const Case cases[] = {
        {"/tmp/x/123456032011Empenhos.txt", &layouts::Empenhos},
        {"123456032011EmpenhoEstorno.txt", &layouts::EmpenhoEstorno},
        // One file name ends with another: the longer one wins.
        {"123456032011ReceitaOrcamentaria.txt", &layouts::ReceitaOrcamentaria},
        {"123456032011RelacionamentoReceitaOrcamentaria.txt", &layouts::RelacionamentoReceitaOrcamentaria},
        {"123456032011PagamentoRestoEstorno.txt", &layouts::PagamentoRestoEstorno},
        {"123456032011LANCAMENTOCONTABILITEM.TXT", &layouts::LancamentoContabilItem},
        {"Orcamento.txt", &layouts::Orcamento},
        {"123456032011Empenhos.csv", nullptr},
        {"notas.txt", nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DeliveryFile::layoutFor(QString::fromUtf8(c.name)), c.layout) << c.name;
}

TEST(FieldText, DatesAndAmountsAsPeopleReadThem) {
    struct Case {
        const FieldSpec* field;
        const char* raw;
        const char* shown;
    };
    // These specs give only a code, a width and a fill kind; their three text members are empty,
    // since display here depends on the fill kind alone.
    const FieldSpec amount{"V", 16, Fill::Amount, "", "", ""};
    const FieldSpec signedAmount{"V", 16, Fill::SignedAmount, "", "", ""};
    const FieldSpec date{"D", 8, Fill::Date, "", "", ""};
    const FieldSpec number{"N", 7, Fill::Number, "", "", ""};
    const FieldSpec text{"T", 10, Fill::Text, "", "", ""};
    // Amounts lose leading zeros and gain thousands dots, and a 14-digit amount with one decimal
    // still reads (12345678901234,5 gives 12.345.678.901.234,50). A value with a non-digit is
    // shown raw. A date with a blank is trimmed but not formatted, numbers keep their zeros, and
    // text loses trailing blanks.
    const Case cases[] = {
        {&amount, "0000001234567,89", "1.234.567,89"},
        {&amount, "0000000000000,00", "0,00"},
        {&signedAmount, "-000000000150,00", "-150,00"},
        {&amount, "12345678901234,5", "12.345.678.901.234,50"}, // a cut amount, shown as written
        {&amount, "00000000012A4,00", "00000000012A4,00"},      // not a number: as written
        {&date, "05032011", "05/03/2011"},
        {&date, "0503201 ", "0503201"},
        {&number, "0000042", "0000042"}, // codes keep their zeros
        {&text, "NOME      ", "NOME"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FieldText::display(*c.field, QString::fromUtf8(c.raw)), QString::fromUtf8(c.shown))
            << c.raw;
    // With the third argument false the thousands dots are left out, while leading zeros still go:
    // 0000001234567,89 becomes 1234567,89.
    EXPECT_EQ(FieldText::display(amount, u"0000001234567,89", false), QStringLiteral("1234567,89"));
    // A text field holding a date its writer formatted is shown as a date too.
    const FieldSpec& entryDate =
        layouts::LancamentoContabil.fields[size_t(layouts::LancamentoContabil.indexOf("DATA"))];
    // DATA and DTLAN are taken from the real layouts, so these checks follow the fields as those
    // layouts declare them.
    EXPECT_EQ(FieldText::display(entryDate, u"31032011"), QStringLiteral("31/03/2011"));
    const FieldSpec& itemDate =
        layouts::ConciliacaoBancaria.fields[size_t(layouts::ConciliacaoBancaria.indexOf("DTLAN"))];
    EXPECT_EQ(FieldText::display(itemDate, u"15032011"), QStringLiteral("15/03/2011"));
    // cents reads a signed amount as a whole number of cents (-150,05 gives -15005), and gives no
    // value for a blank field.
    EXPECT_EQ(FieldText::cents(u"-000000000150,05"), -15005);
    EXPECT_FALSE(FieldText::cents(u"               ").has_value());
}

// A small LancamentoContabilItem file: two records as the writer builds them,
// one a character too long, and a last one without its line end.
class SmallDelivery : public ::testing::Test {
protected:
    // Each record starts from clear(), so no value carries over between records. lines keeps
    // rec.text() of each one, the text DeliveryFile::record must give back.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("123456032011LancamentoContabilItem.txt"));
        RecordBuilder rec(layouts::LancamentoContabilItem);
        QByteArray bytes;
        const char* values[][4] = {{"03010001", "31110199", "1", "1234.56"},
                                   {"03010001", "21210101", "2", "1234.56"},
                                   {"03020002", "11120201", "1", "50"}};
        for (const auto& v : values) {
            rec.clear();
            rec.set("NUMERO", v[0])
                .set("CONTA", v[1])
                .set("LADO", v[2])
                .set("VALOR", QString::fromLatin1(v[3]));
            lines << rec.text();
            bytes += rec.bytes();
        }
        // The second record gets one character too many at its end.
        const qsizetype second = 51 + 2;
        bytes.insert(second + 51, 'X');
        // Eight bytes with no line end follow; they are read as a fourth, short record.
        bytes += "03030003";
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QTemporaryDir dir;
    QString path;
    QStringList lines;
};

TEST_F(SmallDelivery, FileRecordsFieldsAndProblems) {
    DeliveryFile file;
    QString error;
    ASSERT_TRUE(file.open(path, &error)) << error.toStdString();
    // Three built records plus the trailing fragment make 4 records. The too-long second and the
    // short fourth are the 2 problems.
    ASSERT_EQ(file.recordCount(), 4);
    EXPECT_EQ(file.problemCount(), 2);
    EXPECT_EQ(file.record(0), lines[0]);
    EXPECT_TRUE(file.wellFormed(0));
    EXPECT_TRUE(file.problem(0).isEmpty());
    EXPECT_FALSE(file.wellFormed(1));
    EXPECT_EQ(file.recordWidth(1), 52);
    EXPECT_EQ(file.problem(1), QStringLiteral("registro com 52 caracteres; o leiaute pede 51"));
    EXPECT_EQ(file.problem(3),
              QStringLiteral("registro com 8 caracteres; o leiaute pede 51; sem fim de linha CR LF"));
    // Field boundaries: 6 + 8 + 14 + 1 + 16 + 6.
    const QString r = file.record(0);
    // The widths 6, 8, 14, 1, 16 and 6 add up to 51, so VALOR starts at 0-based offset 6 + 8 + 14
    // + 1 = 29.
    const QStringList expected{"000000", "03010001", "31110199000000", "1", "0000000001234,56", "000000"};
    for (int c = 0; c < expected.size(); ++c)
        EXPECT_EQ(file.field(r, c).toString(), expected[c]) << c;
    EXPECT_EQ(file.fieldStart(4), 29);
    // A short record gives empty fields past its end, not a crash.
    EXPECT_TRUE(file.field(file.record(3), 3).isEmpty());
}

TEST_F(SmallDelivery, ModelShowsMarksFiltersAndTotals) {
    DeliveryModel model;
    QString error;
    ASSERT_TRUE(model.open(path, &error));
    ASSERT_EQ(model.rowCount(), 4);
    ASSERT_EQ(model.columnCount(), 6);
    EXPECT_EQ(model.headerData(4, Qt::Horizontal).toString(), QStringLiteral("Valor"));
    // The tooltip counts from 1, so offsets 29 to 44 appear as positions 30 to 45.
    EXPECT_TRUE(model.headerData(4, Qt::Horizontal, Qt::ToolTipRole)
                    .toString()
                    .contains("Posição 30 a 45, largura 16"));
    EXPECT_EQ(model.data(model.index(0, 4)).toString(), QStringLiteral("1.234,56"));
    EXPECT_EQ(model.data(model.index(0, 4), DeliveryModel::RawRole).toString(),
              QStringLiteral("0000000001234,56"));
    EXPECT_EQ(model.data(model.index(0, 2)).toString(), QStringLiteral("31110199000000"));
    // The record of the wrong width is a row like the others, marked.
    EXPECT_EQ(model.headerData(1, Qt::Vertical).toString(), QStringLiteral("2 !"));
    EXPECT_EQ(model.headerData(0, Qt::Vertical).toString(), QStringLiteral("1"));
    EXPECT_TRUE(model.data(model.index(1, 0), Qt::BackgroundRole).isValid());
    EXPECT_FALSE(model.data(model.index(0, 0), Qt::BackgroundRole).isValid());
    EXPECT_TRUE(model.headerData(1, Qt::Vertical, Qt::ToolTipRole).toString().contains("52 caracteres"));

    // Raw mode shows the field as written, and switching it back restores the formatted text for
    // the checks that follow.
    model.setRawText(true);
    EXPECT_EQ(model.data(model.index(0, 4)).toString(), QStringLiteral("0000000001234,56"));
    model.setRawText(false);

    // Totals of the amount column over the rows shown.
    auto totals = model.totals();
    ASSERT_EQ(totals.size(), 1);
    EXPECT_EQ(totals[0].column, 4);
    // Only amount columns get totals, here VALOR alone. The sum covers every shown row, the
    // malformed one included, and the short fourth row has no amount: 123456 + 123456 + 5000
    // cents.
    EXPECT_EQ(totals[0].cents, 123456 + 123456 + 5000);

    // The filter looks at the shown text (50,00) and the written one.
    model.setFilter(QStringLiteral("50,00"));
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.recordAt(0), 2);
    model.setFilter(QStringLiteral("1.234"));
    EXPECT_EQ(model.rowCount(), 2);
    model.setFilter(QStringLiteral("21210101"));
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.recordAt(0), 1);
    // rowOfRecord gives -1 for a record the filter hides, and maps the one record still shown to
    // row 0.
    EXPECT_EQ(model.rowOfRecord(0), -1);
    EXPECT_EQ(model.rowOfRecord(1), 0);
    // 0301 matches only the two records numbered 03010001, and the totals follow the filter,
    // leaving out the 50,00 row.
    model.setFilter(QStringLiteral("0301"));
    EXPECT_EQ(model.rowCount(), 2);
    totals = model.totals();
    EXPECT_EQ(totals[0].cents, 123456 + 123456);
    model.setFilter(QString());
    EXPECT_EQ(model.rowCount(), 4);

    // A field can be found by its code or by its title; an unknown name gives -1.
    EXPECT_EQ(model.columnOfField(QStringLiteral("VALOR")), 4);
    EXPECT_EQ(model.columnOfField(QStringLiteral("Conta contábil")), 2);
    EXPECT_EQ(model.columnOfField(QStringLiteral("NADA")), -1);

    // tabSeparated takes row numbers. It writes the titles, then the shown text of each row given,
    // each line ending in a line end.
    EXPECT_EQ(model.tabSeparated({0, 2}),
              QStringLiteral("Início\tNº lançamento\tConta contábil\tDébito/Crédito\tValor\tFim\n"
                             "000000\t03010001\t31110199000000\t1\t1.234,56\t000000\n"
                             "000000\t03020002\t11120201000000\t1\t50,00\t000000\n"));
}

// Orcamento.txt is one record without line end; a written file with nothing
// to export is empty.
TEST(DeliveryFile, RecordWithoutLineEndAndEmptyFile) {
    QTemporaryDir dir;
    const QString budget = dir.filePath(QStringLiteral("123456032011Orcamento.txt"));
    RecordBuilder rec(layouts::Orcamento);
    rec.set("EXERCICIO", "2011");
    // The 48-character Orcamento record is read twice: once exactly as written, and once with CR
    // LF added.
    for (const QByteArray& bytes : {rec.bytes(), rec.bytes() + "\r\n"}) {
        QFile f(budget);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        DeliveryFile file;
        QString error;
        ASSERT_TRUE(file.open(budget, &error));
        ASSERT_EQ(file.recordCount(), 1);
        EXPECT_EQ(file.recordWidth(0), 48);
        // With CR LF the record is still 48 wide, but it is marked, because this layout has no
        // line end.
        EXPECT_EQ(file.wellFormed(0), bytes.size() == 48);
        if (bytes.size() > 48) {
            EXPECT_EQ(file.problem(0), QStringLiteral("com fim de linha, que este arquivo não tem"));
        }
    }
    const QString empty = dir.filePath(QStringLiteral("123456032011Decretos.txt"));
    QFile f(empty);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    DeliveryModel model;
    QString error;
    // An empty file opens with no rows, yet it keeps its layout's 6 columns and has no totals.
    ASSERT_TRUE(model.open(empty, &error));
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 6);
    EXPECT_EQ(model.totals().size(), 0);
}

TEST(DeliveryFileErrors, UnknownNameAndMissingFile) {
    DeliveryFile file;
    QString error;
    // A name no layout matches is refused, and a known name at a missing path fails when opened.
    // Either way the file stays closed, and a model that failed to open has no rows or columns.
    EXPECT_FALSE(file.open(QStringLiteral("/tmp/relatorio.txt"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("não é um dos arquivos do SAGRES")));
    EXPECT_FALSE(file.isOpen());
    EXPECT_FALSE(file.open(QStringLiteral("/nonexistent/123456032011Empenhos.txt"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("Não foi possível abrir")));
    EXPECT_FALSE(file.isOpen());
    DeliveryModel model;
    EXPECT_FALSE(model.open(QStringLiteral("/nonexistent/123456032011Empenhos.txt"), &error));
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 0);
}

} // namespace
