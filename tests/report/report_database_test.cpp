// Reports over the accounting database: the query cursor, and the sample
// command of sagrespi-cli over an installation.
#include "CliRun.h"
#include "TestDatabase.h"
#include "TestTools.h"
#include "report/ReportEngine.h"
#include "report/ReportFormat.h"
#include "shell/Tdm.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Runs SQL on Tdm's shared connection. An ASSERT inside a void helper only returns from the
// helper; the test is marked failed but goes on.
void exec(const QString& sql) {
    QSqlQuery q(Tdm::instance().connection());
    ASSERT_TRUE(q.exec(sql)) << sql.toStdString();
}
} // namespace

// Builds one row from literals on RDB$DATABASE, so no table is needed. The CHAR(6) value comes
// back as "AB" without its padding, and the lowercase name "codigo" still finds the CODIGO column.
TEST(ReportDatabase, QueryCursorGivesTextAsPrintedAndReportsQueryErrors) {
    ASSERT_TRUE(Tdm::instance().openDatabase(createTestDatabase("cursor")));
    {
        QSqlQuery q(Tdm::instance().connection());
        q.prepare(
            "SELECT CAST('AB' AS CHAR(6)) AS CODIGO, CAST('Solução longa' AS BLOB SUB_TYPE TEXT) AS SOLUCAO, "
            "CAST(1234.5 AS NUMERIC(15,2)) AS VALOR, CAST(NULL AS DATE) AS DATA FROM RDB$DATABASE");
        QueryCursor cursor(std::move(q));
        ASSERT_TRUE(cursor.first()) << cursor.errorText().toStdString();
        EXPECT_EQ(cursor.value("codigo"), QVariant("AB"));
        EXPECT_EQ(cursor.value("SOLUCAO"), QVariant("Solução longa"));
        EXPECT_DOUBLE_EQ(cursor.value("VALOR").toDouble(), 1234.5);
        EXPECT_TRUE(cursor.value("DATA").isNull());
        // After the only row, next fails and the cursor is at its end with no error. first then
        // fails too, because the cursor does not go back.
        EXPECT_FALSE(cursor.next());
        EXPECT_TRUE(cursor.atEnd());
        EXPECT_TRUE(cursor.errorText().isEmpty());
        EXPECT_FALSE(cursor.first()) << "forward only";
    }
    {
        // The table does not exist, so preparing fails. Layout must report the database message,
        // which names the table, instead of an empty report.
        QSqlQuery q(Tdm::instance().connection());
        q.prepare("SELECT NEMPG FROM DESPES_INEXISTENTE");
        QueryCursor cursor(std::move(q));
        ReportDefinition def;
        def.addBand(BandKind::Detail, 5).add(ReportElement::field(0, 0, 20, 5, "NEMPG"));
        const ReportDocument doc = ReportEngine::layout(def, cursor);
        EXPECT_FALSE(doc.ok());
        EXPECT_TRUE(doc.error.contains("DESPES_INEXISTENTE")) << doc.error.toStdString();
    }
    // Closes the connection so later tests open their own database.
    Tdm::instance().disconnect();
}

// Unit 0201 sits under two TABUNIDADE rows. Its totals must still be 1000.10 + 234.40 = 1234.50,
// unit 0301 keeps only 99.99 because the -50 line is left out, and the grand total is 1334.49.
TEST(ReportDatabase, SampleCommandPrintsCommitmentsOfTheInstallationByUnit) {
    const QString cli = cliProgram();
    REQUIRE_TOOL("pdftotext", "poppler-utils");
    TestInstallation inst;
    ASSERT_TRUE(Tdm::instance().openDatabase(inst.databasePath()));
    exec("INSERT INTO CADCLI (MEXER, CLNT1) VALUES ('2011', 'PREFEITURA MUNICIPAL DE TESTE')");
    // Unit 0201 exists under two entities: its commitments must not double.
    exec("INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES ('02', '01', '01', '0201', "
         "'Gabinete')");
    exec("INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES ('02', '01', '02', '0201', "
         "'Gabinete')");
    exec("INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES ('03', '01', '01', '0301', "
         "'Saúde')");
    exec("INSERT INTO DESDIS (FICHA, CODLO) VALUES (1, '0201')");
    exec("INSERT INTO DESDIS (FICHA, CODLO) VALUES (2, '0301')");
    exec("INSERT INTO DESFOR (CODIF, NOME) VALUES (7, 'Papelaria Central')");
    exec("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM) VALUES (1, 10, 1, 7, '06.03.2011', "
         "1000.10)");
    exec("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM) VALUES (2, 11, 1, 7, '07.03.2011', "
         "234.40)");
    exec("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM) VALUES (3, 12, 2, 7, '08.03.2011', "
         "99.99)");
    exec("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM) VALUES (4, 13, 2, 7, '09.03.2011', "
         "-50)");
    // The CLI process opens the same installation database, so this process must let go of it
    // first.
    Tdm::instance().disconnect(); // one process at a time on an embedded database

    QTemporaryDir dir;
    const QString pdf = dir.filePath("amostra.pdf");
    QProcess run;
    // Runs the report-sample command of the CLI, writing the PDF into the temporary directory; the
    // process gets up to 120 s.
    run.start(cli, {"report-sample", "--out", pdf});
    ASSERT_TRUE(run.waitForFinished(120000));
    ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    // The command's standard output must mention the database it read.
    EXPECT_TRUE(run.readAllStandardOutput().contains("banco de dados"));

    // pdfText extracts the PDF's text. The amounts appear in Brazilian format, with a dot for
    // thousands and a comma for decimals.
    const QString all = pdfText(pdf);
    EXPECT_TRUE(all.contains("PREFEITURA MUNICIPAL DE TESTE"));
    EXPECT_TRUE(all.contains("Unidade: 0201 - Gabinete"));
    EXPECT_TRUE(all.contains("Unidade: 0301 - Saúde"));
    EXPECT_TRUE(all.contains("06/03/2011"));
    EXPECT_EQ(all.count("Papelaria Central"), 3) << "the cancellation (negative) is left out";
    EXPECT_TRUE(all.contains(QRegularExpression("TOTAL DA UNIDADE\\s+1\\.234,50")));
    EXPECT_TRUE(all.contains(QRegularExpression("TOTAL DA UNIDADE\\s+99,99")));
    EXPECT_TRUE(all.contains(QRegularExpression("TOTAL GERAL\\s+1\\.334,49")));
}
