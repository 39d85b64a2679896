// sagrespi-cli export on a temporary installation: files, LOG_ERROS.XML,
// the pre-flight checks and the exit codes.
#include "ByteCompare.h"
#include "CliRun.h"
#include "TestDatabase.h"
#include "TestFiles.h"
#include "TestTools.h"
#include "export/DeliveryStaging.h"
#include "shell/FirebirdConnection.h"
#include "shell/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

CliRun runExport(const QStringList& args) {
    return runCli(QStringList{"export"} + args, {}, 120000, CliErrors::Apart);
}

// Fills the installation's database; the connection is closed again, as the
// command opens the database itself (embedded access is one process).
void fill(const TestInstallation& inst, std::initializer_list<const char*> statements) {
    const QString name = QStringLiteral("cli-export-fill");
    QString error;
    ASSERT_TRUE(openFirebird(name, {inst.databasePath(), QString()}, &error)) << error.toStdString();
    {
        QSqlDatabase db = QSqlDatabase::database(name);
        for (const char* s : statements) {
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec(QString::fromUtf8(s))) << s << " " << q.lastError().text().toStdString();
        }
    }
    closeFirebird(name);
}

// A year on which every pre-flight check of March passes.
const std::initializer_list<const char*> marchPasses = {
    "INSERT INTO VODAV_AGENTEPOLITICO (CODIGO, CPF, NOME) VALUES (1, '123.456.789-09', 'JOAO')",
    "INSERT INTO VODAV_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI) VALUES (1, 1, '201', '01.01.2011')",
    "INSERT INTO VODAV_GESTOR (CODIGO, CODIGO_AG, UNIDADE, DTINI) VALUES (1, 1, '201', '01.01.2011')",
    "INSERT INTO VODAV_ESTATISTICA (REFERENCIA, CAMPO_01) VALUES ('03/2011', 10)",
    "INSERT INTO CONDIA (SEQUENCIA, BALCO, DATAE, IE, IMP, EMPRESA) VALUES (1, '111101', '31.03.2011', 1, 1, "
    "1)",
    "INSERT INTO CONPLA_VELD (EMPRESA, BALCO) VALUES (1, '111101')",
};

class CliExport : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(out()));
        fill(inst, {"INSERT INTO CADCLI (MEXER, CLNT1) VALUES ('2011', 'TESTE')",
                    "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (1, 'PREFEITURA', 123456)",
                    "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (2, 'CAMARA', 654321)"});
    }
    QString out() const { return inst.folder() + QStringLiteral("/saida/"); }

    TestInstallation inst;
};

TEST_F(CliExport, InputAndPreflightStopsExitWith4AndWriteNothing) {
    CliRun r = runExport({"--month", "3", "--entity", "1 OR 1=1", "--unit", "123456", "--out", out()});
    EXPECT_EQ(r.exitCode, 4) << r.errors.toStdString();
    EXPECT_TRUE(r.errors.contains(QStringLiteral("Entidade Contábil (1 OR 1=1) não é Válida!")))
        << r.errors.toStdString();

    // No political agent registered: the first register check ends the run.
    r = runExport({"--month", "3", "--entity", "1", "--unit", "123456", "--out", out()});
    EXPECT_EQ(r.exitCode, 4) << r.errors.toStdString();
    EXPECT_TRUE(r.errors.contains(QStringLiteral("Não foi Encontrado Nenhum Agente Político Cadastro")))
        << r.errors.toStdString();
    EXPECT_TRUE(QDir(out()).isEmpty());

    r = runExport({"--month", "13"});
    EXPECT_EQ(r.exitCode, 2);
}

