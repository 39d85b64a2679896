// The checks and files 6 and 7 inside a whole export run: what a stopped run
// leaves behind, and the files a passing run writes, byte for byte.
#include "ByteCompare.h"
#include "CliRun.h"
#include "PreflightDatabase.h"
#include "QtPrinters.h"
#include "ScriptedDialogs.h"
#include "TestFiles.h"
#include "export/ExportRun.h"
#include "export/preflight/ExportPreflight.h"
#include "export/preflight/SavingReportViewer.h"

#include <QDir>
#include <QFile>
#include <QTextStream>
#include <gtest/gtest.h>

namespace {

// Pads the value on the right with spaces to exactly width characters. Because the truncate flag
// is set, a longer value is cut, so text(5, "Caixa geral") gives "Caixa" and every field keeps its
// fixed width in the record.
QString text(int width, const QString& s) {
    return s.leftJustified(width, ' ', true);
}
// Works like text but pads with '0', as the code fields of the record expect. For example,
// zeros(14, "31110100") gives "31110100000000" and zeros(14, "311101123") gives "31110112300000".
QString zeros(int width, const QString& s) {
    return s.leftJustified(width, '0', true);
}

// One line of ElencoContas.txt from its fields.
QByteArray elenco(const QString& code, const QString& title, const QString& parent, const QString& nature,
                  const QString& functioning, const QString& booked, const QString& klass,
                  const QString& level) {
    // Builds the expected record as fixed-width fields in file order. The first eight characters
    // of the code appear once, the code's first digit sits just before the class, and the parent
    // appears both as 120-wide text and as a 14-wide zero-padded code. With the one-character
    // nature, booked and class and the two-character level that the tests pass, each line is 458
    // characters plus CRLF. toLatin1 gives one byte per character, which the byte comparison
    // relies on. For "311101123", code8 is "31110112".
    const QString code8 = code.left(8);
    return (QStringLiteral("000000") + "2011" + zeros(14, code) + text(80, title) + code8 +
            text(120, parent) + nature + text(200, functioning) + booked + code.left(1) + klass +
            zeros(14, parent) + level + "000000" + "\r\n")
        .toLatin1();
}

QByteArray cadastro(const char* conta, const char* banco, const char* agencia, const QString& recur,
                    const char* code, const char* type) {
    // Unlike elenco, the account, bank and branch are inserted as given, so callers pass them
    // already padded to twelve, three and six characters ("000000012345", "001", "003456"). Only
    // the description is space-padded to 60, and the account code is zero-padded to 14.
    return (QStringLiteral("000000") + conta + banco + agencia + text(60, recur) + zeros(14, code) + type +
            "000000" + "\r\n")
        .toLatin1();
}

// Fixture for whole export runs. fillBase loads the base year, and the saida folder is created
// before any run. Directory listings in the tests therefore see only what the runs themselves
// wrote.
class Run : public PreflightDatabase {
protected:
    void SetUp() override {
        PreflightDatabase::SetUp();
        fillBase();
        QDir().mkpath(out());
    }
    QString out() const { return folder() + QStringLiteral("saida/"); }
    // Builds the full path of an output file from the unit, the month and year, then the name. For
    // example, file("ElencoContas.txt") ends in "123456032011ElencoContas.txt". The unit must
    // match the one exportMonth sends, and the default month-year is March 2011.
    QString file(const QString& name, const char* monthYear = "032011") const {
        return out() + QStringLiteral("123456") + monthYear + name;
    }
    ::testing::AssertionResult fileHolds(const QString& name, const QByteArray& expected,
                                         const char* monthYear = "032011") const {
        // Reads the whole file back and compares it against expected byte by byte. The name only
        // labels the failure message.
        return sameBytes(expected, readAll(file(name, monthYear)), name);
    }

