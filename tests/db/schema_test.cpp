// The accounting database schema: it builds, the registers get their keys
// from the database, and an agent in use cannot be deleted.
#include "TestDatabase.h"
#include "shell/DatabaseCreator.h"
#include "shell/FirebirdConnection.h"

#include <QFileInfo>

#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// Keeps the database path in path. Statements go through exec and single results through scalar,
// which gives a null QVariant when no row comes back.
class SchemaTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = createTestDatabase(QStringLiteral("schema"));
        QString error;
        ASSERT_TRUE(openFirebird(conn, {path, {}}, &error)) << error.toStdString();
    }
    void TearDown() override { closeFirebird(conn); }

    // EXPECT rather than ASSERT so the helper can return the query. A failed statement still marks
    // the test failed.
    QSqlQuery exec(const QString& sql) {
        QSqlQuery q(QSqlDatabase::database(conn));
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
        return q;
    }
    QVariant scalar(const QString& sql) {
        QSqlQuery q = exec(sql);
        return q.next() ? q.value(0) : QVariant();
    }

    const QString conn = QStringLiteral("schema_test");
    QString path;
};

TEST_F(SchemaTest, EveryTableTheModuleReadsExists) {
    // Opened as the suite's user (not the owner): every object must be granted.
    const char* tables[] = {"CADCLI",
                            "TABEMPRESA",
                            "TABUNIDADE",
                            "TABPODER",
                            "TABORGAO",
                            "DESDIS",
                            "DESPES",
                            "DESSUB",
                            "DESFOR",
                            "DESORC",
                            "DESALD",
                            "CADDECRETO",
                            "PARAMORC",
                            "PPA_CADASTRO",
                            "TABPROGRAMA",
                            "PPATABPROGRAMAS",
                            "TABPROJATIV",
                            "CONPLA",
                            "CONPLA_VELD",
                            "CONPLA_FUNCAO",
                            "CONDIA",
                            "DESCON",
                            "RECDIS",
                            "RECTAB",
                            "RECEIT",
                            "RATEIO_PAGAMENTO",
                            "ORDPAG",
                            "ORDCAI",
                            "CHEQORD",
                            "CONCBANCO",
                            "VINGRUPO",
                            "VINCODIGO",
                            "CADOBRA",
                            "NOTA",
                            "BANCOS",
                            "DESTINO",
                            "CENTROCUSTO",
                            "REQUI",
                            "ICADREQ",
                            "CADEST",
                            "VODAV_AGENTEPOLITICO",
                            "VODAV_ORDENADOR",
                            "VODAV_GESTOR",
                            "VODAV_ESTATISTICA",
                            "VIEWLIQ",
                            "VIEWVAPAG"};
    // Every table must be readable on this connection and start empty.
    for (const char* t : tables)
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t))).toLongLong(), 0)
            << t;
    // The selectable procedures must also run on empty tables and return nothing. CONCILIACAO
    // takes its date as month/day/year.
    for (const char* p : {"CALCULA_APAGAR('01.01.2011')", "RECEITA_NIVEL('01.01.2011', '31.01.2011')",
                          "CONCILIA('31.01.2011')", "CONCILIACAO('01/31/2011')"})
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(p))).toLongLong(), 0)
            << p;
}

TEST_F(SchemaTest, RegisterRowsPostedWithCodeZeroGetFreeCodes) {
    // Code 0 asks the database for the next free code.
    exec("INSERT INTO VODAV_AGENTEPOLITICO (CODIGO, NOME) VALUES (0, 'ANA')");
    exec("INSERT INTO VODAV_AGENTEPOLITICO (CODIGO, NOME) VALUES (2, 'BRUNO')"); // typed by the user
    // CARLA gets 3 because 2 was typed for BRUNO.
    exec("INSERT INTO VODAV_AGENTEPOLITICO (CODIGO, NOME) VALUES (0, 'CARLA')");
    // NULL is treated like 0.
    exec("INSERT INTO VODAV_AGENTEPOLITICO (CODIGO, NOME) VALUES (NULL, 'DAVI')");
    QSqlQuery q = exec("SELECT NOME, CODIGO FROM VODAV_AGENTEPOLITICO ORDER BY NOME");
    QStringList got;
    while (q.next())
        got << q.value(0).toString() + "=" + q.value(1).toString();
    EXPECT_EQ(got.join(' ').toStdString(), "ANA=1 BRUNO=2 CARLA=3 DAVI=4");

    // VODAV_ORDENADOR and VODAV_GESTOR number their own rows, each starting from 1 independently.
    exec("INSERT INTO VODAV_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI) VALUES (0, 1, '20050', "
         "'01.01.2011')");
    exec("INSERT INTO VODAV_GESTOR (CODIGO, CODIGO_AG, UNIDADE, DTINI) VALUES (0, 3, '20050', '01.01.2011')");
    EXPECT_EQ(scalar("SELECT CODIGO FROM VODAV_ORDENADOR").toInt(), 1);
    EXPECT_EQ(scalar("SELECT CODIGO FROM VODAV_GESTOR").toInt(), 1);
}