// The unit code names the files and is what the court files them under:
// six digits, an entity's SAGRES code; the entity one of the database's.
// Refused before anything is written or kept as the next run's default.
TEST_F(CliExport, AUnitOrEntityTheCourtCannotTakeIsRefusedAndNeverKept) {
    const QString parameters = inst.dataFolder() + QStringLiteral("/TCEPIPARAM.ini");
    IniFile::write(parameters, "PCEPI", "UNIDADE", "654321");
    struct Case {
        const char* entity;
        const char* unit;
        const char* said;
    };
    const Case cases[] = {
        {"1", "ABC",
         "Unidade Gestora (ABC) não é Válida: o código SAGRES da Unidade Gestora tem seis dígitos!"},
        {"1", "", "Unidade Gestora () não é Válida"},
        {"1", "2070011", "Unidade Gestora (2070011) não é Válida"},
        {"1", "20 70", "Unidade Gestora (20 70) não é Válida"},
        {"1", "111111", "Unidade Gestora (111111) não é o código SAGRES de nenhuma Entidade Contábil"},
        {"99", "123456", "Entidade Contábil (99) não está cadastrada nesta base de dados!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        const CliRun r = runExport({"--month", "3", "--entity", c.entity, "--unit", c.unit, "--out", out()});
        EXPECT_EQ(r.exitCode, 4) << r.errors.toStdString();
        EXPECT_TRUE(r.errors.contains(QString::fromUtf8(c.said))) << r.errors.toStdString();
        EXPECT_TRUE(QDir(out()).isEmpty());
        EXPECT_EQ(IniFile::read(parameters, "PCEPI", "UNIDADE"), QStringLiteral("654321"));
    }
}

TEST_F(CliExport, WritesTheFilesAndTheLogAndSaysWhatWasFound) {
    fill(
        inst,
        {
            "INSERT INTO VODAV_AGENTEPOLITICO (CODIGO, CPF, NOME) VALUES (1, '123.456.789-09', 'JOAO')",
            "INSERT INTO VODAV_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI) VALUES (1, 1, '201', "
            "'01.01.2011')",
            "INSERT INTO VODAV_GESTOR (CODIGO, CODIGO_AG, UNIDADE, DTINI) VALUES (1, 1, '201', '01.01.2011')",
            "INSERT INTO VODAV_ESTATISTICA (REFERENCIA, CAMPO_01) VALUES ('01/2011', 10)",
            "INSERT INTO VODAV_ESTATISTICA (REFERENCIA, CAMPO_01) VALUES ('03/2011', 10)",
            "INSERT INTO CONDIA (SEQUENCIA, BALCO, DATAE, IE, IMP, EMPRESA) VALUES (1, '111101', "
            "'31.03.2011', 1, 1, 1)",
            "INSERT INTO CONPLA_VELD (EMPRESA, BALCO) VALUES (1, '111101')",
        });
    // Output folder and unit from TCEPIPARAM.ini.
    IniFile::write(inst.dataFolder() + QStringLiteral("/TCEPIPARAM.ini"), "PCEPI", "CAMINHO", out());
    IniFile::write(inst.dataFolder() + QStringLiteral("/TCEPIPARAM.ini"), "PCEPI", "UNIDADE", "654321");

    // March: nothing to export, no error.
    CliRun r = runExport({"--month", "3", "--entity", "1"});
    EXPECT_EQ(r.exitCode, 0) << r.errors.toStdString();
    EXPECT_TRUE(r.errors.contains(QStringLiteral("Nenhum Arquivo para Ser Exportado....!")));
    // Every one of the 41 files has its writer now.
    EXPECT_FALSE(r.output.contains(QStringLiteral("Arquivos ainda sem gerador")));
    EXPECT_TRUE(r.output.contains(QStringLiteral("14. EMPENHOS")));
    EXPECT_TRUE(QFile::exists(out() + QStringLiteral("654321032011DadosEstatisticos.txt")));

    // January sends Orcamento.txt: without a plan it is logged, and the log is saved.
    r = runExport({"--month", "1", "--entity", "1", "--unit", "123456", "--continue"});
    EXPECT_EQ(r.exitCode, 3) << r.errors.toStdString();
    EXPECT_TRUE(r.output.contains(QStringLiteral("CADASTRO NÃO ENCONTRADO")));
    EXPECT_TRUE(QFile::exists(out() + QStringLiteral("123456012011Orcamento.txt")));
    const QByteArray log = readAll(inst.folder() + QStringLiteral("/LOG_ERROS.XML"));
    EXPECT_TRUE(log.contains("DATAPACKET"));
    EXPECT_TRUE(log.contains("PPA/LDO")) << log.constData();
    // The run keeps the folder and unit it used.
    EXPECT_EQ(IniFile::read(inst.dataFolder() + QStringLiteral("/TCEPIPARAM.ini"), "PCEPI", "UNIDADE"),
              QStringLiteral("123456"));
}

} // namespace

