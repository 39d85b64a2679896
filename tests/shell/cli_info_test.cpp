#include "CliRun.h"
#include "QtPrinters.h"
#include "TestDatabase.h"
#include "shell/Tdm.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

struct CliResult {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs "sagrespi-cli info" on the installation of VELD_PROGRAM_DIR. The test
// process must not hold the database open: embedded access is one process.
CliResult runInfo() {
    QProcess p;
    p.start(cliProgram(), {"info"});
    CliResult r;
    if (!p.waitForFinished(60000))
        return r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

} // namespace

TEST(CliInfo, PrintsTheYearAndTheMunicipalityOrTheMissingDatabaseMessage) {
    TestInstallation inst("2012");
    ASSERT_TRUE(Tdm::instance().openDatabase(inst.databasePath()));
    ASSERT_TRUE(QSqlQuery(Tdm::instance().connection())
                    .exec(u"INSERT INTO CADCLI (MEXER, CLNT1) VALUES ('2012', 'Água Branca')"_qs));
    Tdm::instance().disconnect();

    CliResult r = runInfo();
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, u"Exercício: 2012\nMunicípio: Água Branca\n"_qs);

    QFile::remove(inst.databasePath());
    QFile junk(inst.databasePath());
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a database");
    junk.close();
    r = runInfo();
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_TRUE(r.err.contains(u"Base de Dados do sistema não encontrada !!! O Sistema será finalizado."_qs))
        << r.err.toStdString();
}
