// The server installation: the program reaches the year's database through a
// Firebird server of the test's own on 127.0.0.1, as the workstations of a
// municipality reach the file server, and gives the same delivery as the
// embedded run.
#include "ByteCompare.h"
#include "CliRun.h"
#include "DemoCopy.h"
#include "PrivateServer.h"
#include "ScriptedDialogs.h"
#include "TestTools.h"
#include "registers/RegisterRecord.h"
#include "registers/ui/TFrmAgPolitico.h"
#include "shell/FirebirdConnection.h"
#include "shell/LockWait.h"
#include "shell/Tdm.h"
#include "shell/TrataErro.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// Path of the built command-line program, computed once when the test binary starts.
const QString kCli = cliProgram();

// Exit code, standard output and standard error of one command-line run. The tests accept exit 0
// or 3 as a finished delivery and read -9 as a run killed on purpose.
struct CliResult {
    int exitCode = -1;
    QString out;
    QString err;
};

// `sagrespi-cli args...` on `installation`, standard error apart. With
// `killAfterFile` (a file number), the export is killed after writing that file.
CliResult runCli(const QString& installation, const QStringList& args, const QString& killAfterFile = {}) {
    QList<QPair<QString, QString>> environment;
    // The kill variable is passed only when a file number is given; every other run gets no extra
    // environment.
    if (!killAfterFile.isEmpty())
        environment.append({QStringLiteral("SAGRES_TEST_KILL_AFTER_FILE"), killAfterFile});
    // Ten-minute limit per run, with standard error kept apart from standard output.
    const CliRun r = ::runCli(args, installation, 600000, CliErrors::Apart, environment);
    return {r.exitCode, r.output, r.errors};
}

void writeVeldIni(const QString& installation, const QString& server, const QString& password = {}) {
    // The configuration is written with CRLF line endings for the year 2011. The tests pass an
    // empty server to get the embedded run.
    QByteArray ini = "[VELD]\r\nAno=2011\r\nServidor=" + server.toUtf8() + "\r\nSO_Servidor=LINUX\r\n";
    ini += "Caminho_Base_Dados=" + installation.toUtf8() +
           "/\r\nDiretorio_Servidor=" + installation.toUtf8() + "/\r\nDLL=\r\n";
    // The Senha line is written only when a password is given; otherwise the installation's
    // default login applies.
    if (!password.isEmpty())
        ini += "Senha=" + password.toUtf8() + "\r\n";
    QFile f(installation + QStringLiteral("/Veld.ini"));
    // ASSERT in a void helper only returns from the helper; the caller keeps running.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ini);
}

// Every file of `a` and `b`, by name, with the first difference.
void expectSameFolders(const QString& a, const QString& b) {
    // Exactly 41 delivery files are expected. Joining both name lists checks that the sets match,
    // and sameFile then checks each file's content.
    const QStringList names = QDir(a).entryList({"*.txt"}, QDir::Files, QDir::Name);
    EXPECT_EQ(names.size(), 41);
    EXPECT_EQ(names.join(u' ').toStdString(),
              QDir(b).entryList({"*.txt"}, QDir::Files, QDir::Name).join(u' ').toStdString());
    for (const QString& name : names)
        EXPECT_TRUE(sameFile(a + u'/' + name, b + u'/' + name));
}