    // Runs one full export of the given month of 2011 for unit 123456 and entity 1. The error log
    // goes to LOG_ERROS.XML in the fixture folder, and preflight reports go to viewer. Afterwards
    // the method copies the run's log entries and the statuses of files 6 and 7 into errors and
    // statuses.
    ExportResult exportMonth(int month, bool consolidated = true) {
        ExportRun run(db, QStringLiteral("2011"));
        run.setLogPath(folder() + QStringLiteral("LOG_ERROS.XML"));
        // The viewer prints each report into printed and saves it under out(). That is how the
        // report PDF ends up in the output folder in the question tests.
        run.setPreflight(exportPreflight(&viewer));
        ExportRequest r;
        r.chooseMonth(month);
        r.outputFolder = out();
        r.unit = QStringLiteral("123456");
        r.entity = QStringLiteral("1");
        // A value of false limits the run to entity 1's own rows, as the second half of the March
        // test shows.
        r.consolidated = consolidated;
        const ExportResult result = run.run(r);
        // Both lists are cleared before refilling, so a second call in the same test replaces the
        // first run's entries instead of adding to them.
        errors.clear();
        for (const auto& e : run.errorLog().entries())
            errors << QString::number(e.seq) + "|" + e.tipo + "|" + e.id + "|" + e.erro;
        statuses.clear();
        // mid(12) drops the unit and month-year prefix, six characters each, so
        // "123456032011ElencoContas.txt" becomes "ElencoContas.txt". Only the rows of files 6 and
        // 7 are kept.
        for (const auto& row : run.statusList().rows())
            if (row.displayName.endsWith("ElencoContas.txt") ||
                row.displayName.endsWith("CadastroContas.txt"))
                statuses << row.displayName.mid(12) + "=" + row.status;
        return result;
    }

    // Members are built in declaration order. printed and printer must exist before viewer, which
    // takes printer, so these three declarations must stay in this order.
    QString printed;
    QTextStream printer{&printed};
    SavingReportViewer viewer{printer, out()};
    // Filled by exportMonth from the error log and read by the tests after each run.
    QStringList errors;
    QStringList statuses; // "ElencoContas.txt=1": final status of files 6 and 7
};

} // namespace

// Without March's statistics row, the statistics check stops the run before anything is written.
// The result is exactly one dialog with its message and an output folder with no files.
TEST_F(Run, StoppedByACheckWritesNothing) {
    sql("DELETE FROM VODAV_ESTATISTICA WHERE REFERENCIA = '03/2011'");
    const ExportResult r = exportMonth(3);
    EXPECT_EQ(r.end, ExportEnd::PreflightStopped);
    EXPECT_TRUE(dialogs.texts().value(0).startsWith("Algumas informações devem ser preenchidas no Cadastro"));
    EXPECT_EQ(dialogs.shown.size(), 1);
    // Not even a report PDF appears, because this check shows a message and no report.
    EXPECT_TRUE(QDir(out()).entryList(QDir::Files).isEmpty());
}

// A second CADCLI row makes a singleton sub-select in the carried-over check return more than one
// row. The checks alone show no dialog on a database error, so the one error dialog here comes
// from the run, and the result carries the database's own text.
TEST_F(Run, RefusedQueryEndsTheRunAsAFailure) {
    sql({"INSERT INTO CADCLI (MEXER) VALUES ('2012')",
         "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO) VALUES (2, 1, 'N', '321101')",
         "INSERT INTO DESPES (PKEMP, NEMPG, EMPRESA, FICHA, DATAE, VADEM) VALUES (30, 31, 1, 2, "
         "'05.01.2010', 5)"});
    const ExportResult r = exportMonth(3);
    EXPECT_EQ(r.end, ExportEnd::Failed);
    EXPECT_TRUE(r.failure.contains("multiple rows in singleton select")) << r.failure.toStdString();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.last().icon, MsgIcon::Error);
    EXPECT_TRUE(QDir(out()).entryList(QDir::Files).isEmpty());
}