// A disk that fills up while the delivery is written: the output folder is a
// small file system of its own (a private mount namespace, so the test needs
// no rights on the machine); the second run finds it full.
TEST_F(CliExport, ADiskThatFillsUpLeavesThePreviousDeliveryAsItWasAndSaysWhy) {
    REQUIRE_TOOL("unshare", "util-linux");
    fill(inst,
         {
             "INSERT INTO VODAV_AGENTEPOLITICO (CODIGO, CPF, NOME) VALUES (1, '123.456.789-09', 'JOAO')",
             "INSERT INTO VODAV_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI) VALUES (1, 1, '201', "
             "'01.01.2011')",
             "INSERT INTO VODAV_GESTOR (CODIGO, CODIGO_AG, UNIDADE, DTINI) VALUES (1, 1, '201', "
             "'01.01.2011')",
             "INSERT INTO VODAV_ESTATISTICA (REFERENCIA, CAMPO_01) VALUES ('03/2011', 10)",
             "INSERT INTO CONDIA (SEQUENCIA, BALCO, DATAE, IE, IMP, EMPRESA) VALUES (1, '111101', "
             "'31.03.2011', 1, 1, 1)",
             "INSERT INTO CONPLA_VELD (EMPRESA, BALCO) VALUES (1, '111101')",
         });
    const QString mount = inst.folder() + QStringLiteral("/disco");
    const QString kept = inst.folder() + QStringLiteral("/copias");
    ASSERT_TRUE(QDir().mkpath(mount) && QDir().mkpath(kept));
    // Run 1 on the empty disk; the disk is then filled but for one page (the run lock takes it); run 2.
    const QString script = QStringLiteral(R"sh(
        mount -t tmpfs -o size=1m tmpfs "$1" || exit 90
        mkdir "$1/SAGRES" "$3/lock"
        # The engine's shared lock folder belongs to a user this namespace does not know.
        export FIREBIRD_LOCK="$3/lock"
        run() { "$2" export --month 3 --entity 1 --unit 654321 --out "$1/SAGRES/" > "$3/run$4.txt" 2>&1; echo $? > "$3/rc$4"; }
        run "$1" "$2" "$3" 1
        cp -a "$1/SAGRES" "$3/before"
        dd if=/dev/zero of="$1/filler" bs=4k 2> /dev/null
        truncate -s -4K "$1/filler"
        run "$1" "$2" "$3" 2
        cp -a "$1/SAGRES" "$3/after"
    )sh");
    QProcess p;
    p.start(QStringLiteral("unshare"), {"-rm", "sh", "-c", script, "sh", mount, cliProgram(), kept});
    ASSERT_TRUE(p.waitForFinished(300000));
    // Not a missing tool: a kernel or container that refuses user namespaces
    // leaves nothing to test here, in CI as well.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() == 90 || !QFile::exists(kept + "/rc2"))
        GTEST_SKIP() << "this machine does not let the test mount a small file system: "
                     << p.readAllStandardError().toStdString();

    const QByteArray first = readAll(kept + "/rc1").trimmed();
    EXPECT_TRUE(first == "0" || first == "3") << readAll(kept + "/run1.txt").toStdString();
    const QStringList delivered = QDir(kept + "/before").entryList({"*.txt"}, QDir::Files, QDir::Name);
    ASSERT_EQ(delivered.size(), 41);
    qint64 bytes = 0;
    for (const QString& name : delivered)
        bytes += QFileInfo(kept + "/before/" + name).size();
    EXPECT_GT(bytes, 0);

    const QString said = QString::fromUtf8(readAll(kept + "/run2.txt"));
    EXPECT_EQ(readAll(kept + "/rc2").trimmed(), "5") << said.toStdString();
    EXPECT_TRUE(said.contains(u"Não foi possível gravar o arquivo 654321032011"_qs)) << said.toStdString();
    EXPECT_TRUE(said.contains(u"disco cheio em "_qs)) << said.toStdString();
    EXPECT_FALSE(said.contains(u"Unknown error"_qs)) << said.toStdString();
    EXPECT_FALSE(said.contains(u"| /"_qs)) << "a file listed at its final path: " << said.toStdString();
    EXPECT_TRUE(said.contains(u"a pasta mantém a entrega anterior"_qs)) << said.toStdString();
    EXPECT_EQ(QDir(kept + "/after").entryList({"*.txt"}, QDir::Files, QDir::Name), delivered);
    EXPECT_EQ(QDir(kept + "/after").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(),
              QDir(kept + "/before").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size())
        << "a temporary file left behind";
    for (const QString& name : delivered)
        EXPECT_TRUE(sameFile(kept + "/before/" + name, kept + "/after/" + name));
}

