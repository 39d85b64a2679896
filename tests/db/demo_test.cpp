// The demo installation: folders, configuration, code lists and a database
// that opens and holds the municipality of fiscal year 2011.
#include "TestDatabase.h"
#include "TestFiles.h"
#include "demo/DemoInstallation.h"
#include "shell/FirebirdConnection.h"
#include "shell/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(DemoInstallationTest, CreatesAnInstallationThatOpensAndRefusesToOverwriteIt) {
    // QTemporaryDir replaces the trailing XXXXXX with a unique name under the test root and
    // removes the folder when root goes out of scope.
    QTemporaryDir root(testRoot() + QStringLiteral("/demo-XXXXXX"));
    ASSERT_TRUE(root.isValid());
    // The installation goes into a subfolder that does not exist yet. The second test shows that a
    // folder already holding files is refused.
    const QString dir = root.filePath(QStringLiteral("demo"));

    DemoResult result;
    QString error;
    ASSERT_TRUE(createDemoInstallation({dir, 1, false}, &result, &error)) << error.toStdString();

    // Configuration written as the suite's Windows tools write it.
    QFile veldFile(dir + QStringLiteral("/Veld.ini"));
    ASSERT_TRUE(veldFile.open(QIODevice::ReadOnly));
    const QByteArray veld = veldFile.readAll();
    // Checked on the raw bytes, because IniFile::read would hide whether the lines end in CR LF.
    EXPECT_TRUE(veld.contains("[VELD]\r\nAno=2011\r\n")) << veld.toStdString();
    // The database folder is stored as an absolute path ending in a slash.
    EXPECT_EQ(IniFile::read(dir + QStringLiteral("/Veld.ini"), QStringLiteral("VELD"),
                            QStringLiteral("Caminho_Base_Dados")),
              QDir(dir).absolutePath() + QLatin1Char('/'));
    const QString param = dir + QStringLiteral("/ARQ2011/TCEPIPARAM.ini");
    // The parameter file lives in the year's folder ARQ2011 and names the unit and an output
    // folder. That folder, also absolute with a trailing slash, must already exist.
    EXPECT_EQ(IniFile::read(param, QStringLiteral("PCEPI"), QStringLiteral("UNIDADE")),
              QStringLiteral("207001"));
    EXPECT_EQ(IniFile::read(param, QStringLiteral("PCEPI"), QStringLiteral("CAMINHO")),
              QDir(dir).absolutePath() + QStringLiteral("/SAGRES/"));
    EXPECT_TRUE(QDir(dir + QStringLiteral("/SAGRES")).exists());
    // Each code list is a data packet whose CODIGO is a 256-wide string, with at least one row.
    for (const char* list : {"VODAV_RECEITAORC_2010.XML", "VODAV_RECEITAEXT_2010.XML",
                             "VODAV_DESPESAEXT_2010.XML", "VODAV_FONTE_RECURSO_2010.XML"}) {
        QFile f(dir + QStringLiteral("/TABDEF/") + QLatin1String(list));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << list;
        const QByteArray xml = f.readAll();
        EXPECT_TRUE(xml.contains("<DATAPACKET Version=\"2.0\">")) << list;
        EXPECT_TRUE(xml.contains("attrname=\"CODIGO\" fieldtype=\"string\" WIDTH=\"256\"")) << list;
        EXPECT_TRUE(xml.contains("<ROW CODIGO=")) << list;
    }

    // The database opens and holds the year, the registers and movements.
    EXPECT_EQ(result.databasePath, QDir(dir).absolutePath() + QStringLiteral("/ARQ2011/VELD2011.FDB"));
    {
        // Opens the year's database on its own connection name, which the QSqlQuery below looks
        // up.
        ASSERT_TRUE(openFirebird(QStringLiteral("demo_test"), {result.databasePath, {}}, &error))
            << error.toStdString();
        QSqlQuery q(QSqlDatabase::database(QStringLiteral("demo_test")));
        // CADCLI holds the installation's year in MEXER, and the query must return a row.
        ASSERT_TRUE(q.exec("SELECT MEXER, CLNT1 FROM CADCLI") && q.next());
        EXPECT_EQ(q.value(0).toString(), QStringLiteral("2011"));
        const char* counts[] = {
            "SELECT COUNT(*) FROM VODAV_ESTATISTICA", // every month of the year
            "SELECT COUNT(*) FROM DESPES WHERE VADEM > 0 AND EXTRACT(YEAR FROM DATAE) = 2011",
            "SELECT COUNT(*) FROM CALCULA_APAGAR('01.01.2011')", // carried over from 2010
            "SELECT COUNT(*) FROM TABUNIDADE WHERE CODAUDESP IS NULL",
        };
        // The counts run in order, so got[i] belongs to counts[i]. A failed statement or an empty
        // result stops the test.
        QList<qlonglong> got;
        for (const char* sql : counts) {
            ASSERT_TRUE(q.exec(QLatin1String(sql)) && q.next()) << sql;
            got << q.value(0).toLongLong();
        }
        EXPECT_EQ(got[0], 12);
        EXPECT_GT(got[1], 200); // a few hundred at size 1
        EXPECT_LT(got[1], 1000);
        EXPECT_GT(got[2], 10);
        // Every budget unit must carry a CODAUDESP code.
        EXPECT_EQ(got[3], 0);

        // What the pre-flight checks of a March export look at, and a few of
        // the month's files.
        struct Case {
            const char* what;
            const char* sql;
            bool wantRows;
        };
        // Each case is a COUNT query. wantRows says whether the demo must hold at least one
        // matching row or none. Together they make the demo give each March check something to
        // look at, while meeting the rules that want no rows.
        const Case march[] = {
            {"managers", "SELECT COUNT(*) FROM VODAV_GESTOR", true},
            {"authorisers", "SELECT COUNT(*) FROM VODAV_ORDENADOR", true},
            {"statistics of the month",
             "SELECT COUNT(*) FROM VODAV_ESTATISTICA WHERE REFERENCIA = '03/2011' "
             "AND CAMPO_01 IS NOT NULL",
             true},
            {"unsplit payments",
             "SELECT COUNT(*) FROM ORDPAG INNER JOIN RATEIO_PAGAMENTO RP ON RP.ORDPG = "
             "ORDPAG.ORDPG WHERE ID IS NULL AND ORDPAG.COMP = 'S'",
             false},
            {"orders with several cheques",
             "SELECT COUNT(*) FROM (SELECT A.ORDPG, A.NEMPG, A.NUMSUB FROM RATEIO_PAGAMENTO A "
             "INNER JOIN DESPES B ON B.PKEMP = A.PKEMP WHERE A.DTLAN BETWEEN '01.03.2011' AND '31.03.2011' "
             "AND B.VADEM > 0 AND A.CHEQN <> 'DESCONTO' GROUP BY 1, 2, 3 HAVING COUNT(*) > 1)",
             false},
            {"journal up to March", "SELECT COUNT(*) FROM CONDIA WHERE DATAE >= '01.03.2011'", true},
            {"carried over dated in the year",
             "SELECT COUNT(*) FROM DESPES A INNER JOIN DESDIS D ON D.FICHA = A.FICHA WHERE D.BALCO LIKE "
             "'3211%' "
             "AND EXTRACT(YEAR FROM A.DATAE) = 2011 AND A.VADEM > 0",
             false},
            {"revenue without SAGRES code",
             "SELECT COUNT(*) FROM RECDIS WHERE EXP_TCE = 'S' AND COD_TCE IS NULL", false},
            {"extra expense without SAGRES code",
             "SELECT COUNT(*) FROM DESDIS WHERE EXTRA = 'S' AND EXP_TCE = 'S' AND COD_TCE IS NULL", false},
            {"reconciliation items",
             "SELECT COUNT(*) FROM CONCILIA('31.03.2011') WHERE GRUPO > 0 AND DTLAN >= '01.03.2011'", true},
            {"settlement reversals",
             "SELECT COUNT(*) FROM VIEWLIQ WHERE VADEM < 0 AND DATAE >= '01.03.2011' "
             "AND DATAE <= '31.03.2011'",
             true},
            {"payment reversals",
             "SELECT COUNT(*) FROM RATEIO_PAGAMENTO WHERE VALOR < 0 AND DTLAN >= '01.03.2011' "
             "AND DTLAN <= '31.03.2011'",
             true},
            {"withholdings",
             "SELECT COUNT(*) FROM RECEIT WHERE PKEMP IS NOT NULL AND DTLAN >= '01.03.2011' "
             "AND DTLAN <= '31.03.2011'",
             true},
            {"accounts overdrawn", "SELECT COUNT(*) FROM DESCON WHERE SALDO < 0", false},
            {"annulments",
             "SELECT COUNT(*) FROM DESPES WHERE VADEM < 0 AND DATAE >= '01.03.2011' "
             "AND DATAE <= '31.03.2011'",
             true},
            // The faults the error log shows in March.
            {"creditor without CPF/CNPJ",
             "SELECT COUNT(*) FROM DESPES P INNER JOIN DESFOR F ON F.CODIF = P.CODIF WHERE F.INSMF IS NULL "
             "AND P.DATAE >= '01.03.2011' AND P.DATAE <= '31.03.2011'",
             true},
            {"short history",
             "SELECT COUNT(*) FROM DESPES WHERE CHAR_LENGTH(PRODU) < 50 AND VADEM > 0 "
             "AND DATAE >= '01.03.2011' AND DATAE <= '31.03.2011'",
             true},
        };
        // A failing case is named by its what text, so the message shows which check the demo data
        // misses.
        for (const Case& c : march) {
            ASSERT_TRUE(q.exec(QLatin1String(c.sql)) && q.next()) << c.what;
            if (c.wantRows)
                EXPECT_GT(q.value(0).toLongLong(), 0) << c.what;
            else
                EXPECT_EQ(q.value(0).toLongLong(), 0) << c.what;
        }
    }
    // The inner block has ended, so the query q no longer uses the connection when it is closed.
    closeFirebird(QStringLiteral("demo_test"));

    // A second run into the same folder is refused unless forced.
    EXPECT_FALSE(createDemoInstallation({dir, 1, false}, &result, &error));
    // The refusal names Veld.ini, the file the first run left in the folder.
    EXPECT_TRUE(error.contains(QStringLiteral("Veld.ini"))) << error.toStdString();
}