class ServerInstallation : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Runs once per test process. Naming the folder by process id keeps parallel test
        // processes apart, and it is removed first to drop anything an earlier crashed run left
        // behind.
        const QString base = qEnvironmentVariable("SAGRES_TEST_TMP", QDir::tempPath());
        s_installation =
            base + QStringLiteral("/server-demo-") + QString::number(QCoreApplication::applicationPid());
        QDir(s_installation).removeRecursively();
        // The copy's result is kept rather than asserted here, so each test reports it through
        // SetUp.
        s_demoMade = copyDemoInstallation(s_installation, &s_demoOutput);
    }
    static void TearDownTestSuite() { QDir(s_installation).removeRecursively(); }

    void SetUp() override {
        // A missing server program fails the test under CI and skips it elsewhere.
        if (const QString missing = PrivateServer::missingProgram(); !missing.isEmpty()) {
            if (underCi())
                FAIL() << missing.toStdString();
            GTEST_SKIP() << missing.toStdString();
        }
        // Test processes that run at the same time take turns: the servers
        // share the packaged security database.
        m_turn.setStaleLockTime(0);
        // Waits up to 15 minutes for the turn. The QLockFile destructor releases the turn when the
        // fixture goes.
        ASSERT_TRUE(m_turn.tryLock(900000)) << "another server test held the turn too long";
        ASSERT_TRUE(server.start()) << server.failure().toStdString();
        ASSERT_TRUE(QFile::exists(kCli)) << "sagrespi-cli not built";
        ASSERT_TRUE(s_demoMade) << "the demo installation could not be made: " << s_demoOutput.toStdString();
        ASSERT_TRUE(server.failure().isEmpty()) << server.failure().toStdString();
    }
    void TearDown() override {
        // Kills the server and rewrites the configuration without a server, so the next test
        // starts from the embedded setup.
        server.kill();
        writeVeldIni(s_installation, {});
    }

    // A first delivery through the server into `folder`, copied to `before`.
    void deliverAndKeepACopy(const QStringList& args, const QString& folder, const QString& before,
                             CliResult& first) {
        // The folder paths end with '/', so plain concatenation with the file names forms valid
        // paths.
        QDir().mkpath(folder);
        QDir().mkpath(before);
        writeVeldIni(s_installation, server.host());
        first = runCli(s_installation, args);
        // A failed first delivery stops the caller through HasFatalFailure.
        ASSERT_TRUE(first.exitCode == 0 || first.exitCode == 3) << first.err.toStdString();
        for (const QString& name : QDir(folder).entryList({"*.txt"}, QDir::Files))
            QFile::copy(folder + name, before + name);
    }

    // The year's database as a workstation reaches it through the server.
    QString serverDatabase() const {
        return server.host() + QStringLiteral(":") + s_installation + QStringLiteral("/ARQ2011/VELD2011.FDB");
    }

    // The lock file sits in the system temp folder rather than SAGRES_TEST_TMP. That way, every
    // test process on the machine shares one turn.
    QLockFile m_turn{QDir::tempPath() + QStringLiteral("/sagres-server-tests.lock")};
    static QString s_installation;
    static bool s_demoMade;
    static QString s_demoOutput;
    // The server is started in SetUp and killed in TearDown.
    PrivateServer server;
};
QString ServerInstallation::s_installation;
bool ServerInstallation::s_demoMade = false;
QString ServerInstallation::s_demoOutput;

} // namespace

TEST_F(ServerInstallation, InfoAndTheMarchExportThroughTheServerMatchTheEmbeddedRun) {
    const QString embedded = s_installation + QStringLiteral("/out-embedded/");
    const QString remote = s_installation + QStringLiteral("/out-server/");
    QDir().mkpath(embedded);
    QDir().mkpath(remote);
    // The embedded run comes first and serves as the reference for the run through the server.
    writeVeldIni(s_installation, {});
    const CliResult local =
        runCli(s_installation, {"export", "--month", "03", "--entity", "1", "--out", embedded, "--continue"});
    ASSERT_TRUE(local.exitCode == 0 || local.exitCode == 3) << local.err.toStdString();

    writeVeldIni(s_installation, server.host());
    const CliResult info = runCli(s_installation, {"info"});
    EXPECT_EQ(info.exitCode, 0) << info.err.toStdString();
    EXPECT_TRUE(info.out.startsWith(u"Exercício: 2011\n"_qs)) << info.out.toStdString();

    const CliResult viaServer =
        runCli(s_installation, {"export", "--month", "03", "--entity", "1", "--out", remote, "--continue"});
    // The run through the server must end with the same code and write the same 41 files.
    EXPECT_EQ(viaServer.exitCode, local.exitCode) << viaServer.err.toStdString();
    expectSameFolders(embedded, remote);
}

