// The demo installation through the checks and files 6 and 7: March passes
// every check; without its statistics the run stops before writing (engine
// and command line); January answered past its questions stamps the
// insertion dates.
#include "ByteCompare.h"
#include "CliRun.h"
#include "DemoCopy.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestFiles.h"
#include "export/ExportRun.h"
#include "export/preflight/ExportPreflight.h"
#include "shell/FirebirdConnection.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString connection = QStringLiteral("preflight_demo");
const QString statisticsMessage = QStringLiteral(
    "Algumas informações devem ser preenchidas no Cadastro de Estatísticas, Corrija antes de Continuar!");

// `sagrespi-cli export args...` on the installation in `installation`.
CliRun runExport(const QString& installation, const QStringList& args) {
    return runCli(QStringList{"export"} + args, installation, 300000);
}

ExportResult runEngine(QSqlDatabase db, const QString& installation, int month) {
    ExportRun run(db, QStringLiteral("2011"));
    run.setLogPath(installation + QStringLiteral("/LOG_ERROS.XML"));
    run.setPreflight(exportPreflight(nullptr));
    ExportRequest r;
    r.chooseMonth(month);
    r.outputFolder = installation + QStringLiteral("/SAGRES/");
    r.unit = QStringLiteral("207001");
    r.entity = QStringLiteral("1");
    return run.run(r);
}

} // namespace

TEST(DemoRun, MarchPassesTheChecksAndStopsWithoutItsStatistics) {
    QTemporaryDir root(testRoot() + QStringLiteral("/preflight-demo-XXXXXX"));
    ASSERT_TRUE(root.isValid());
    const QString dir = root.filePath(QStringLiteral("demo"));
    QString error;
    ASSERT_TRUE(copyDemoInstallation(dir, &error)) << error.toStdString();
    const QString out = dir + QStringLiteral("/SAGRES/");

    ScriptedDialogs dialogs;
    ScopedDialogs scope(dialogs);
    ASSERT_TRUE(openFirebird(connection, {demoDatabasePath(dir), {}}, &error)) << error.toStdString();
    {
        QSqlDatabase db = QSqlDatabase::database(connection);
        // March: no check speaks, files 6 and 7 hold the month's accounts.
        const ExportResult march = runEngine(db, dir, 3);
        ASSERT_EQ(march.end, ExportEnd::Finished) << dialogs.texts().join(" / ").toStdString();
        EXPECT_EQ(dialogs.shown.size(), 1)
            << dialogs.texts().join(" / ").toStdString(); // the end-of-run message
        const QByteArray chart = readAll(out + QStringLiteral("207001032011ElencoContas.txt"));
        EXPECT_GT(chart.count("\r\n"), 1);
        EXPECT_EQ(chart.size() % 460, 0);
        EXPECT_TRUE(chart.endsWith("31110199000000CAIXA SAGRES" + QByteArray(68, ' ') + "31110199" +
                                   "31110100" + QByteArray(112, ' ') + "0CAIXA SAGRES" +
                                   QByteArray(188, ' ') + "S31" + "31110100000000" + "06000000\r\n"));
        const QByteArray banks = readAll(out + QStringLiteral("207001032011CadastroContas.txt"));
        EXPECT_GT(banks.size(), 0);
        EXPECT_EQ(banks.size() % 110, 0);

        // Without the March statistics the run stops and writes nothing.
        QSqlQuery(db).exec(QStringLiteral("DELETE FROM VODAV_ESTATISTICA WHERE REFERENCIA = '03/2011'"));
        QDir(out).removeRecursively();
        QDir().mkpath(out);
        dialogs.shown.clear();
        EXPECT_EQ(runEngine(db, dir, 3).end, ExportEnd::PreflightStopped);
        ASSERT_EQ(dialogs.shown.size(), 1);
        EXPECT_TRUE(dialogs.last().text.startsWith(statisticsMessage));
        EXPECT_TRUE(QDir(out).isEmpty());
    }
    closeFirebird(connection);

    // The command line says the same and exits with "stopped by a check".
    CliRun r = runExport(dir, {"--month", "3", "--entity", "1"});
    EXPECT_EQ(r.exitCode, 4) << r.output.toStdString();
    EXPECT_TRUE(r.output.contains(statisticsMessage)) << r.output.toStdString();
    EXPECT_TRUE(QDir(out).isEmpty());

    // January, answered past its questions: every allocation, bank account and
    // ledger account counts as inserted on 1 January, but those inserted in a
    // later month (the demo has allocations of March) keep their date.
    r = runExport(dir, {"--month", "1", "--entity", "1", "--continue"});
    EXPECT_TRUE(r.exitCode == 0 || r.exitCode == 3) << r.exitCode << r.output.toStdString();
    ASSERT_TRUE(openFirebird(connection, {demoDatabasePath(dir), {}}, &error)) << error.toStdString();
    {
        QSqlQuery q(QSqlDatabase::database(connection));
        for (const char* table : {"DESDIS", "DESCON", "CONPLA_VELD"}) {
            ASSERT_TRUE(
                q.exec(QStringLiteral("SELECT COUNT(*), SUM(CASE WHEN DT_INSERIR = '01.01.2011' THEN 1 "
                                      "ELSE 0 END), SUM(CASE WHEN DT_INSERIR >= '01.02.2011' THEN 1 "
                                      "ELSE 0 END) FROM %1")
                           .arg(QLatin1String(table))) &&
                q.next());
            EXPECT_GT(q.value(0).toLongLong(), 0) << table;
            EXPECT_EQ(q.value(1).toLongLong() + q.value(2).toLongLong(), q.value(0).toLongLong()) << table;
            if (QLatin1String(table) == QLatin1String("DESDIS")) {
                EXPECT_GT(q.value(2).toLongLong(), 0);
            }
        }
    }
    closeFirebird(connection);
    EXPECT_GT(readAll(out + QStringLiteral("207001012011ElencoContas.txt")).size(), 0);
}

