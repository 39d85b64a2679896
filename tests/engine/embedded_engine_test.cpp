// The embedded engine's own root: built on the installation, and the
// connections of this program (its first embedded ones) running with it.
#include "DatabaseTestCase.h"
#include "TestFiles.h"
#include "TestTools.h"
#include "shell/EmbeddedEngine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A fake installation is built in a temporary folder, and the root is prepared from it twice. The
// root's firebird.conf must include the installation's conf by its full path. It must add only the
// settings the installation leaves unset. Plugins, messages and charset settings must be links,
// while the charset module must be a copy.
TEST(EmbeddedEngineRoot, LeadsToTheInstallationAndKeepsTheAdministratorsSettings) {
    QTemporaryDir tmp;
    const QDir installation(tmp.filePath(QStringLiteral("installation")));
    ASSERT_TRUE(installation.mkpath(QStringLiteral("plugins")));
    ASSERT_TRUE(installation.mkpath(QStringLiteral("intl")));
    // The cache-pages line starts with '#', so only TempCacheLimit counts as set, even with
    // leading blanks. That makes the root add its own DefaultDbCachePages and leave TempCacheLimit
    // out.
    writeAll(installation.filePath("firebird.conf"), "#DefaultDbCachePages = 2048\n  TempCacheLimit = 32M\n");
    writeAll(installation.filePath("firebird.msg"), "messages");
    writeAll(installation.filePath("intl/libfbintl.so"), "module");
    writeAll(installation.filePath("intl/fbintl.conf"), "charsets");
    // The root folder does not exist yet, so the call has to create it.
    const QString root = tmp.filePath(QStringLiteral("root"));

    QString error;
    ASSERT_TRUE(prepareEmbeddedEngineRoot(root, installation.path(), &error)) << error.toStdString();
    const QByteArray conf = readAll(root + "/firebird.conf");
    EXPECT_TRUE(conf.contains("include " + installation.filePath("firebird.conf").toLocal8Bit() + '\n'))
        << conf.data();
    EXPECT_TRUE(conf.contains("\nDefaultDbCachePages = 256\n")) << conf.data();
    EXPECT_FALSE(conf.contains("TempCacheLimit")) << "the installation sets it: " << conf.data();
    for (const char* linked : {"plugins", "firebird.msg", "intl/fbintl.conf"})
        EXPECT_TRUE(QFileInfo(root + '/' + linked).isSymLink()) << linked;
    // The module must be a plain file with the installation's bytes, not a link like its
    // neighbours.
    const QFileInfo module(root + "/intl/libfbintl.so");
    EXPECT_FALSE(module.isSymLink());
    EXPECT_EQ(readAll(module.filePath()), "module");

    // Again after the installation changed: brought up to date, links kept.
    writeAll(installation.filePath("intl/libfbintl.so"), "module, new version");
    // The installation's conf now sets nothing, so the second call has to write TempCacheLimit =
    // 4M into the root's conf. The root's conf is therefore rebuilt on each call. The copied
    // module has to be refreshed, not kept from the first call.
    writeAll(installation.filePath("firebird.conf"), "# nothing set\n");
    ASSERT_TRUE(prepareEmbeddedEngineRoot(root, installation.path(), &error)) << error.toStdString();
    EXPECT_EQ(readAll(root + "/intl/libfbintl.so"), "module, new version");
    EXPECT_TRUE(readAll(root + "/firebird.conf").contains("\nTempCacheLimit = 4M\n"));
    EXPECT_EQ(readAll(root + "/firebird.msg"), "messages");

    // An installation folder that does not exist makes the call return false with a message.
    EXPECT_FALSE(prepareEmbeddedEngineRoot(tmp.filePath("other"), tmp.filePath("nowhere"), &error));
    EXPECT_FALSE(error.isEmpty());
}

class EmbeddedEngineConnection : public DatabaseTestCase {};

// The first connection of this program set the engine's root: the engine
// reads its settings there and still finds its character sets.
TEST_F(EmbeddedEngineConnection, RunsWithTheProgramsSettingsAndTheInstallationsCharacterSets) {
    // An empty root counts as a skip when FIREBIRD is already set in the environment. Otherwise it
    // counts as a missing installation.
    const QString root = useEmbeddedEngineRoot();
    if (root.isEmpty() && qEnvironmentVariableIsSet("FIREBIRD"))
        GTEST_SKIP() << "FIREBIRD is set: the program leaves the engine's root to it";
    if (root.isEmpty()) {
        const char* missing = "no Firebird installation beside the client library: install the "
                              "firebird3.0-server-core package";
        // Under CI a missing installation fails instead of skipping, so a build machine without
        // the package cannot pass silently.
        if (underCi())
            FAIL() << missing;
        GTEST_SKIP() << missing;
    }
    EXPECT_EQ(qEnvironmentVariable("FIREBIRD"), root);
    // The page buffers of the open database match kEmbeddedCachePages, which shows the engine read
    // the conf written into the root.
    EXPECT_EQ(scalar("SELECT MON$PAGE_BUFFERS FROM MON$DATABASE").toInt(), kEmbeddedCachePages);

    // These characters are all in WIN1252 but not in ASCII. The round trip only succeeds if the
    // engine finds the character-set module through the root.
    const QString text = QStringLiteral("Licitação nº 7 – São João");
    EXPECT_EQ(
        scalar("SELECT CAST(? AS VARCHAR(40) CHARACTER SET WIN1252) FROM RDB$DATABASE", {text}).toString(),
        text);
    exec("UPDATE CADCLI SET CLNT1 = ?", {QStringLiteral("MUNICÍPIO DE SÃO JOÃO")});
    EXPECT_EQ(scalar("SELECT CLNT1 FROM CADCLI").toString(), QStringLiteral("MUNICÍPIO DE SÃO JOÃO"));
}