// A server's data folder holds the year's database without Veld.ini: a demo
// made there would replace it. Only a new or empty folder is taken.
TEST(DemoInstallationTest, RefusesAFolderThatIsNotEmptyAndLeavesItAsItWas) {
    // file is created inside a fresh temporary folder before the attempt; said is text the refusal
    // message must contain.
    struct Case {
        const char* file;
        const char* said;
    };
    const Case cases[] = {
        {"ARQ2011/VELD2011.FDB", "VELD2011.FDB já existe: a pasta tem uma base de dados"},
        {"notas.txt", "não está vazia"},
    };
    for (const Case& c : cases) {
        // Labels any failure in the loop with the file of the case at hand.
        SCOPED_TRACE(c.file);
        QTemporaryDir root(testRoot() + QStringLiteral("/demo-XXXXXX"));
        const QString file = root.filePath(QLatin1String(c.file));
        // mkpath creates ARQ2011 for the first case. For a file at the top level it has nothing to
        // create and still succeeds.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
        writeAll(file, "the year's data");
        DemoResult result;
        QString error;
        // The demo is aimed at root itself, which already holds the file.
        EXPECT_FALSE(createDemoInstallation({root.path(), 1, false}, &result, &error));
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.said))) << error.toStdString();
        // Each refusal must point to --force as the way past it.
        EXPECT_TRUE(error.contains(u"--force"_qs)) << error.toStdString();
        // Nothing may be written: the file keeps its content and no Veld.ini appears.
        EXPECT_EQ(readAll(file), "the year's data");
        EXPECT_FALSE(QFileInfo::exists(root.filePath(QStringLiteral("Veld.ini"))));
    }
}

} // namespace

#include "demo/DocumentNumbers.h"

namespace {

// The demo's people and companies carry numbers that pass the checks the
// export applies to CPF and CNPJ.
TEST(DemoDocumentNumbersTest, CheckDigitsAreRight) {
    // demoCpf takes a nine-digit base, appends two check digits and formats the result with dots
    // and a dash.
    EXPECT_EQ(demoCpf(123456789), QStringLiteral("123.456.789-09"));
    // demoCnpj takes an eight-digit base, appends 0001 and two check digits, and formats the
    // result with dots, a slash and a dash.
    EXPECT_EQ(demoCnpj(12345678), QStringLiteral("12.345.678/0001-95"));
    EXPECT_EQ(demoCnpj(11222333), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(demoCpf(111111111), QStringLiteral("111.111.112-00")); // never nine equal digits
}

} // namespace
