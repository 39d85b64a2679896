/*
 * Tests the shell's database layer against real Firebird databases: Tdm opening and connecting
 * through Veld.ini, the messages for each connection failure, the installation folder checks,
 * TrataErro's wording of database errors, and SQL quoting. Tdm is one shared instance, so each
 * test builds an Installation whose destructor disconnects it, and the next test starts
 * unconnected. run and errorOf send SQL over Tdm's working connection and expect success or
 * failure. ScriptedDialogs, installed by ScopedDialogs, records each message box in place of
 * showing it, so tests read its title, text and icon.
 */
#include "QtPrinters.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestTools.h"
#include "shell/ConnectionDiagnosis.h"
#include "shell/SqlQuote.h"
#include "shell/Tdm.h"
#include "shell/TrataErro.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// An installation whose working connection is closed again when the test ends.
struct Installation : TestInstallation {
    using TestInstallation::TestInstallation;
    // Without this, Tdm's connection would stay open into the next test and break its
    // connectionNames checks.
    ~Installation() { Tdm::instance().disconnect(); }

    // Rewrites the Veld.ini that Tdm::connect reads from the installation folder; if the file
    // cannot be opened, nothing is written and nothing is reported.
    void writeVeldIni(const QByteArray& bytes) const {
        QFile ini(folder() + "/Veld.ini");
        if (ini.open(QIODevice::WriteOnly))
            ini.write(bytes);
    }
};

// A failure is recorded with the driver's text but does not stop the test; the result is returned
// so callers can still check it.
bool run(const QString& sql) {
    QSqlQuery q(Tdm::instance().connection());
    const bool ok = q.exec(sql);
    EXPECT_TRUE(ok) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    return ok;
}

// The database's own text for a statement that fails.
QString errorOf(const QString& sql) {
    QSqlQuery q(Tdm::instance().connection());
    // A statement that unexpectedly succeeds is recorded as a failure, and the text returned is
    // then empty.
    EXPECT_FALSE(q.exec(sql)) << sql.toStdString();
    return q.lastError().databaseText();
}

