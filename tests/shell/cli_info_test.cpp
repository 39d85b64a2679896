#include "CliRun.h"
#include "QtPrinters.h"
#include "TestDatabase.h"
#include "shell/Tdm.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// Runs "sagrespi-cli info" on the installation of VELD_PROGRAM_DIR. The test
// process must not hold the database open: embedded access is one process.
CliRun runInfo() {
    return runCli({"info"}, {}, 60000, CliErrors::Apart);
}

} // namespace

TEST(CliInfo, PrintsTheYearAndTheMunicipalityOrTheMissingDatabaseMessage) {
    TestInstallation inst("2012");
    ASSERT_TRUE(Tdm::instance().openDatabase(inst.databasePath()));
    ASSERT_TRUE(QSqlQuery(Tdm::instance().connection())
                    .exec(u"INSERT INTO CADCLI (MEXER, CLNT1) VALUES ('2012', 'Água Branca')"_qs));
    Tdm::instance().disconnect();

    CliRun r = runInfo();
    EXPECT_EQ(r.exitCode, 0) << r.errors.toStdString();
    const QString installation = u"Instalação: "_qs + inst.folder() + u" (VELD_PROGRAM_DIR)\n"_qs;
    EXPECT_EQ(r.output, u"Exercício: 2012\nMunicípio: Água Branca\n"_qs + installation);

    QFile::remove(inst.databasePath());
    QFile junk(inst.databasePath());
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a database");
    junk.close();
    r = runInfo();
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.output.isEmpty());
    // The database is there: the first line says what is wrong with it.
    EXPECT_TRUE(r.errors.contains(
        u"não é um banco de dados do Firebird ou está danificado. O Sistema será finalizado."_qs))
        << r.errors.toStdString();
    EXPECT_FALSE(r.errors.contains(u"não encontrada"_qs)) << r.errors.toStdString();
    // Where Veld.ini was read is the first thing to look at.
    EXPECT_TRUE(r.errors.endsWith(installation)) << r.errors.toStdString();
}
