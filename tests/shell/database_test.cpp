#include "QtPrinters.h"
#include "ScriptedDialogs.h"
#include "ShellFixture.h"
#include "shell/Tdm.h"
#include "shell/TrataErro.h"

#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

class ProgramFolderIs {
public:
    explicit ProgramFolderIs(const QString& folder) { qputenv("VELD_PROGRAM_DIR", folder.toUtf8()); }
    ~ProgramFolderIs() {
        qunsetenv("VELD_PROGRAM_DIR");
        Tdm::instance().disconnect();
    }
};

// The database's own text for a statement that fails.
QString errorOf(const QString& sql) {
    QSqlQuery q(Tdm::instance().connection());
    EXPECT_FALSE(q.exec(sql)) << sql.toStdString();
    return q.lastError().databaseText();
}

} // namespace

TEST(Tdm, OpensAFreshDatabaseEmbeddedAndReadsTheClientRecord) {
    ShellFixture fx("2009");
    ASSERT_TRUE(fx.ok);
    ProgramFolderIs folder(fx.dir.path());
    Tdm& dm = Tdm::instance();
    QString error;
    ASSERT_TRUE(dm.openDatabase(fx.dbPath, &error)) << error.toStdString();
    EXPECT_TRUE(dm.isConnected());
    EXPECT_EQ(dm.cliente().value("CLNT1").toString(), u"São João do Piauí"_qs);
    ASSERT_TRUE(dm.loadClientRecord());
    EXPECT_EQ(dm.MEXER, "2009");
    EXPECT_EQ(dm.ResolucaoPI, u"Anexos - Resolução nº 1.605/2007"_qs);
    dm.disconnect();
    EXPECT_FALSE(dm.isConnected());
    EXPECT_FALSE(dm.openDatabase(fx.dir.filePath("nada.fdb"), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(Tdm, ResolutionFollowsTheFiscalYear) {
    EXPECT_EQ(Tdm::resolucaoLabel(2009), u"Resolução nº 1.605/2007"_qs);
    EXPECT_EQ(Tdm::resolucaoLabel(2010), u"Resolução nº 905/2009"_qs);
    EXPECT_EQ(Tdm::resolucaoPI(2012), u"Anexos - Resolução nº 905/2009"_qs);
}

TEST(Tdm, ConnectsThroughVeldIni) {
    ShellFixture fx("2011");
    ASSERT_TRUE(fx.ok);
    ProgramFolderIs folder(fx.dir.path());
    ScriptedDialogs d;
    ScopedDialogs scope(d);
    Tdm& dm = Tdm::instance();
    dm.MEXER = "1999";
    ASSERT_TRUE(dm.connect());
    EXPECT_EQ(dm.ANO, "2011");
    EXPECT_EQ(dm.MEXER, "2011");
    EXPECT_EQ(dm.connection().connectionName(), "Conexao");
    EXPECT_TRUE(d.shown.isEmpty());
    // Only the working connection stays open.
    EXPECT_EQ(QSqlDatabase::connectionNames(), QStringList({"Conexao"}));
}

TEST(Tdm, MissingDatabaseGivesTheMessageAndNoConnection) {
    ShellFixture fx("2011");
    ASSERT_TRUE(fx.ok);
    QFile junk(fx.dir.filePath("ARQ2012/VELD2012.FDB"));
    QDir().mkpath(fx.dir.filePath("ARQ2012"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(8192, 'x'));
    junk.close();
    const QByteArray base = fx.dir.path().toUtf8() + "/";
    const QList<QPair<const char*, QByteArray>> cases = {
        {"no Veld.ini", QByteArray()},
        {"garbled Veld.ini", QByteArray("\x00\xff[VELD\r\nAno\x01=\xfe\r\n\x00", 16)},
        {"year without a database", "[VELD]\r\nAno=2030\r\nCaminho_Base_Dados=" + base + "\r\n"},
        {"folder that does not exist", "[VELD]\r\nAno=2011\r\nCaminho_Base_Dados=/nada/aqui/\r\n"},
        {"file that is not a database", "[VELD]\r\nAno=2012\r\nCaminho_Base_Dados=" + base + "\r\n"},
    };
    for (const auto& [name, ini] : cases) {
        if (ini.isNull())
            QFile::remove(fx.dir.filePath("Veld.ini"));
        else
            fx.writeVeldIni(ini);
        ProgramFolderIs folder(fx.dir.path());
        ScriptedDialogs d;
        ScopedDialogs scope(d);
        EXPECT_FALSE(Tdm::instance().connect()) << name;
        EXPECT_FALSE(Tdm::instance().isConnected()) << name;
        ASSERT_EQ(d.shown.size(), 1) << name;
        EXPECT_EQ(d.last().text,
                  u"Base de Dados do sistema não encontrada !!! O Sistema será finalizado."_qs);
        EXPECT_EQ(d.last().title, "Erro na Base de Dados");
        EXPECT_EQ(d.last().icon, MsgIcon::Error);
        EXPECT_TRUE(QSqlDatabase::connectionNames().isEmpty()) << name;
    }
}

TEST(TrataErro, RealKeyViolationsOfTheDatabase) {
    ShellFixture fx;
    ASSERT_TRUE(fx.ok);
    ProgramFolderIs folder(fx.dir.path());
    ASSERT_TRUE(Tdm::instance().connect());

    const QString pk = errorOf("INSERT INTO PAI (CODIGO, NOME) VALUES (1, 'de novo')");
    ASSERT_TRUE(pk.contains("PK_PAI")) << pk.toStdString();
    ErrorReport r = describeDatabaseError(pk, [] { return std::nullopt; });
    ASSERT_EQ(r.messages.size(), 1);
    EXPECT_TRUE(r.messages[0].text.startsWith(u"Atenção!!! \r\rViolação de Chave Primária!"_qs));
    EXPECT_TRUE(r.messages[0].text.endsWith("\r" + pk.toUpper()));
    EXPECT_TRUE(r.reported);

    const QString fk = errorOf("DELETE FROM PAI WHERE CODIGO = 1");
    ASSERT_TRUE(fk.contains("FK_FILHO_PAI")) << fk.toStdString();
    r = describeDatabaseError(fk, [] { return std::nullopt; });
    ASSERT_EQ(r.messages.size(), 1);
    EXPECT_TRUE(r.messages[0].text.endsWith(u" Erro de chave estrangeira:\nFK_FILHO_PAI\""_qs))
        << r.messages[0].text.toStdString();
    EXPECT_EQ(r.messages[0].title, "Erro");

    const QString column = errorOf("SELECT NADA FROM PAI");
    r = describeDatabaseError(column, [] { return std::nullopt; });
    ASSERT_EQ(r.messages.size(), 1);
    EXPECT_TRUE(r.messages[0].text.contains(u"Erro Campo Não Encontrado:"_qs)) << column.toStdString();
}

TEST(TrataErro, BlockedDatabaseAsksWhoBlockedIt) {
    ShellFixture fx("2011", "S");
    ASSERT_TRUE(fx.ok);
    ProgramFolderIs folder(fx.dir.path());
    ASSERT_TRUE(Tdm::instance().connect());
    const QString blocked = errorOf("UPDATE PAI SET NOME = 'x'");
    ASSERT_TRUE(blocked.contains(u"banco de dados bloqueado!"_qs)) << blocked.toStdString();

    ScriptedDialogs d;
    ScopedDialogs scope(d);
    EXPECT_TRUE(TRATA_ERRO(blocked));
    ASSERT_EQ(d.shown.size(), 1);
    EXPECT_EQ(
        d.last().text,
        u"Atenção!!! \r\rOperação não permitida, banco de dados bloqueado para manutenção!\r\rA Operação "
        "será cancelada.\r\rUsuário responsável pelo bloqueio: Maria Contadora\rMensagem do usuário: "
        "Fechamento do exercício\r\rErro:"_qs +
            blocked);
    EXPECT_EQ(d.processEventsCalls, 1);
    // The check's own connection is gone again.
    EXPECT_EQ(QSqlDatabase::connectionNames(), QStringList({"Conexao"}));

    // Not blocked any more: the error text alone.
    QSqlQuery(Tdm::instance().connection()).exec("UPDATE CADCLI SET BLOQBANCO = 'N'");
    const auto block = readDatabaseBlock(fx.dbPath, "wobn");
    ASSERT_TRUE(block.has_value());
    EXPECT_EQ(block->bloqBanco, "N");
    EXPECT_TRUE(TRATA_ERRO(blocked));
    EXPECT_EQ(d.last().text, blocked);

    // The check cannot reach the database: general message, not reported.
    fx.writeVeldIni("[VELD]\r\nAno=2011\r\nCaminho_Base_Dados=/nada/\r\n");
    EXPECT_FALSE(TRATA_ERRO(blocked));
    EXPECT_EQ(d.last().text, u"Ocorreram Problemas...\r"_qs + blocked);
}
