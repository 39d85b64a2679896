#include "QtPrinters.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "shell/SqlQuote.h"
#include "shell/Tdm.h"
#include "shell/TrataErro.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// An installation whose working connection is closed again when the test ends.
struct Installation : TestInstallation {
    using TestInstallation::TestInstallation;
    ~Installation() { Tdm::instance().disconnect(); }

    void writeVeldIni(const QByteArray& bytes) const {
        QFile ini(folder() + "/Veld.ini");
        if (ini.open(QIODevice::WriteOnly))
            ini.write(bytes);
    }
};

bool run(const QString& sql) {
    QSqlQuery q(Tdm::instance().connection());
    const bool ok = q.exec(sql);
    EXPECT_TRUE(ok) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    return ok;
}

// The database's own text for a statement that fails.
QString errorOf(const QString& sql) {
    QSqlQuery q(Tdm::instance().connection());
    EXPECT_FALSE(q.exec(sql)) << sql.toStdString();
    return q.lastError().databaseText();
}

void addClientRecord(const QString& year, const QString& bloqBanco = "N") {
    run(QStringLiteral("INSERT INTO CADCLI (MEXER, CLNT1, BLOQBANCO, BLOQNOME, BLOQMSG) VALUES ('%1', "
                       "'São João do Piauí', '%2', 'Maria Contadora', 'Fechamento do exercício')")
            .arg(year, bloqBanco));
}

} // namespace

