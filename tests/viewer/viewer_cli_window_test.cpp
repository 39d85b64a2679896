// sagrespi-cli show on two written files (text and CSV, exit codes), and the
// viewer window opened at a record and field.
#include "CliRun.h"
#include "sagres/RecordBuilder.h"
#include "sagres/layouts/Layouts.h"
#include "viewer/DeliveryModel.h"
#include "viewer/ui/DeliveryViewer.h"

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Runs the CLI's show command with a 60-second wait. The output and the errors are read
// separately, as r.output and r.errors.
CliRun show(const QStringList& args) {
    return runCli(QStringList{"show"} + args, {}, 60000, CliErrors::Apart);
}

// Writes two delivery files in a temporary folder that goes away with the fixture, each named as
// its layout expects. One is an Empenhos file of two records, the second a character short; the
// other is a one-record LancamentoContabilItem file.
class WrittenFiles : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        empenhos = dir.filePath(QStringLiteral("123456032011Empenhos.txt"));
        RecordBuilder e(layouts::Empenhos);
        // ANO takes a date; the CSV row later shows it as 2011.
        e.set("ANO", QDate(2011, 3, 5))
            .set("UNIDADE", "12")
            .set("NEMPG", "341")
            .set("DATAE", QDate(2011, 3, 5));
        // The history text holds a semicolon, so the CSV output has to quote it.
        e.set("VADEM", "1234567.8").set("HISTORICO", "AQUISICAO DE MATERIAL; ESCRITORIO").set("FONTE", "1");
        QByteArray bytes = e.bytes();
        // The builder keeps the first record's other values, so the second record differs only in
        // number and amount.
        e.set("NEMPG", "342").set("VADEM", "10");
        QByteArray second = e.bytes();
        // Removing one character makes the second record 638 characters against the layout's 639,
        // the width problem the show, CSV and viewer checks look for.
        second.remove(100, 1); // one character short
        write(empenhos, bytes + second);

        itens = dir.filePath(QStringLiteral("123456032011LancamentoContabilItem.txt"));
        RecordBuilder i(layouts::LancamentoContabilItem);
        i.set("NUMERO", "03010001").set("CONTA", "31110199").set("LADO", "1").set("VALOR", "1234.56");
        write(itens, i.bytes());
    }
    // ASSERT_TRUE in this void helper returns only from the helper; SetUp goes on after a failed
    // open.
    static void write(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QTemporaryDir dir;
    QString empenhos;
    QString itens;
};

// The amount 1234.56 is stored as 0000000001234,56 and shown as 1.234,56. The account 31110199 is
// padded with zeros to its 14-character width.
TEST_F(WrittenFiles, ShowPrintsTitledFieldsAndMarksWrongWidths) {
    CliRun r = show({itens});
    ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
    EXPECT_EQ(
        r.output,
        QStringLiteral("Arquivo: 123456032011LancamentoContabilItem.txt (leiaute LancamentoContabilItem.txt, "
                       "6 campos, registros de 51 caracteres)\n"
                       "Registros: 1; fora do leiaute: 0\n"
                       "\n"
                       "Registro 1\n"
                       "  Início          000000\n"
                       "  Nº lançamento   03010001\n"
                       "  Conta contábil  31110199000000\n"
                       "  Débito/Crédito  1\n"
                       "  Valor           1.234,56\n"
                       "  Fim             000000\n"));

    // The exit code stays 0 although one record is out of layout; the problem is reported in the
    // text instead.
    r = show({empenhos});
    ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
    EXPECT_TRUE(r.output.contains("Registros: 2; fora do leiaute: 1\n"));
    EXPECT_TRUE(r.output.contains("  Data empenho             05/03/2011\n"));
    EXPECT_TRUE(r.output.contains("  Valor empenho            1.234.567,80\n"));
    EXPECT_TRUE(r.output.contains(
        "Registro 2  *** FORA DO LEIAUTE: registro com 638 caracteres; o leiaute pede 639 ***"));
}