// A commitment carried over from 2010 but dated in 2011 triggers the carried-over report. Its rows
// are printed through the fixture's printer and saved as a PDF before the question is asked.
TEST_F(Run, QuestionReportIsPrintedAndSavedAsPdf) {
    sql({"INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (2, 1, '0200101', 'N', '321101')",
         "INSERT INTO DESPES (PKEMP, NEMPG, EMPRESA, FICHA, DATAE, VADEM, ANO_RESTO) "
         "VALUES (30, 31, 1, 2, '05.01.2011', 1234.5, '2010')"});
    // Answers are consumed in dialog order: Ok closes the notice, then Yes answers the question to
    // stop.
    dialogs.answers.enqueue(BtnOk);
    dialogs.answers.enqueue(BtnYes); // stop, as the command line does by default
    EXPECT_EQ(exportMonth(3).end, ExportEnd::PreflightStopped);
    EXPECT_TRUE(printed.contains("RELAÇÃO DE RESTOS A PAGAR COM DATA DE EMPENHO IGUAL A DATA DO EXERCÍCIO"));
    EXPECT_TRUE(printed.contains("05/01/2011"));
    // The amount 1234.5 is written with a dot for thousands and a comma for decimals.
    EXPECT_TRUE(printed.contains("1.234,50"));
    ASSERT_EQ(viewer.savedFiles().size(), 1);
    // A PDF file begins with the "%PDF" header, so this confirms the saved report is a real PDF.
    EXPECT_TRUE(readAll(viewer.savedFiles().first()).startsWith("%PDF"));
    // Only the report: no SAGRES file was written.
    EXPECT_EQ(QDir(out()).entryList(QDir::Files), QStringList{"restos_data_exercicio.pdf"});
}

