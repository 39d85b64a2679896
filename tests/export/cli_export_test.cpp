// sagrespi-cli export on a temporary installation: files, LOG_ERROS.XML,
// the pre-flight checks and the exit codes.
#include "CliRun.h"
#include "TestDatabase.h"
#include "TestFiles.h"
#include "shell/FirebirdConnection.h"
#include "shell/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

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

class CliExport : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(out()));
        fill(inst, {"INSERT INTO CADCLI (MEXER, CLNT1) VALUES ('2011', 'TESTE')"});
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
        });
    // Output folder and unit from TCEPIPARAM.ini.
    IniFile::write(inst.dataFolder() + QStringLiteral("/TCEPIPARAM.ini"), "PCEPI", "CAMINHO", out());
    IniFile::write(inst.dataFolder() + QStringLiteral("/TCEPIPARAM.ini"), "PCEPI", "UNIDADE", "999");

    // March: nothing to export, no error.
    CliRun r = runExport({"--month", "3", "--entity", "1"});
    EXPECT_EQ(r.exitCode, 0) << r.errors.toStdString();
    EXPECT_TRUE(r.errors.contains(QStringLiteral("Nenhum Arquivo para Ser Exportado....!")));
    // Every one of the 41 files has its writer now.
    EXPECT_FALSE(r.output.contains(QStringLiteral("Arquivos ainda sem gerador")));
    EXPECT_TRUE(r.output.contains(QStringLiteral("14. EMPENHOS")));
    EXPECT_TRUE(QFile::exists(out() + QStringLiteral("999032011DadosEstatisticos.txt")));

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