// BLOQBANCO "S" is the value that the blocking triggers in these tests look for.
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
    // createTestDatabase opens a database directly, with no Veld.ini involved.
    ASSERT_TRUE(dm.openDatabase(createTestDatabase("tdm"), &error)) << error.toStdString();
    EXPECT_TRUE(dm.isConnected());
    // loadClientRecord is false while CADCLI has no rows.
    EXPECT_FALSE(dm.loadClientRecord()); // no client record yet
    addClientRecord("2009");
    // cliente() already sees the new row before loadClientRecord is called again.
    EXPECT_EQ(dm.cliente().value("CLNT1").toString(), u"São João do Piauí"_qs);
    ASSERT_TRUE(dm.loadClientRecord());
    EXPECT_EQ(dm.MEXER, "2009");
    // MEXER "2009" picks the 1.605/2007 resolution, as in the next test.
    EXPECT_EQ(dm.ResolucaoPI, u"Anexos - Resolução nº 1.605/2007"_qs);
    dm.disconnect();
    EXPECT_FALSE(dm.isConnected());
    // After disconnecting, a path with no file fails and fills error.
    EXPECT_FALSE(dm.openDatabase(inst.folder() + "/nada.fdb", &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(Tdm, ResolutionFollowsTheFiscalYear) {
    // Years 2009 and 2010 fall on different resolutions, and 2012 still gives 905/2009;
    // resolucaoPI puts "Anexos - " before the label.
    EXPECT_EQ(Tdm::resolucaoLabel(2009), u"Resolução nº 1.605/2007"_qs);
    EXPECT_EQ(Tdm::resolucaoLabel(2010), u"Resolução nº 905/2009"_qs);
    EXPECT_EQ(Tdm::resolucaoPI(2012), u"Anexos - Resolução nº 905/2009"_qs);
}

TEST(Tdm, ConnectsThroughVeldIni) {
    Installation inst("2011");
    ScriptedDialogs d;
    ScopedDialogs scope(d);
    Tdm& dm = Tdm::instance();
    // A stale value, so the check below shows that connect replaces it.
    dm.MEXER = "1999";
    ASSERT_TRUE(dm.connect());
    EXPECT_EQ(dm.ANO, "2011");
    EXPECT_EQ(dm.MEXER, "2011");
    // The working connection is named "Conexao"; the other tests compare connectionNames against
    // it.
    EXPECT_EQ(dm.connection().connectionName(), "Conexao");
    // A successful connect shows no dialog.
    EXPECT_TRUE(d.shown.isEmpty());
    // Only the working connection stays open.
    EXPECT_EQ(QSqlDatabase::connectionNames(), QStringList({"Conexao"}));
}

TEST(Tdm, MissingDatabaseGivesTheMessageWithWhatFailedAndNoConnection) {
    Installation inst("2011");
    // An 8192-byte file of 'x' at ARQ2012 gives the "Ano=2012" case a file that exists but is not
    // a database.
    QDir().mkpath(inst.folder() + "/ARQ2012");
    QFile junk(inst.folder() + "/ARQ2012/VELD2012.FDB");
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(8192, 'x'));
    junk.close();
    const QByteArray base = inst.folder().toUtf8() + "/";
    struct Case {
        const char* name;
        QByteArray ini;
        QString says; // a line of the message below the system's own text
    };
    const QList<Case> cases = {
        {"no Veld.ini", QByteArray(), "Caminho_Base_Dados não está informado em Veld.ini"},
        {"garbled Veld.ini", QByteArray("\x00\xff[VELD\r\nAno\x01=\xfe\r\n\x00", 16),
         "Caminho_Base_Dados não está informado"},
        {"year without a database", "[VELD]\r\nAno=2030\r\nCaminho_Base_Dados=" + base + "\r\n",
         "O arquivo do banco de dados não foi encontrado: \"" + base + "ARQ2030/VELD2030.FDB\"."},
        {"folder that does not exist", "[VELD]\r\nAno=2011\r\nCaminho_Base_Dados=/nada/aqui/\r\n",
         "não foi encontrado: \"/nada/aqui/ARQ2011/VELD2011.FDB\""},
        {"folder without its trailing slash",
         "[VELD]\r\nAno=2011\r\nCaminho_Base_Dados=" + inst.folder().toUtf8() + "\r\n",
         "Caminho_Base_Dados em Veld.ini deve terminar com uma barra"},
        {"file that is not a database", "[VELD]\r\nAno=2012\r\nCaminho_Base_Dados=" + base + "\r\n",
         "não é um banco de dados do Firebird ou está danificado"},
        {"server that does not answer",
         "[VELD]\r\nAno=2011\r\nServidor=127.0.0.1/1\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=" + base +
             "\r\nDiretorio_Servidor=" + base + "\r\n",
         "O servidor de banco de dados não respondeu em 127.0.0.1:1."},
    };
    for (const Case& c : cases) {
        // A null QByteArray, unlike an empty one, means the case runs with no Veld.ini at all.
        if (c.ini.isNull())
            QFile::remove(inst.folder() + "/Veld.ini");
        else
            inst.writeVeldIni(c.ini);
        // A fresh recorder for each case, so exactly one dialog must appear per case.
        ScriptedDialogs d;
        ScopedDialogs scope(d);
        EXPECT_FALSE(Tdm::instance().connect()) << c.name;
        EXPECT_FALSE(Tdm::instance().isConnected()) << c.name;
        ASSERT_EQ(d.shown.size(), 1) << c.name;
        const QString text = d.last().text;
        // A database that is not there says so first; one that is there and
        // would not open names its cause first.
        const bool missing =
            !c.says.contains(u"banco de dados do Firebird"_qs) && !c.says.contains(u"servidor"_qs);
        EXPECT_TRUE(
            missing ? text.startsWith(
                          u"Base de Dados do sistema não encontrada !!! O Sistema será finalizado.\n\n"_qs)
                    : text.section(u'\n', 0, 0).contains(c.says) &&
                          text.section(u'\n', 0, 0).endsWith(u"O Sistema será finalizado."_qs))
            << c.name << ": " << text.toStdString();
        EXPECT_TRUE(text.contains(c.says)) << c.name << ": " << text.toStdString();
        EXPECT_TRUE(text.contains(u"Mensagem do Firebird: "_qs)) << c.name;
        EXPECT_EQ(d.last().title, "Erro na Base de Dados");
        EXPECT_EQ(d.last().icon, MsgIcon::Error);
        // No connection name may remain after a failure, so any connection opened while trying is
        // removed as well.
        EXPECT_TRUE(QSqlDatabase::connectionNames().isEmpty()) << c.name;
    }
}

TEST(Tdm, DatabaseHeldByAnotherProgramIsNamedAsInUse) {
    REQUIRE_TOOL("isql-fb", "firebird3.0-utils");
    Installation inst("2011");
    QProcess other;
    // A second process holds the database open; embedded access allows only one process.
    other.start(QStringLiteral("isql-fb"), {"-q", "-u", "QRTVELD8", "-p", "wobn", inst.databasePath()});
    ASSERT_TRUE(other.waitForStarted(10000)) << "isql-fb did not start";
    other.write("select 'aberto' from rdb$database;\n");
    // Waiting for isql's reply shows it has really opened the file before Tdm tries.
    ASSERT_TRUE(other.waitForReadyRead(30000));
    {
        ScriptedDialogs d;
        ScopedDialogs scope(d);
        EXPECT_FALSE(Tdm::instance().connect());
        ASSERT_EQ(d.shown.size(), 1);
        EXPECT_TRUE(d.last().text.contains(u"está em uso por outro programa"_qs))
            << d.last().text.toStdString();
    }
    // Closing isql's input makes it exit and release the file, so the connect below must succeed.
    other.closeWriteChannel();
    other.waitForFinished(30000);
    ScriptedDialogs d;
    ScopedDialogs scope(d);
    EXPECT_TRUE(Tdm::instance().connect());
}

TEST(Tdm, FoldersMissingFromTheInstallationAreNamedWithTheirSetting) {
    Installation inst("2011");
    const QByteArray base = inst.folder().toUtf8() + "/";
    // A server installation whose workstation folder is wrong: the database
    // opens (through the server path), the data and table folders do not exist.
    VeldIni ini;
    ini.ano = "2011";
    ini.servidor = "srv";
    ini.soServidor = "LINUX";
    ini.caminhoBaseDados = base;
    // With a server set, the data folder comes from Diretorio_Servidor: "/mnt/veld_8/nada/" +
    // "ARQ2011/". It does not exist, so the data folder is one problem and the TABDEF folder is
    // the other.
    ini.diretorioServidor = "/mnt/veld_8/nada/";
    const QStringList problems = installationFolderProblems(ini);
    ASSERT_EQ(problems.size(), 2) << problems.join('\n').toStdString();
    EXPECT_TRUE(
        problems[0].contains(u"pasta de dados do exercício não existe: \"/mnt/veld_8/nada/ARQ2011/\""_qs));
    EXPECT_TRUE(problems[0].contains(u"Diretorio_Servidor"_qs));
    EXPECT_TRUE(problems[1].contains(u"TABDEF"_qs));
    // With no server, the folders come from Caminho_Base_Dados, which exists, so there are no
    // problems.
    ini.servidor.clear();
    EXPECT_TRUE(installationFolderProblems(ini).isEmpty())
        << installationFolderProblems(ini).join('\n').toStdString();
    // A folder without its trailing slash is reported first.
    ini.caminhoBaseDados = inst.folder();
    EXPECT_TRUE(installationFolderProblems(ini).first().contains(u"deve terminar com uma barra"_qs));
}

TEST(ConnectionDiagnosis, DriverTextsBecomeTheirCause) {
    // Each driver text is matched to one cause; text that matches none gives Other.
    const QList<QPair<QString, ConnectionFailure>> cases = {
        {"Unable to complete network request to host \"10.0.0.9\". Failed to establish a connection.",
         ConnectionFailure::ServerUnreachable},
        {"Unable to complete network request to host \"x\". Failed to locate host machine.",
         ConnectionFailure::HostUnknown},
        {"Your user name and password are not defined. Ask your database administrator to set up a Firebird "
         "login.",
         ConnectionFailure::LoginRefused},
        {"I/O error during \"open\" operation for file \"/a/VELD2011.FDB\" Error while trying to open file "
         "No "
         "such file or directory",
         ConnectionFailure::FileNotFound},
        {"file /a/x.fdb is not a valid database", ConnectionFailure::NotADatabase},
        {"I/O error during \"lock\" operation for file \"/a/x\" Database already opened with engine "
         "instance, "
         "incompatible with current",
         ConnectionFailure::InUse},
        {"operating system directive access failed Permission denied /tmp/firebird/",
         ConnectionFailure::NoRights},
        {"something new", ConnectionFailure::Other},
    };
    for (const auto& [text, failure] : cases)
        EXPECT_EQ(diagnoseConnectionFailure("/a/x", text).failure, failure) << text.toStdString();
}

TEST(TrataErro, RealKeyViolationsOfTheDatabase) {
    Installation inst;
    ASSERT_TRUE(Tdm::instance().connect());
    // The child row references agent 1, so deleting that agent must violate the foreign key.
    run("INSERT INTO VODAV_AGENTEPOLITICO (CODIGO, NOME) VALUES (1, 'Ana')");
    run("INSERT INTO VODAV_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE) VALUES (1, 1, '0201')");

    const QString pk = errorOf("INSERT INTO VODAV_AGENTEPOLITICO (CODIGO, NOME) VALUES (1, 'Ana de novo')");
    ASSERT_TRUE(pk.contains("PK_VODAV_AGENTEPOLITICO")) << pk.toStdString();
    // The callback returns no block data, so only the error's own kind shapes the message.
    ErrorReport r = describeDatabaseError(pk, [] { return std::nullopt; });
    ASSERT_EQ(r.messages.size(), 1);
    EXPECT_TRUE(r.messages[0].text.startsWith(u"Atenção!!! \r\rViolação de Chave Primária!"_qs));
    // The message ends with a CR and the database text in upper case.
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
    // The owner connection creates the exception and trigger as SYSDBA, then grants the exception
    // to PUBLIC so the working connection's user may raise it.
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
    // removeDatabase comes after the braces because the QSqlDatabase and QSqlQuery objects using
    // "owner" must be gone first.
    QSqlDatabase::removeDatabase("owner");
    ASSERT_TRUE(Tdm::instance().connect());
    addClientRecord("2011", "S");
    const QString blocked = errorOf("INSERT INTO VODAV_AGENTEPOLITICO (CODIGO, NOME) VALUES (5, 'Rui')");
    ASSERT_TRUE(blocked.contains(u"banco de dados bloqueado!"_qs)) << blocked.toStdString();

    ScriptedDialogs d;
    ScopedDialogs scope(d);
    // TRATA_ERRO reads the block through a connection of its own, then shows one dialog that names
    // the blocker and the user's message from CADCLI, followed by the raw error after "Erro:".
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
    // readDatabaseBlock reads the flag again and confirms the update is visible.
    const auto block = readDatabaseBlock(inst.databasePath(), "wobn");
    ASSERT_TRUE(block.has_value());
    EXPECT_EQ(block->bloqBanco, "N");
    // With the flag at "N", the dialog holds only the error text.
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
    // The stored name holds one apostrophe, written doubled in the literal.
    run(u"INSERT INTO VODAV_AGENTEPOLITICO (CODIGO, NOME) VALUES (1, 'JOSÉ D''ÁVILA')"_qs);
    const auto count = [](const QString& typed) {
        QSqlQuery q(Tdm::instance().connection());
        EXPECT_TRUE(q.exec("SELECT COUNT(*) FROM VODAV_AGENTEPOLITICO WHERE NOME = " + sqlQuoted(typed)))
            << q.lastError().text().toStdString();
        // -1 marks a query that returned no row.
        return q.next() ? q.value(0).toInt() : -1;
    };
    EXPECT_EQ(count(u"JOSÉ D'ÁVILA"_qs), 1);
    // Quoting keeps the whole text as one literal, so the OR clause never runs and no name
    // matches.
    EXPECT_EQ(count("x' OR '1'='1"), 0);
    EXPECT_EQ(count(QString("JOS") + QChar(0) + "' OR 1=1 --"), 0);
    // Each single quote is doubled and the text is wrapped in quotes: a'b becomes 'a''b'.
    EXPECT_EQ(sqlQuoted("a'b"), "'a''b'");
}