// Only rows inserted in March reach March's files, so the February account 311301 and bank account
// 0005 are absent from the expectations. Account 311201 of entity 1 and bank account 012345 appear
// although this test does not insert them, so they come from the fixture's base data.
TEST_F(Run, MarchWritesTheMonthsAccountsAndBankAccounts) {
    sql({
        // Chart: entity 123 and 99, a level-4 account, one account of February (not sent).
        "INSERT INTO CONPLA_VELD (EMPRESA, BALCO, TITCO, D_C, DT_INSERIR) VALUES (123, '311101', 'Caixa "
        "geral', 'D', '10.03.2011')",
        "INSERT INTO CONPLA_VELD (EMPRESA, BALCO, TITCO, D_C, DT_INSERIR) VALUES (99, '311101', 'Caixa da "
        "Camara', 'D', '11.03.2011')",
        "INSERT INTO CONPLA_VELD (EMPRESA, BALCO, TITCO, D_C, DT_INSERIR) VALUES (2, '211100', "
        "'Fornecedores', 'C', '12.03.2011')",
        "INSERT INTO CONPLA_VELD (EMPRESA, BALCO, TITCO, D_C, DT_INSERIR) VALUES (1, '311301', 'Aplicacoes', "
        "'D', '28.02.2011')",
        "INSERT INTO CONPLA_FUNCAO (BALCO, FUNCIONAMENTO) VALUES ('311201', 'Debitada pelos depositos.')",
        // Bank accounts: bank 000, no bank number and no type, a cash account, one of February.
        "INSERT INTO DESCON (CONTA, BANCO, AGENCIA, RECUR, BALCO, EMPRESA, CLASSPI, DT_INSERIR) "
        "VALUES ('0002', '000', '12', 'Conta zero', '311201', 1, '1', '06.03.2011')",
        "INSERT INTO DESCON (CONTA, BANCO, AGENCIA, RECUR, BALCO, EMPRESA, CLASSPI, DT_INSERIR) "
        "VALUES ('0003', NULL, '12', 'Sem banco', '311401', 2, NULL, '07.03.2011')",
        "INSERT INTO DESCON (CONTA, BANCO, AGENCIA, RECUR, BALCO, EMPRESA, CLASSPI, DT_INSERIR) "
        "VALUES ('0004', '104', '1', 'Caixa', '311101', 1, '1', '08.03.2011')",
        "INSERT INTO DESCON (CONTA, BANCO, AGENCIA, RECUR, BALCO, EMPRESA, CLASSPI, DT_INSERIR) "
        "VALUES ('0005', '001', '1', 'Antiga', '311201', 1, '1', '10.02.2011')",
    });
    // If the run does not finish, the texts of all dialogs shown are printed, naming what ended
    // it.
    const ExportResult r = exportMonth(3);
    ASSERT_EQ(r.end, ExportEnd::Finished) << dialogs.texts().join(" / ").toStdString();

    // Account 311101 comes without entity from two charts with different
    // titles: one line, the first in the file's order.
    const QByteArray expectedChart =
        elenco("21110000", "FORNECEDORES", "21100000", "1", "NADA DEFINIDO", "N", "7", "04") +
        elenco("21110002", "FORNECEDORES", "21100000", "1", "NADA DEFINIDO", "N", "7", "04") +
        elenco("31110100", "CAIXA DA CAMARA", "31110000", "0", "NADA DEFINIDO", "N", "1", "05") +
        elenco("31110199", "CAIXA DA CAMARA", "31110100", "0", "NADA DEFINIDO", "S", "1", "06") +
        elenco("311101123", "CAIXA GERAL", "31110100", "0", "NADA DEFINIDO", "S", "1", "06") +
        elenco("31120100", "BANCOS CONTA MOVIMENTO", "31120000", "0", "DEBITADA PELOS DEPOSITOS.", "N", "1",
               "05") +
        elenco("31120101", "BANCOS CONTA MOVIMENTO", "31120100", "0", "DEBITADA PELOS DEPOSITOS.", "S", "1",
               "06") +
        elenco("31110199000000", "CAIXA SAGRES", "31110100", "0", "CAIXA SAGRES", "S", "1", "06");
    // For 311101, the line without entity is "31110100" at level 05 with booked N. The entity
    // lines add the entity number ("31110199", "311101123") at level 06 with booked S. Titles are
    // upper-cased, nature D becomes "0" and C becomes "1", and an account without a CONPLA_FUNCAO
    // text gets "NADA DEFINIDO". The line "31110199000000" closes every chart these tests expect.
    EXPECT_TRUE(fileHolds("ElencoContas.txt", expectedChart));

    // Accounts are zero-padded to twelve digits and branches to six, and a NULL bank is written as
    // "000". The account code is the chart account plus a two-digit entity, so 311401 of entity 2
    // becomes "31140102". Account 0004, booked to cash account 311101, is not sent.
    const QByteArray expectedBanks =
        cadastro("000000012345", "001", "003456", "BB MOVIMENTO", "31120101", "1") +
        cadastro("000000000002", "000", "000012", "CONTA ZERO", "31120101", "1") +
        cadastro("000000000003", "000", "000012", "SEM BANCO", "31140102", "2");
    EXPECT_TRUE(fileHolds("CadastroContas.txt", expectedBanks));

    // Both problem accounts are still written in the file above. The log only records them, under
    // file number 7.
    EXPECT_EQ(errors, QStringList({"7|CADASTRO DE CONTA BANCARIA|0002|NUMERO DO BANCO INVALIDO",
                                   "7|CADASTRO DE CONTA BANCARIA|0003|CLASSIF. PI NÃO INFORMADA"}));

    // Limited to entity 1: only its own rows (and their copies without entity).
    exportMonth(3, false);
    EXPECT_TRUE(fileHolds("ElencoContas.txt", elenco("31120100", "BANCOS CONTA MOVIMENTO", "31120000", "0",
                                                     "DEBITADA PELOS DEPOSITOS.", "N", "1", "05") +
                                                  elenco("31120101", "BANCOS CONTA MOVIMENTO", "31120100",
                                                         "0", "DEBITADA PELOS DEPOSITOS.", "S", "1", "06") +
                                                  elenco("31110199000000", "CAIXA SAGRES", "31110100", "0",
                                                         "CAIXA SAGRES", "S", "1", "06")));
    EXPECT_TRUE(fileHolds("CadastroContas.txt",
                          cadastro("000000012345", "001", "003456", "BB MOVIMENTO", "31120101", "1") +
                              cadastro("000000000002", "000", "000012", "CONTA ZERO", "31120101", "1")));
}