// Each way a run ends has its exit code; an output folder that fails has its
// own, and its message says what the folder holds.
TEST_F(CliExport, ExitCodesTellHowTheRunEnded) {
    fill(inst, marchPasses);
    const QStringList march{"--month", "3", "--entity", "1", "--unit", "123456", "--out", out()};
    const QString acao = out() + QStringLiteral("123456032011Acao.txt");
    std::unique_ptr<DeliveryStaging> holder;
    QTemporaryDir elsewhere;
    struct Case {
        const char* what;
        std::function<void()> prepare;
        QStringList args;
        int code;
        const char* said;
    };
    const Case cases[] = {
        {"written", [] {}, march, 0, "Nenhum Arquivo para Ser Exportado"},
        {"a folder in a file's place",
         [&] {
             QFile::remove(acao);
             QDir().mkpath(acao);
         },
         march, 5, "há ali uma pasta"},
        {"another run holds the folder",
         [&] {
             QDir().rmdir(acao);
             holder = std::make_unique<DeliveryStaging>(out());
             QString message;
             ASSERT_TRUE(holder->begin(&message)) << message.toStdString();
         },
         march, 5, "Outra geração de arquivos está em andamento nesta pasta"},
        {"a link in place of the work folder",
         [&] {
             holder.reset();
             writeAll(elsewhere.filePath("precious.txt"), "keep");
             QFile::link(elsewhere.path(), out() + DeliveryStaging::stagingFolderName());
         },
         march, 5, "é um link simbólico"},
        {"a unit the court cannot take",
         [] {},
         {"--month", "3", "--entity", "1", "--unit", "ABC", "--out", out()},
         4,
         "Unidade Gestora (ABC) não é Válida"},
        {"bad arguments", [] {}, {"--month", "13"}, 2, "--month takes 1 to 12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare();
        const CliRun r = runExport(c.args);
        EXPECT_EQ(r.exitCode, c.code) << r.output.toStdString() << r.errors.toStdString();
        EXPECT_TRUE((r.output + r.errors).contains(QString::fromUtf8(c.said)))
            << r.output.toStdString() << r.errors.toStdString();
        if (c.code == 5) {
            EXPECT_TRUE(r.output.contains(u"a pasta mantém a entrega anterior"_qs)) << r.output.toStdString();
        }
    }
    EXPECT_EQ(readAll(elsewhere.filePath("precious.txt")), "keep");
    EXPECT_EQ(QDir(out()).entryList({"*.txt"}, QDir::Files).size(), 40)
        << "the delivery of the first run, but Acao.txt";

    // No database where the installation says.
    QTemporaryDir empty;
    const CliRun missing = runCli({"export", "--month", "3", "--entity", "1"}, empty.path());
    EXPECT_EQ(missing.exitCode, 1) << missing.output.toStdString();
}