TEST_F(ServerInstallation, RefusedLoginAndAServerThatIsDownSayWhatFailed) {
    // A wrong password must produce the refused-login message, not the message for a database that
    // was not found.
    writeVeldIni(s_installation, server.host(), QStringLiteral("errada"));
    CliResult r = runCli(s_installation, {"info"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(u"O servidor recusou o acesso do usuário QRTVELD8"_qs)) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains(u"não encontrada"_qs)) << r.err.toStdString();

    writeVeldIni(s_installation, server.host());
    // With the server killed, the message must name the port that did not answer.
    server.kill();
    r = runCli(s_installation, {"info"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(
        QStringLiteral("O servidor de banco de dados não respondeu em 127.0.0.1:%1.").arg(server.port())))
        << r.err.toStdString();

    // The server comes back (a restart at the municipality): the next start finds it.
    ASSERT_TRUE(server.start()) << server.failure().toStdString();
    // The restarted server keeps its port, so the same configuration reaches it again.
    r = runCli(s_installation, {"info"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
}

TEST_F(ServerInstallation, AnExportKilledMidwayLeavesThePreviousDeliveryAsItWas) {
    const QString folder = s_installation + QStringLiteral("/out-killed/");
    const QString before = s_installation + QStringLiteral("/out-before/");
    const QStringList args{"export", "--month", "03", "--entity", "1", "--out", folder, "--continue"};
    CliResult first;
    deliverAndKeepACopy(args, folder, before, first);
    if (HasFatalFailure())
        return;

    // The process dies after Empenhos.txt, as with kill -9 or a power cut.
    const CliResult killed = runCli(s_installation, args, QStringLiteral("14"));
    // File 14 is the point where the child kills itself; exit -9 marks that kill. The folder must
    // still equal the first delivery's copy.
    EXPECT_EQ(killed.exitCode, -9);
    expectSameFolders(before, folder);

    // The server is down when a run starts: the run fails, the folder keeps the delivery.
    server.kill();
    // A run that cannot reach the server at its start ends with 1 and leaves the folder untouched.
    const CliResult lost = runCli(s_installation, args);
    EXPECT_EQ(lost.exitCode, 1);
    expectSameFolders(before, folder);
    ASSERT_TRUE(server.start()) << server.failure().toStdString();

    // The next run clears what the killed one left and writes the delivery whole.
    const CliResult next = runCli(s_installation, args);
    EXPECT_EQ(next.exitCode, first.exitCode) << next.err.toStdString();
    expectSameFolders(before, folder);
    // No entry containing ".sagres", hidden ones included, may remain after a whole delivery.
    EXPECT_EQ(
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).filter(u".sagres"_qs),
        QStringList());
}

TEST_F(ServerInstallation, TwoExportsIntoOneFolderAtOnceDoNotMixTheirFiles) {
    const QString folder = s_installation + QStringLiteral("/out-twice/");
    QDir().mkpath(folder);
    writeVeldIni(s_installation, server.host());
    const QStringList args{"export", "--month", "03", "--entity", "1", "--out", folder, "--continue"};
    QProcess a, b;
    // Both runs start before either is waited on, so they may overlap on the same folder.
    for (QProcess* p : {&a, &b}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VELD_PROGRAM_DIR"), s_installation);
        p->setProcessEnvironment(env);
        p->start(kCli, args);
    }
    ASSERT_TRUE(a.waitForFinished(600000) && b.waitForFinished(600000));
    const QString both = QString::fromUtf8(a.readAllStandardError() + a.readAllStandardOutput() +
                                           b.readAllStandardError() + b.readAllStandardOutput());
    // Either one run waited for nothing and the other was refused with who
    // holds the folder, or they did not overlap at all; never both half-way.
    const bool refused = both.contains(u"Outra geração de arquivos está em andamento nesta pasta"_qs);
    // Each successful run adds 1 to the count.
    const int ok = (a.exitCode() == 0 || a.exitCode() == 3) + (b.exitCode() == 0 || b.exitCode() == 3);
    EXPECT_TRUE((refused && ok == 1) || (!refused && ok == 2)) << both.toStdString();
    // Whichever way the runs went, the folder must end up holding one whole delivery of 41 files.
    EXPECT_EQ(QDir(folder).entryList({"*.txt"}, QDir::Files).size(), 41);
}

TEST_F(ServerInstallation, AServerThatDiesDuringTheExportLeavesThePreviousDeliveryAndSaysSo) {
    const QString folder = s_installation + QStringLiteral("/out-server-died/");
    const QString before = s_installation + QStringLiteral("/out-server-died-before/");
    const QStringList args{"export", "--month", "03", "--entity", "1", "--out", folder, "--continue"};
    CliResult first;
    deliverAndKeepACopy(args, folder, before, first);
    if (HasFatalFailure())
        return;

    // The run is held after Empenhos.txt; the server goes down; the run goes on.
    const QString marker = s_installation + QStringLiteral("/hold-marker");
    // The test takes the marker's appearance as the run being held after file 14. It then kills
    // the server and removes the marker, which the run is expected to take as leave to continue.
    QFile::remove(marker);
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VELD_PROGRAM_DIR"), s_installation);
    env.insert(QStringLiteral("SAGRES_TEST_HOLD_AFTER_FILE"), QStringLiteral("14"));
    env.insert(QStringLiteral("SAGRES_TEST_HOLD_MARKER"), marker);
    p.setProcessEnvironment(env);
    p.start(kCli, args);
    // Polls every 50 ms for up to five minutes.
    for (int waited = 0; !QFile::exists(marker) && waited < 300000; waited += 50)
        QThread::msleep(50);
    ASSERT_TRUE(QFile::exists(marker)) << "the run never reached Empenhos.txt";
    server.kill();
    QFile::remove(marker);
    ASSERT_TRUE(p.waitForFinished(600000));
    const QString said = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());

    // The run must fail with 1, say both that the connection was lost and that the folder keeps
    // the previous delivery, and leave the files unchanged.
    EXPECT_EQ(p.exitCode(), 1) << said.toStdString();
    EXPECT_TRUE(said.contains(u"foi perdida durante a geração dos arquivos"_qs)) << said.toStdString();
    EXPECT_TRUE(said.contains(u"foi alterado: a pasta mantém a entrega anterior."_qs)) << said.toStdString();
    expectSameFolders(before, folder);
}

TEST_F(ServerInstallation, ASaveAfterTheServerWentDownSaysSoKeepsTheEditAndGoesThroughOnceItIsBack) {
    const QString connection = QStringLiteral("workstation");
    const QString path = serverDatabase();
    // A separate connection name stands in for a workstation's own connection.
    ASSERT_TRUE(openFirebird(connection, FirebirdSettings{path, QStringLiteral("wobn")}));
    ScriptedDialogs dialogs;
    ScopedDialogs scope(dialogs);
    {
        QSqlDatabase db = QSqlDatabase::database(connection);
        RegisterRecord agent(
            db, {QStringLiteral("VODAV_AGENTEPOLITICO"), QStringLiteral("CODIGO"), {"CODIGO", "NOME"}, true});
        // A new unsaved row, so the save after the kill is an insert.
        agent.append();
        agent.setValue(QStringLiteral("NOME"), QStringLiteral("AGENTE DIGITADO NA QUEDA"));

        server.kill();
        const QString error = agent.save();
        EXPECT_TRUE(isConnectionLost(error)) << error.toStdString();
        // TRATA_ERRO shows the error through the scripted dialogs.
        TRATA_ERRO(error);
        ASSERT_FALSE(dialogs.shown.isEmpty());
        // Only the first 30 characters are compared, because the message is built here with an
        // empty path.
        EXPECT_TRUE(dialogs.last().text.startsWith(lostConnectionMessage(QString()).left(30)))
            << dialogs.last().text.toStdString();
        // The failed save must leave the record in editing mode with the typed value, ready for a
        // retry.
        EXPECT_TRUE(agent.isEditing());
        EXPECT_EQ(agent.value(QStringLiteral("NOME")).toString(), QStringLiteral("AGENTE DIGITADO NA QUEDA"));

        // The server is back: the user's retry connects again and stores the edit.
        ASSERT_TRUE(server.start()) << server.failure().toStdString();
        EXPECT_EQ(agent.save(), QString());
        QSqlQuery stored(db);
        ASSERT_TRUE(stored.exec(QStringLiteral("SELECT COUNT(*) FROM VODAV_AGENTEPOLITICO "
                                               "WHERE NOME = 'AGENTE DIGITADO NA QUEDA'")) &&
                    stored.next());
        // A count of exactly 1 shows that the retry stored the row once.
        EXPECT_EQ(stored.value(0).toInt(), 1);
    }
    closeFirebird(connection);
}

TEST_F(ServerInstallation, ARegisterWindowsRefreshAfterTheServerWentDownSaysSoAndTheRetryReadsAgain) {
    // The program's own connection, as the windows use it.
    const QString connection = Tdm::connectionName();
    const QString path = serverDatabase();
    ASSERT_TRUE(openFirebird(connection, FirebirdSettings{path, QStringLiteral("wobn")}));
    ScriptedDialogs dialogs;
    ScopedDialogs scope(dialogs);
    {
        QSqlDatabase db = QSqlDatabase::database(connection);
        // Row 9902 makes sure the list has at least one row before the server goes down.
        ASSERT_TRUE(
            QSqlQuery(db).exec(QStringLiteral("UPDATE OR INSERT INTO VODAV_AGENTEPOLITICO (CODIGO, NOME) "
                                              "VALUES (9902, 'AGENTE DA RELEITURA') MATCHING (CODIGO)")));
        TFrmAgPolitico window(db);
        QAbstractItemModel* list = window.findChild<QTableView*>(QStringLiteral("grdLista"))->model();
        const int listed = list->rowCount();
        ASSERT_GT(listed, 0);
        ASSERT_TRUE(dialogs.shown.isEmpty()) << dialogs.texts().join(u'|').toStdString();
        QPushButton* search = window.findChild<QPushButton*>(QStringLiteral("btnPesquisar"));

        server.kill();
        search->click();
        // The refresh after the kill must show exactly one dialog and keep the rows already on
        // screen.
        ASSERT_EQ(dialogs.shown.size(), 1);
        EXPECT_TRUE(dialogs.last().text.startsWith(lostConnectionMessage(path)))
            << dialogs.last().text.toStdString();
        EXPECT_EQ(list->rowCount(), listed); // the list on screen stays

        // The server is back: the user's retry connects again and reads the list.
        ASSERT_TRUE(server.start()) << server.failure().toStdString();
        // Cleared so that any dialog from the retry shows up.
        dialogs.shown.clear();
        search->click();
        EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.texts().join(u'|').toStdString();
        EXPECT_EQ(list->rowCount(), listed);
    }
    closeFirebird(connection);
}

TEST_F(ServerInstallation, ASaveMeetingARowAnotherWorkstationHoldsGivesUpAfterTheLimitAndKeepsTheEdit) {
    // This workstation waits one second for locked rows.
    writeVeldIni(s_installation, server.host());
    {
        QFile ini(s_installation + QStringLiteral("/Veld.ini"));
        ASSERT_TRUE(ini.open(QIODevice::Append));
        ini.write("[VODAV]\r\nESPERA_BLOQUEIO=1\r\n");
    }
    const QByteArray programDir = qgetenv("VELD_PROGRAM_DIR");
    // Points the program at the installation whose configuration was just written; the previous
    // value is restored at the end.
    qputenv("VELD_PROGRAM_DIR", s_installation.toUtf8());
    const QString path = serverDatabase();
    ASSERT_TRUE(openFirebird(QStringLiteral("other"), FirebirdSettings{path, QStringLiteral("wobn")}));
    ASSERT_TRUE(openFirebird(QStringLiteral("this"), FirebirdSettings{path, QStringLiteral("wobn")}));
    ScriptedDialogs dialogs;
    ScopedDialogs scope(dialogs);
    {
        QSqlDatabase other = QSqlDatabase::database(QStringLiteral("other"));
        QSqlDatabase here = QSqlDatabase::database(QStringLiteral("this"));
        ASSERT_TRUE(
            QSqlQuery(other).exec(QStringLiteral("UPDATE OR INSERT INTO VODAV_AGENTEPOLITICO (CODIGO, NOME) "
                                                 "VALUES (9901, 'JOANA') MATCHING (CODIGO)")));
        // The other connection updates row 9901 inside an open transaction, holding the row's lock
        // until it commits.
        ASSERT_TRUE(other.transaction());
        ASSERT_TRUE(QSqlQuery(other).exec(
            QStringLiteral("UPDATE VODAV_AGENTEPOLITICO SET NOME = 'JOANA LOCK' WHERE CODIGO = 9901")));

        RegisterRecord agent(
            here,
            {QStringLiteral("VODAV_AGENTEPOLITICO"), QStringLiteral("CODIGO"), {"CODIGO", "NOME"}, true});
        ASSERT_TRUE(
            agent.load(QStringLiteral("SELECT CODIGO, NOME FROM VODAV_AGENTEPOLITICO WHERE CODIGO = 9901")));
        ASSERT_TRUE(agent.edit());
        agent.setValue(QStringLiteral("NOME"), QStringLiteral("ANA"));
        // The save meets the held row and must report a lock conflict, keeping the edit.
        const QString error = agent.save();
        EXPECT_TRUE(isLockConflict(error)) << error.toStdString();
        TRATA_ERRO(error);
        ASSERT_FALSE(dialogs.shown.isEmpty());
        EXPECT_TRUE(dialogs.last().text.startsWith(lockConflictMessage()))
            << dialogs.last().text.toStdString();
        EXPECT_TRUE(agent.isEditing());
        EXPECT_EQ(agent.value(QStringLiteral("NOME")).toString(), QStringLiteral("ANA"));

        // The other workstation commits; the retry stores the edit.
        ASSERT_TRUE(other.commit());
        EXPECT_EQ(agent.save(), QString());
        QSqlQuery stored(other);
        ASSERT_TRUE(
            stored.exec(QStringLiteral("SELECT NOME FROM VODAV_AGENTEPOLITICO WHERE CODIGO = 9901")) &&
            stored.next());
        // Trimmed so trailing blank padding does not affect the comparison.
        EXPECT_EQ(stored.value(0).toString().trimmed(), QStringLiteral("ANA"));
    }
    closeFirebird(QStringLiteral("this"));
    closeFirebird(QStringLiteral("other"));
    // A variable that was unset before the test is unset again instead of being left empty.
    if (programDir.isNull())
        qunsetenv("VELD_PROGRAM_DIR");
    else
        qputenv("VELD_PROGRAM_DIR", programDir);
}