// Validation errors are logged but remove no lines. Both lines of 311201 appear with the bad
// title, and 511101 appears despite its nature error.
TEST_F(Run, ChartValidationsAreLoggedOncePerAccountAndTheLinesWritten) {
    // A four-letter title without nature: the account of entity 1 and its copy
    // without entity fail both checks, and the log keeps only the first
    // problem of each account. A class-5 code has no balance nature either.
    sql({"UPDATE CONPLA_VELD SET TITCO = 'Caxa', D_C = NULL",
         "INSERT INTO CONPLA_VELD (EMPRESA, BALCO, TITCO, D_C, DT_INSERIR) VALUES (1, '511101', 'Controle "
         "de contratos', 'D', '15.03.2011')"});
    ASSERT_EQ(exportMonth(3).end, ExportEnd::Finished) << dialogs.texts().join(" / ").toStdString();
    // Errors name the six-digit account rather than the entity-coded line, so the two failing
    // lines of 311201 give one entry. That entry is the title problem, so the title is checked
    // before the nature.
    EXPECT_EQ(errors, QStringList({"6|ELENCO CONTA CONTABIL|311201|TITULO DA CONTA CONTABIL INVALIDO",
                                   "6|ELENCO CONTA CONTABIL|511101|NATUREZA DO SALDO INVALIDO"}));
    // After its validation errors, file 6 ends with status "0", while file 7, which logged nothing
    // here, has "1".
    EXPECT_EQ(statuses, QStringList({"ElencoContas.txt=0", "CadastroContas.txt=1"}));
    // The NULL nature is written as "2" in both lines of 311201.
    EXPECT_TRUE(fileHolds(
        "ElencoContas.txt",
        elenco("31120100", "CAXA", "31120000", "2", "NADA DEFINIDO", "N", "1", "05") +
            elenco("31120101", "CAXA", "31120100", "2", "NADA DEFINIDO", "S", "1", "06") +
            elenco("51110100", "CONTROLE DE CONTRATOS", "51110000", "0", "NADA DEFINIDO", "N", "7", "05") +
            elenco("51110101", "CONTROLE DE CONTRATOS", "51110100", "0", "NADA DEFINIDO", "S", "7", "06") +
            elenco("31110199000000", "CAIXA SAGRES", "31110100", "0", "CAIXA SAGRES", "S", "1", "06")));
}

// With every chart and bank row dated 1 January, March has nothing new to send.
TEST_F(Run, MonthWithoutNewAccountsLeavesBothFilesEmpty) {
    sql({"UPDATE CONPLA_VELD SET DT_INSERIR = '01.01.2011'", "UPDATE DESCON SET DT_INSERIR = '01.01.2011'"});
    ASSERT_EQ(exportMonth(3).end, ExportEnd::Finished);
    // fileHolds with an empty expectation cannot tell a missing file from an empty one, so the
    // file's existence is checked first.
    EXPECT_TRUE(QFile::exists(file("ElencoContas.txt")));
    EXPECT_TRUE(fileHolds("ElencoContas.txt", QByteArray()));
    EXPECT_TRUE(fileHolds("CadastroContas.txt", QByteArray()));
}