TEST_F(WrittenFiles, ShowAsCsvWithTitlesInTheFirstRow) {
    const CliRun r = show({empenhos, "--csv"});
    ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
    // The header plus one row per record gives 3 rows; SkipEmptyParts drops the piece after the
    // last line end.
    const QStringList rows = r.output.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(rows[0].startsWith("Registro;Início;Ano;Unidade;Função;"));
    EXPECT_TRUE(rows[0].endsWith(";Fim;Fora do leiaute"));
    // Fields appear as stored (UNIDADE 12 as 00012), except dates and amounts, which appear as
    // 05/03/2011 and 1234567,80, without thousands dots.
    EXPECT_TRUE(rows[1].startsWith("1;000000;2011;00012;"));
    EXPECT_TRUE(rows[1].contains(";0000341;"));
    EXPECT_TRUE(rows[1].contains(";05/03/2011;1234567,80;\"AQUISICAO DE MATERIAL; ESCRITORIO\";"));
    // The first record has no problem, so its last column is empty and the row ends with the
    // separator.
    EXPECT_TRUE(rows[1].endsWith(";000000;"));
    EXPECT_TRUE(rows[2].endsWith(";\"registro com 638 caracteres; o leiaute pede 639\""));
}

// Exit code 2 covers a name that matches no layout, no file at all and an unknown option. Exit
// code 1 covers a name that matches a layout but whose file does not exist.
TEST_F(WrittenFiles, ShowExitCodes) {
    EXPECT_EQ(show({dir.filePath("notas.txt")}).exitCode, 2);
    EXPECT_EQ(show({}).exitCode, 2);
    EXPECT_EQ(show({empenhos, "--xml"}).exitCode, 2);
    EXPECT_EQ(show({dir.filePath("999999032011Pagamentos.txt")}).exitCode, 1);
}

TEST_F(WrittenFiles, ViewerOpensAtTheRecordAndFieldNamed) {
    DeliveryViewer viewer;
    QString error;
    ASSERT_TRUE(viewer.open(empenhos, &error)) << error.toStdString();
    // goTo takes a 1-based record number, so record 2 is table row 1. The field can be named by
    // its code (VADEM) or by its title (Data empenho, below).
    viewer.goTo(2, QStringLiteral("VADEM"));
    const QModelIndex current = viewer.table()->currentIndex();
    EXPECT_EQ(current.row(), 1);
    EXPECT_EQ(viewer.model()->headerData(current.column(), Qt::Horizontal).toString(),
              QStringLiteral("Valor empenho"));
    auto* status = viewer.findChild<QStatusBar*>("status");
    ASSERT_TRUE(status);
    // VADEM covers positions 71 to 86 (1-based), so the raw line edit selects from offset 70. Its
    // 16 characters are the second record's amount 10 as written.
    EXPECT_TRUE(status->currentMessage().contains("Posição 71 a 86, largura 16"))
        << status->currentMessage().toStdString();
    EXPECT_TRUE(status->currentMessage().contains("638 caracteres"));
    auto* raw = viewer.findChild<QLineEdit*>("edRegistro");
    EXPECT_EQ(raw->selectionStart(), 70);
    EXPECT_EQ(raw->selectedText(), QStringLiteral("0000000000010,00"));

    // A filter that hides the record named is cleared to show it.
    auto* filter = viewer.findChild<QLineEdit*>("edFiltro");
    // The first record's number 0000341 filters the table down to one row, and goTo for record 2
    // must clear the filter to bring back both rows.
    filter->setText(QStringLiteral("0000341"));
    QTest::keyClick(filter, Qt::Key_Return);
    EXPECT_EQ(viewer.model()->rowCount(), 1);
    viewer.goTo(2, QStringLiteral("Data empenho"));
    EXPECT_EQ(viewer.model()->rowCount(), 2);
    EXPECT_EQ(viewer.table()->currentIndex().row(), 1);

    // Copying row 0 gives a line of field titles and then a line of shown values, tab-separated,
    // with the amount formatted and the history not quoted.
    viewer.table()->selectRow(0);
    viewer.copySelectedRows();
    const QStringList copied = QApplication::clipboard()->text().split(u'\n');
    ASSERT_GE(copied.size(), 2);
    EXPECT_TRUE(copied[0].startsWith("Início\tAno\tUnidade\t"));
    EXPECT_TRUE(copied[1].contains("\t1.234.567,80\tAQUISICAO DE MATERIAL; ESCRITORIO\t"));
}

} // namespace