TEST_F(SchemaTest, AgentReferencedByAuthoriserOrManagerCannotBeDeleted) {
    exec("INSERT INTO VODAV_AGENTEPOLITICO (CODIGO, NOME) VALUES (0, 'ANA')");
    exec("INSERT INTO VODAV_AGENTEPOLITICO (CODIGO, NOME) VALUES (0, 'BRUNO')");
    // The authoriser refers to agent 1 and the manager to agent 2, so each delete below fails on a
    // different constraint.
    exec("INSERT INTO VODAV_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE) VALUES (0, 1, '20050')");
    exec("INSERT INTO VODAV_GESTOR (CODIGO, CODIGO_AG, UNIDADE) VALUES (0, 2, '20050')");

    QSqlQuery q(QSqlDatabase::database(conn));
    EXPECT_FALSE(q.exec("DELETE FROM VODAV_AGENTEPOLITICO WHERE CODIGO = 1"));
    EXPECT_TRUE(q.lastError().text().contains("FK_VODAV_ORDENADOR_AGENTE"))
        << q.lastError().text().toStdString();
    EXPECT_FALSE(q.exec("DELETE FROM VODAV_AGENTEPOLITICO WHERE CODIGO = 2"));
    EXPECT_TRUE(q.lastError().text().contains("FK_VODAV_GESTOR_AGENTE"))
        << q.lastError().text().toStdString();
    // Agent 99 does not exist, so the reference is refused. Only the FK_ prefix of the constraint
    // name is checked.
    EXPECT_FALSE(q.exec("INSERT INTO VODAV_ORDENADOR (CODIGO, CODIGO_AG) VALUES (0, 99)"));
    EXPECT_TRUE(q.lastError().text().contains("FK_")) << q.lastError().text().toStdString();

    // Once the authoriser is gone, agent 1 can be deleted. Agent 2 stays because a manager still
    // refers to it.
    exec("DELETE FROM VODAV_ORDENADOR");
    exec("DELETE FROM VODAV_AGENTEPOLITICO WHERE CODIGO = 1");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM VODAV_AGENTEPOLITICO").toLongLong(), 1);
}

TEST_F(SchemaTest, DuplicateKeysAreRefusedWithTheConstraintName) {
    exec("INSERT INTO VODAV_ESTATISTICA (REFERENCIA, CAMPO_01) VALUES ('03/2011', 10)");
    QSqlQuery q(QSqlDatabase::database(conn));
    // A second row for the same REFERENCIA is refused, and the message names the primary key.
    EXPECT_FALSE(q.exec("INSERT INTO VODAV_ESTATISTICA (REFERENCIA) VALUES ('03/2011')"));
    EXPECT_TRUE(q.lastError().text().contains("PK_VODAV_ESTATISTICA")) << q.lastError().text().toStdString();
}

TEST_F(SchemaTest, BudgetUnitGivenOnlyItsCodeGetsItsParts) {
    // CODLO splits as two digits PODER, three ORGAO and two UNIDADE, so 0200501 gives 02, 005 and
    // 01.
    exec("INSERT INTO TABUNIDADE (CODLO, NOME, CODAUDESP) VALUES ('0200501', 'EDUCACAO', 20050)");
    QSqlQuery q = exec("SELECT PODER, ORGAO, UNIDADE FROM TABUNIDADE");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "02");
    EXPECT_EQ(q.value(1).toString(), "005");
    EXPECT_EQ(q.value(2).toString(), "01");
    // The reverse: given only the parts, CODLO is built by joining them, 01 + 001 + 01 = 0100101.
    exec("INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME) VALUES ('01', '001', '01', 'CAMARA')");
    EXPECT_EQ(scalar("SELECT CODLO FROM TABUNIDADE WHERE PODER = '01'").toString(), "0100101");
}

TEST(DatabaseCreatorTest, RefusesAnExistingFileAndKeepsIt) {
    const QString path = createTestDatabase(QStringLiteral("existing"));
    const qint64 size = QFileInfo(path).size();
    QString error;
    // createDatabase must refuse a file that already exists, explain why, and leave the file at
    // its former size.
    EXPECT_FALSE(createDatabase(path, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(QFileInfo(path).size(), size);
}

} // namespace