// Two runs, February first and then January. The diary is moved to 28 February and February's
// statistics are added, so both months get past those checks. The carried-over commitment asks its
// question in both runs, and No lets each run go on.
TEST_F(Run, JanuaryAnsweredPastTheQuestionsStampsAndSendsTheWholeChart) {
    sql({"INSERT INTO VODAV_ESTATISTICA (REFERENCIA, CAMPO_01) VALUES ('02/2011', 1)",
         "UPDATE CONDIA SET DATAE = '28.02.2011'",
         "INSERT INTO CONPLA (BALCO, TITCO, D_C) VALUES ('311200', 'Bancos conta movimento', 'D')",
         "INSERT INTO CONPLA (BALCO, TITCO, D_C) VALUES ('311201', 'Analitica do plano comum', 'D')",
         // A carried-over commitment dated in the year: the report and its question.
         "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (2, 1, '0200101', 'N', '321101')",
         "INSERT INTO DESPES (PKEMP, NEMPG, EMPRESA, FICHA, DATAE, VADEM, ANO_RESTO) "
         "VALUES (30, 31, 1, 2, '05.01.2011', 10, '2010')"});
    // February before January: nothing is stamped.
    dialogs.answers << BtnOk << BtnNo;
    ASSERT_EQ(exportMonth(2).end, ExportEnd::Finished);
    // No row was stamped 01.01.2011 by the February run.
    EXPECT_EQ(value("SELECT COUNT(*) FROM DESDIS WHERE DT_INSERIR = '01.01.2011'").toInt(), 0);

    // Cleared so that texts().value(1), the second dialog, belongs to January's run.
    dialogs.shown.clear();
    dialogs.answers << BtnOk << BtnNo;
    ASSERT_EQ(exportMonth(1).end, ExportEnd::Finished) << dialogs.texts().join(" / ").toStdString();
    EXPECT_EQ(dialogs.texts().value(1),
              "Foi Encontrado Problemas nos Restos à Pagar!, Deseja Interromper a Exportação?");
    // Every row without a date or dated before February is stamped; rows
    // inserted in March keep their date for March's files.
    for (const char* table : {"DESDIS", "DESCON", "CONPLA_VELD"}) {
        // After January, a row may be dated before February only if it was stamped 01.01.2011, and
        // no row is left without a date.
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE DT_INSERIR IS NULL OR "
                                       "(DT_INSERIR < '01.02.2011' AND DT_INSERIR <> '01.01.2011')")
                            .arg(QLatin1String(table)))
                      .toInt(),
                  0)
            << table;
        // Exactly one row per table is dated in March or later, and January leaves that date in
        // place.
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE DT_INSERIR >= '01.03.2011'")
                            .arg(QLatin1String(table)))
                      .toInt(),
                  1)
            << table;
    }

    // The whole chart with the common chart's synthetic accounts; bank
    // accounts whatever their insertion date.
    EXPECT_TRUE(fileHolds(
        "ElencoContas.txt",
        elenco("31120000", "BANCOS CONTA MOVIMENTO", "31100000", "0", "NADA DEFINIDO", "N", "1", "04") +
            elenco("31120100", "BANCOS CONTA MOVIMENTO", "31120000", "0", "NADA DEFINIDO", "N", "1", "05") +
            elenco("31120101", "BANCOS CONTA MOVIMENTO", "31120100", "0", "NADA DEFINIDO", "S", "1", "06") +
            elenco("31110199000000", "CAIXA SAGRES", "31110100", "0", "CAIXA SAGRES", "S", "1", "06"),
        "012011"));
    // Both file names carry "012011", January's month and year.
    EXPECT_TRUE(fileHolds("CadastroContas.txt",
                          cadastro("000000012345", "001", "003456", "BB MOVIMENTO", "31120101", "1"),
                          "012011"));
}

// Runs the export as a separate command-line process, first without options and then with
// --continue.
TEST_F(Run, CommandLineStopsOnAQuestionUnlessToldToContinue) {
    sql({"INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (2, 1, '0200101', 'N', '321101')",
         "INSERT INTO DESPES (PKEMP, NEMPG, EMPRESA, FICHA, DATAE, VADEM, ANO_RESTO) "
         "VALUES (30, 31, 1, 2, '05.01.2011', 1234.5, '2010')"});
    // The fixture's connection stays closed for the whole of the command-line runs and is reopened
    // at the end of the test.
    close();
    // Builds March's arguments for unit 123456 and entity 1 and appends the extra options. It
    // returns the exit code and the printed output as a pair, which the structured bindings below
    // unpack.
    auto exportMarch = [&](const QStringList& extra) {
        const CliRun r = runCli(
            QStringList{"export", "--month", "3", "--entity", "1", "--unit", "123456", "--out", out()} +
                extra,
            {}, 120000);
        return std::make_pair(r.exitCode, r.output);
    };

    // By default a question stops the run: the list printed and kept as PDF, no file written.
    auto [code, output] = exportMarch({});
    // Exit code 4 marks the stop. With no dialogs to show them, the report title and the question
    // appear in the output text.
    EXPECT_EQ(code, 4) << output.toStdString();
    EXPECT_TRUE(output.contains("RELAÇÃO DE RESTOS A PAGAR COM DATA DE EMPENHO IGUAL A DATA DO EXERCÍCIO"));
    EXPECT_TRUE(
        output.contains("Foi Encontrado Problemas nos Restos à Pagar!, Deseja Interromper a Exportação?"));
    EXPECT_EQ(QDir(out()).entryList(QDir::Files), QStringList{"restos_data_exercicio.pdf"});

    // --continue goes on past the question. Exit codes 0 and 3 are both accepted, and the run
    // writes its files, DadosEstatisticos.txt among them.
    std::tie(code, output) = exportMarch({"--continue"});
    EXPECT_TRUE(code == 0 || code == 3) << output.toStdString();
    EXPECT_TRUE(QFile::exists(file("ElencoContas.txt")));
    EXPECT_TRUE(QFile::exists(file("DadosEstatisticos.txt")));
    reopen();
}