TEST(Tdm, OpensAFreshDatabaseEmbeddedAndReadsTheClientRecord) {
    Installation inst("2009");
    Tdm& dm = Tdm::instance();
    QString error;
    ASSERT_TRUE(dm.openDatabase(createTestDatabase("tdm"), &error)) << error.toStdString();
    EXPECT_TRUE(dm.isConnected());
    EXPECT_FALSE(dm.loadClientRecord()); // no client record yet
    addClientRecord("2009");
    EXPECT_EQ(dm.cliente().value("CLNT1").toString(), u"São João do Piauí"_qs);
    ASSERT_TRUE(dm.loadClientRecord());
    EXPECT_EQ(dm.MEXER, "2009");
    EXPECT_EQ(dm.ResolucaoPI, u"Anexos - Resolução nº 1.605/2007"_qs);
    dm.disconnect();
    EXPECT_FALSE(dm.isConnected());
    EXPECT_FALSE(dm.openDatabase(inst.folder() + "/nada.fdb", &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(Tdm, ResolutionFollowsTheFiscalYear) {
    EXPECT_EQ(Tdm::resolucaoLabel(2009), u"Resolução nº 1.605/2007"_qs);
    EXPECT_EQ(Tdm::resolucaoLabel(2010), u"Resolução nº 905/2009"_qs);
    EXPECT_EQ(Tdm::resolucaoPI(2012), u"Anexos - Resolução nº 905/2009"_qs);
}

TEST(Tdm, ConnectsThroughVeldIni) {
    Installation inst("2011");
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
    Installation inst("2011");
    QDir().mkpath(inst.folder() + "/ARQ2012");
    QFile junk(inst.folder() + "/ARQ2012/VELD2012.FDB");
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(8192, 'x'));
    junk.close();
    const QByteArray base = inst.folder().toUtf8() + "/";
    const QList<QPair<const char*, QByteArray>> cases = {
        {"no Veld.ini", QByteArray()},
        {"garbled Veld.ini", QByteArray("\x00\xff[VELD\r\nAno\x01=\xfe\r\n\x00", 16)},
        {"year without a database", "[VELD]\r\nAno=2030\r\nCaminho_Base_Dados=" + base + "\r\n"},
        {"folder that does not exist", "[VELD]\r\nAno=2011\r\nCaminho_Base_Dados=/nada/aqui/\r\n"},
        {"file that is not a database", "[VELD]\r\nAno=2012\r\nCaminho_Base_Dados=" + base + "\r\n"},
    };
    for (const auto& [name, ini] : cases) {
        if (ini.isNull())
            QFile::remove(inst.folder() + "/Veld.ini");
        else
            inst.writeVeldIni(ini);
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
    Installation inst;
    ASSERT_TRUE(Tdm::instance().connect());
    run("INSERT INTO VODAV_AGENTEPOLITICO (CODIGO, NOME) VALUES (1, 'Ana')");
    run("INSERT INTO VODAV_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE) VALUES (1, 1, '0201')");

    const QString pk = errorOf("INSERT INTO VODAV_AGENTEPOLITICO (CODIGO, NOME) VALUES (1, 'Ana de novo')");
    ASSERT_TRUE(pk.contains("PK_VODAV_AGENTEPOLITICO")) << pk.toStdString();
    ErrorReport r = describeDatabaseError(pk, [] { return std::nullopt; });
    ASSERT_EQ(r.messages.size(), 1);
    EXPECT_TRUE(r.messages[0].text.startsWith(u"Atenção!!! \r\rViolação de Chave Primária!"_qs));
    EXPECT_TRUE(r.messages[0].text.endsWith("\r" + pk.toUpper()));
    EXPECT_TRUE(r.reported);

    const QString fk = errorOf("DELETE FROM VODAV_AGENTEPOLITICO WHERE CODIGO = 1");
    ASSERT_TRUE(fk.contains("FK_VODAV_ORDENADOR_AGENTE")) << fk.toStdString();
    r = describeDatabaseError(fk, [] { return std::nullopt; });
    ASSERT_EQ(r.messages.size(), 1);
    EXPECT_TRUE(r.messages[0].text.endsWith(u" Erro de chave estrangeira:\nFK_VODAV_ORDENADOR_AGENTE\""_qs))
        << r.messages[0].text.toStdString();
    EXPECT_EQ(r.messages[0].title, "Erro");

    const QString column = errorOf("SELECT NADA FROM VODAV_AGENTEPOLITICO");
    r = describeDatabaseError(column, [] { return std::nullopt; });
    ASSERT_EQ(r.messages.size(), 1);
    EXPECT_TRUE(r.messages[0].text.contains(u"Erro Campo Não Encontrado:"_qs)) << column.toStdString();
}

TEST(TrataErro, BlockedDatabaseAsksWhoBlockedIt) {
    Installation inst;
    // The suite's databases refuse changes while blocked with this exception;
    // the owner creates it.
    {
        QSqlDatabase owner = QSqlDatabase::addDatabase("QIBASE", "owner");
        owner.setDatabaseName(inst.databasePath());
        owner.setUserName("SYSDBA");
        ASSERT_TRUE(owner.open()) << owner.lastError().text().toStdString();
        QSqlQuery ddl(owner);
        ASSERT_TRUE(
            ddl.exec(u"CREATE EXCEPTION E_BLOQUEIO 'Operação não permitida, banco de dados bloqueado!'"_qs));
        ASSERT_TRUE(
            ddl.exec("CREATE TRIGGER AGENTE_BLOQUEIO FOR VODAV_AGENTEPOLITICO BEFORE INSERT AS BEGIN "
                     "IF (EXISTS(SELECT 1 FROM CADCLI WHERE BLOQBANCO = 'S')) THEN EXCEPTION E_BLOQUEIO; "
                     "END"))
            << ddl.lastError().text().toStdString();
        ASSERT_TRUE(ddl.exec("GRANT USAGE ON EXCEPTION E_BLOQUEIO TO PUBLIC"));
        owner.close();
    }
    QSqlDatabase::removeDatabase("owner");
    ASSERT_TRUE(Tdm::instance().connect());
    addClientRecord("2011", "S");
    const QString blocked = errorOf("INSERT INTO VODAV_AGENTEPOLITICO (CODIGO, NOME) VALUES (5, 'Rui')");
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
    run("UPDATE CADCLI SET BLOQBANCO = 'N'");
    const auto block = readDatabaseBlock(inst.databasePath(), "wobn");
    ASSERT_TRUE(block.has_value());
    EXPECT_EQ(block->bloqBanco, "N");
    EXPECT_TRUE(TRATA_ERRO(blocked));
    EXPECT_EQ(d.last().text, blocked);

    // The check cannot reach the database: general message, not reported.
    inst.writeVeldIni("[VELD]\r\nAno=2011\r\nCaminho_Base_Dados=/nada/\r\n");
    EXPECT_FALSE(TRATA_ERRO(blocked));
    EXPECT_EQ(d.last().text, u"Ocorreram Problemas...\r"_qs + blocked);
}

TEST(SqlQuote, TypedTextStaysOneLiteral) {
    Installation inst;
    ASSERT_TRUE(Tdm::instance().connect());
    run(u"INSERT INTO VODAV_AGENTEPOLITICO (CODIGO, NOME) VALUES (1, 'JOSÉ D''ÁVILA')"_qs);
    const auto count = [](const QString& typed) {
        QSqlQuery q(Tdm::instance().connection());
        EXPECT_TRUE(q.exec("SELECT COUNT(*) FROM VODAV_AGENTEPOLITICO WHERE NOME = " + sqlQuoted(typed)))
            << q.lastError().text().toStdString();
        return q.next() ? q.value(0).toInt() : -1;
    };
    EXPECT_EQ(count(u"JOSÉ D'ÁVILA"_qs), 1);
    EXPECT_EQ(count("x' OR '1'='1"), 0);
    EXPECT_EQ(count(QString("JOS") + QChar(0) + "' OR 1=1 --"), 0);
    EXPECT_EQ(sqlQuoted("a'b"), "'a''b'");
}