// A January sent again (late or corrected) after later months: the later
// months' files, exported again, are what they were.
TEST(DemoRun, AJanuarySentAgainLeavesTheLaterMonthsAsTheyWere) {
    QTemporaryDir root(testRoot() + QStringLiteral("/preflight-demo-XXXXXX"));
    ASSERT_TRUE(root.isValid());
    const QString dir = root.filePath(QStringLiteral("demo"));
    DemoResult demo;
    QString error;
    ASSERT_TRUE(createDemoInstallation({dir, 1, false}, &demo, &error)) << error.toStdString();
    auto exportInto = [&](const char* month, const QString& folder) {
        ASSERT_TRUE(QDir().mkpath(folder));
        const CliRun r =
            runExport(dir, {"--month", month, "--entity", "1", "--out", folder + u'/', "--continue"});
        ASSERT_TRUE(r.exitCode == 0 || r.exitCode == 3) << month << " " << r.output.toStdString();
    };
    exportInto("3", root.filePath("before/03"));
    exportInto("4", root.filePath("before/04"));
    exportInto("1", root.filePath("january"));
    exportInto("3", root.filePath("after/03"));
    exportInto("4", root.filePath("after/04"));
    for (const char* month : {"03", "04"}) {
        const QString before = root.filePath(u"before/"_qs + QLatin1String(month));
        const QString after = root.filePath(u"after/"_qs + QLatin1String(month));
        const QStringList files = QDir(before).entryList({u"*.txt"_qs}, QDir::Files, QDir::Name);
        ASSERT_EQ(files.size(), 41) << month;
        EXPECT_EQ(QDir(after).entryList({u"*.txt"_qs}, QDir::Files, QDir::Name), files);
        for (const QString& f : files)
            EXPECT_TRUE(sameFile(before + u'/' + f, after + u'/' + f)) << f.toStdString();
    }
}
