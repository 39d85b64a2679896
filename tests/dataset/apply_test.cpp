// Loading client datasets from the accounting database and applying their
// change logs: accepted changes, refused rows, nothing half-applied.
#include "dataset/ClientDataset.h"
#include "shell/FirebirdConnection.h"

#include "TestDatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "QtPrinters.h"

namespace {

// The ORDER BY fixes the row order, so dataset indexes 0, 1 and 2 are codes 1, 2 and 3 in every
// test.
const char* const agentsSql = "SELECT CODIGO, CPF, NOME, UF, DATA FROM VODAV_AGENTEPOLITICO ORDER BY CODIGO";

// Each SetUp creates a database and opens it under one connection name, then stores three agents.
// Only Ana has a DATA. An ORDENADOR row refers to agent 2, which makes deleting Bruno break a
// foreign key.
class ApplyTest : public ::testing::Test {
protected:
    const QString conn = QStringLiteral("dataset-apply");
    QString path;

    void SetUp() override {
        path = createTestDatabase(QStringLiteral("dataset"));
        QString error;
        // A fatal assertion in SetUp skips the test body, so no test runs against a connection
        // that failed to open.
        ASSERT_TRUE(openFirebird(conn, {path, {}}, &error)) << error.toStdString();
        exec("INSERT INTO VODAV_AGENTEPOLITICO (CODIGO, CPF, NOME, UF, DATA) "
             "VALUES (1, '11111111111', 'ANA', 'PI', '06.03.2011')");
        exec("INSERT INTO VODAV_AGENTEPOLITICO (CODIGO, CPF, NOME, UF) VALUES (2, '22222222222', 'BRUNO', "
             "'PI')");
        exec("INSERT INTO VODAV_AGENTEPOLITICO (CODIGO, CPF, NOME, UF) VALUES (3, '33333333333', 'CARLA', "
             "'MA')");
        // Bruno authorises expenses: his row cannot go.
        exec("INSERT INTO VODAV_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE) VALUES (1, 2, '020100')");
    }
    // Closing the named connection after every test lets the next SetUp open the same name again.
    void TearDown() override { closeFirebird(conn); }

    QSqlDatabase db() const { return QSqlDatabase::database(conn); }
    // The ASSERT here returns only from this helper; the calling test goes on after a failed
    // statement.
    void exec(const QString& sql) {
        QSqlQuery q(db());
        ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
    }
    // NOME of every agent in the database, by code.
    QStringList stored() {
        // Reads the table itself, not the dataset, so it shows only what was committed, as
        // "code=name" entries, for example "1=ANA".
        QSqlQuery q(db());
        EXPECT_TRUE(q.exec("SELECT CODIGO, NOME FROM VODAV_AGENTEPOLITICO ORDER BY CODIGO"));
        QStringList out;
        while (q.next())
            out << q.value(0).toString() + "=" + q.value(1).toString();
        return out;
    }
    void load(ClientDataset& ds) {
        // The fourth argument names CODIGO as the key. The later tests show that updates and
        // deletes find their rows by it.
        ASSERT_TRUE(ds.open(db(), agentsSql, {}, {"CODIGO"})) << ds.lastError().toStdString();
    }
};

} // namespace

// The first part maps column types. CHAR(6) keeps its size but the value reads "AB", without
// padding. A text BLOB becomes Memo, NUMERIC(15,2) becomes Float, DATE becomes a QDate and a plain
// integer becomes Integer.
TEST_F(ApplyTest, LoadsRowsWithTypesAndReloadsOnTheSameRow) {
    ClientDataset ds;
    ds.open(db(), "SELECT CAST('AB' AS CHAR(6)) AS COD, CAST('Solução' AS BLOB SUB_TYPE TEXT) AS OBS, "
                  "CAST(1234.5 AS NUMERIC(15,2)) AS VALOR, CAST('06.03.2011' AS DATE) AS DIA, 7 AS N "
                  "FROM RDB$DATABASE");
    ASSERT_EQ(ds.recordCount(), 1) << ds.lastError().toStdString();
    EXPECT_EQ(ds.value("COD"), QVariant("AB"));
    EXPECT_EQ(ds.field("COD").size, 6);
    EXPECT_EQ(ds.field("OBS").type, FieldType::Memo);
    EXPECT_EQ(ds.value("OBS"), QVariant(QStringLiteral("Solução")));
    EXPECT_EQ(ds.field("VALOR").type, FieldType::Float);
    EXPECT_DOUBLE_EQ(ds.value("VALOR").toDouble(), 1234.5);
    EXPECT_EQ(ds.value("DIA").toDate(), QDate(2011, 3, 6));
    EXPECT_EQ(ds.field("N").type, FieldType::Integer);

    // The second part reads key and required flags from the table. It also checks that reload
    // keeps both the current row and what the window set on a field.
    ClientDataset agents;
    load(agents);
    EXPECT_EQ(agents.keyFields(), QStringList{"CODIGO"});
    EXPECT_TRUE(agents.field("CODIGO").required); // NOT NULL in the table
    EXPECT_FALSE(agents.field("NOME").required);
    EXPECT_EQ(agents.field("NOME").size, 60);
    EXPECT_EQ(agents.recordCount(), 3);
    agents.field("NOME").displayLabel = "Nome";
    agents.locate("CODIGO", 3);
    // Code 0 sorts first, so Carla moves from index 2 to 3. Finding her current after reload shows
    // the cursor is kept by key, not by position.
    exec("INSERT INTO VODAV_AGENTEPOLITICO (CODIGO, NOME) VALUES (0, 'NOVO')");
    ASSERT_TRUE(agents.reload());
    EXPECT_EQ(agents.recordCount(), 4);
    EXPECT_EQ(agents.text("NOME"), "CARLA");
    EXPECT_EQ(agents.field("NOME").label(), "Nome"); // what the window set survives

    // A failed open leaves the dataset inactive, with the database's message, naming the bad
    // column, in lastError.
    EXPECT_FALSE(ds.open(db(), "SELECT NAO_EXISTE FROM RDB$DATABASE"));
    EXPECT_TRUE(ds.lastError().contains("NAO_EXISTE", Qt::CaseInsensitive)) << ds.lastError().toStdString();
    EXPECT_FALSE(ds.isActive());
}

// One update, one delete and one insert are pending, and a single applyUpdates call commits all
// three.
TEST_F(ApplyTest, AppliesInsertsChangesAndDeletesInOneGo) {
    ClientDataset ds;
    load(ds);
    ds.locate("CODIGO", 1);
    ds.setValue("NOME", QStringLiteral("ANA MARIA D'ÁVILA")); // a quote that must not break the statement
    ds.post();
    ds.locate("CODIGO", 3);
    ds.remove();
    ds.append();
    ds.setValue("CODIGO", 0); // the database assigns the code
    ds.setValue("NOME", "DANIEL");
    ds.setValue("DATA", QDate(2011, 12, 31));
    ds.post();
    ASSERT_EQ(ds.changeCount(), 3);

    const ApplyResult r = ds.applyUpdates(db(), "VODAV_AGENTEPOLITICO");
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.applied, 3);
    EXPECT_EQ(ds.changeCount(), 0);
    const QStringList rows = stored();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0], QStringLiteral("1=ANA MARIA D'ÁVILA"));
    EXPECT_EQ(rows[1], "2=BRUNO");
    // The insert's code is assigned outside the dataset, so only its name and that it is not 0 are
    // checked. It sorts last because it gets the highest code.
    EXPECT_TRUE(rows[2].endsWith("=DANIEL") && !rows[2].startsWith("0=")) << rows[2].toStdString();

    ASSERT_TRUE(ds.reload());
    ASSERT_TRUE(ds.locate("NOME", "DANIEL"));
    EXPECT_GT(ds.value("CODIGO").toInt(), 0);
    EXPECT_EQ(ds.value("DATA").toDate(), QDate(2011, 12, 31));

    // a post refused for a missing key is what the save reports
    ds.append();
    ds.setValue("NOME", "SEM CODIGO");
    const ApplyResult missing = ds.applyUpdates(db(), "VODAV_AGENTEPOLITICO");
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(missing.error.toUpper().contains("MUST HAVE A VALUE")) << missing.error.toStdString();
    // Cancel drops the refused insert, so the next call finds nothing pending.
    ds.cancel();

    // nothing pending: nothing to do, and that is a success
    const ApplyResult none = ds.applyUpdates(db(), "VODAV_AGENTEPOLITICO");
    EXPECT_TRUE(none.ok);
    EXPECT_EQ(none.applied, 0);
}

// Carla is updated, and Bruno is updated and then deleted. Only the delete breaks the foreign key.
TEST_F(ApplyTest, RefusedDeleteComesBackAndTheRestStaysPending) {
    ClientDataset ds;
    load(ds);
    ds.locate("CODIGO", 3);
    ds.setValue("NOME", "CARLA SOUSA");
    ds.post();
    ds.locate("CODIGO", 2);
    ds.setValue("UF", "CE"); // changed before being deleted: comes back as the user left it
    ds.post();
    ds.remove();
    ASSERT_EQ(ds.recordCount(), 2);

    // The refused delete rolls back the whole batch. The result gives the constraint's message and
    // the refused row's kind and key.
    const ApplyResult r = ds.applyUpdates(db(), "VODAV_AGENTEPOLITICO");
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains("FOREIGN KEY", Qt::CaseInsensitive)) << r.error.toStdString();
    EXPECT_TRUE(r.error.contains("FK_VODAV_ORDENADOR_AGENTE")) << r.error.toStdString();
    ASSERT_EQ(r.refused.size(), 1);
    EXPECT_EQ(r.refused[0].kind, RefusedRow::Delete);
    EXPECT_EQ(r.refused[0].keyValues, QVariantList{2});

    // the row is back in its place; the change of Carla was rolled back but is still pending
    ASSERT_EQ(ds.recordCount(), 3);
    EXPECT_EQ(ds.valueAt(1, "NOME").toString(), "BRUNO");
    // Bruno comes back at index 1 with the UF he was given before the delete, not with the stored
    // value.
    EXPECT_EQ(ds.valueAt(1, "UF").toString(), "CE");
    EXPECT_EQ(ds.valueAt(2, "NOME").toString(), "CARLA SOUSA");
    EXPECT_EQ(stored(), QStringList({"1=ANA", "2=BRUNO", "3=CARLA"}));
    // Two changes stay pending: Carla's update and Bruno's update. The refused delete is dropped.
    // The next apply commits both, and the UF is read from the table to prove it.
    EXPECT_EQ(ds.changeCount(), 2);

    const ApplyResult again = ds.applyUpdates(db(), "VODAV_AGENTEPOLITICO");
    ASSERT_TRUE(again.ok) << again.error.toStdString();
    EXPECT_EQ(stored(), QStringList({"1=ANA", "2=BRUNO", "3=CARLA SOUSA"}));
    QSqlQuery q(db());
    ASSERT_TRUE(q.exec("SELECT UF FROM VODAV_AGENTEPOLITICO WHERE CODIGO = 2") && q.next());
    EXPECT_EQ(q.value(0).toString(), "CE");
}

// A duplicate primary key refuses the insert. The row stays in the dataset as a pending insert
// with the user's values, and it is still current, so it can be corrected and applied again.
TEST_F(ApplyTest, RefusedInsertStaysForTheUserToCorrect) {
    ClientDataset ds;
    load(ds);
    ds.append();
    ds.setValue("CODIGO", 1); // taken
    ds.setValue("NOME", "DUPLICADO");
    ds.post();

    const ApplyResult r = ds.applyUpdates(db(), "VODAV_AGENTEPOLITICO");
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains("PK_VODAV_AGENTEPOLITICO")) << r.error.toStdString();
    ASSERT_EQ(r.refused.size(), 1);
    EXPECT_EQ(r.refused[0].kind, RefusedRow::Insert);
    EXPECT_EQ(ds.recordCount(), 4);
    EXPECT_EQ(ds.changeCount(), 1);
    EXPECT_EQ(ds.text("NOME"), "DUPLICADO");

    // Changing the code of a still-pending insert keeps it one change. Code 10 is the highest, so
    // it is stored last.
    ds.setValue("CODIGO", 10);
    ds.post();
    ASSERT_TRUE(ds.applyUpdates(db(), "VODAV_AGENTEPOLITICO").ok);
    EXPECT_EQ(stored().last(), "10=DUPLICADO");
}

// Ana's update comes first and would succeed, yet applied is 0 and the table is unchanged. The
// oversized UF refuses the whole batch.
TEST_F(ApplyTest, NothingIsHalfAppliedWhenALaterChangeFails) {
    ClientDataset ds;
    load(ds);
    ds.locate("CODIGO", 1);
    ds.setValue("NOME", "ANA ALTERADA");
    ds.post();
    ds.locate("CODIGO", 3);
    ds.setValue("UF", "PIAUI"); // longer than the column
    ds.post();

    const ApplyResult r = ds.applyUpdates(db(), "VODAV_AGENTEPOLITICO");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.applied, 0);
    ASSERT_EQ(r.refused.size(), 1);
    EXPECT_EQ(r.refused[0].kind, RefusedRow::Update);
    EXPECT_EQ(r.refused[0].keyValues, QVariantList{3});
    // The key was not edited, so the key used by the statement and the key that finds the row in
    // the grid are the same.
    EXPECT_EQ(r.refused[0].currentKeyValues, QVariantList{3});
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_EQ(stored(), QStringList({"1=ANA", "2=BRUNO", "3=CARLA"}));
    EXPECT_EQ(ds.changeCount(), 2);
    EXPECT_EQ(ds.valueAt(0, "NOME").toString(), "ANA ALTERADA");

    ds.locate("CODIGO", 3);
    ds.setValue("UF", "PI");
    ds.post();
    // Once Carla's UF fits, both changes still pending are applied together.
    ASSERT_TRUE(ds.applyUpdates(db(), "VODAV_AGENTEPOLITICO").ok);
    EXPECT_EQ(stored(), QStringList({"1=ANA ALTERADA", "2=BRUNO", "3=CARLA"}));
}

TEST_F(ApplyTest, RowGoneFromTheDatabaseIsRefused) {
    ClientDataset ds;
    load(ds);
    // The row is deleted behind the dataset's back, so the update finds nothing to change. The
    // change stays pending.
    exec("DELETE FROM VODAV_AGENTEPOLITICO WHERE CODIGO = 3");
    ds.locate("CODIGO", 3);
    ds.setValue("NOME", "CARLA");
    ds.setValue("NOME", "CARLA S");
    ds.post();
    const ApplyResult r = ds.applyUpdates(db(), "VODAV_AGENTEPOLITICO");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, QStringLiteral("Registro não encontrado ou alterado por outro usuário."));
    EXPECT_EQ(ds.changeCount(), 1);
}

// ORDENA is a computed subselect, not a column of the table. With inUpdate false it stays out of
// the statement, so editing it locally writes nothing.
TEST_F(ApplyTest, KeyChangeFindsTheRowByItsOriginalKeyAndJoinedColumnsAreNotWritten) {
    ClientDataset ds;
    ASSERT_TRUE(
        ds.open(db(),
                "SELECT A.CODIGO, A.NOME, (SELECT COUNT(*) FROM VODAV_ORDENADOR O "
                "WHERE O.CODIGO_AG = A.CODIGO) AS ORDENA FROM VODAV_AGENTEPOLITICO A ORDER BY A.CODIGO",
                {}, {"CODIGO"}))
        << ds.lastError().toStdString();
    ds.field("ORDENA").inUpdate = false;
    ds.locate("CODIGO", 3);
    // The key changes from 3 to 30, and the update finds the row by its original 3.
    ds.setValue("CODIGO", 30);
    ds.setValue("ORDENA", 5);
    ds.post();
    const ApplyResult r = ds.applyUpdates(db(), "VODAV_AGENTEPOLITICO");
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(stored(), QStringList({"1=ANA", "2=BRUNO", "30=CARLA"}));

    // a refused key change: the statement used the old key, the grid finds the row by the new one
    ds.locate("CODIGO", 30);
    ds.setValue("CODIGO", 1);
    ds.post();
    const ApplyResult dup = ds.applyUpdates(db(), "VODAV_AGENTEPOLITICO");
    ASSERT_EQ(dup.refused.size(), 1);
    // keyValues holds the old key that the statement used (30). currentKeyValues holds the new key
    // that finds the row in the grid (1). cancelUpdates then reverts the refused change.
    EXPECT_EQ(dup.refused[0].keyValues, QVariantList{30});
    EXPECT_EQ(dup.refused[0].currentKeyValues, QVariantList{1});
    ds.cancelUpdates();

    // a table or key name that is not a plain identifier is refused before any statement
    ds.first();
    ds.setValue("NOME", "X");
    ds.post();
    // The table name carries a second statement. It is refused, and the stored first row still
    // reads ANA, so the NOME change of X was not written either.
    const ApplyResult bad = ds.applyUpdates(db(), "VODAV_AGENTEPOLITICO; DELETE FROM CADCLI");
    EXPECT_FALSE(bad.ok);
    EXPECT_EQ(stored().first(), "1=ANA");

    // the save owns its transaction: with one already open it refuses, and says so
    ASSERT_TRUE(db().transaction());
    const ApplyResult busy = ds.applyUpdates(db(), "VODAV_AGENTEPOLITICO");
    EXPECT_FALSE(busy.ok);
    EXPECT_FALSE(busy.error.isEmpty());
    db().rollback();
    // Both refused saves leave the single pending NOME change in place.
    EXPECT_EQ(ds.changeCount(), 1);
}

TEST_F(ApplyTest, IntegerOutsideItsColumnRangeIsRefusedBeforeReachingTheDatabase) {
    ClientDataset ds;
    load(ds);
    ds.first();
    ds.edit();
    // The INTEGER range is -2147483648 to 2147483647. 3000000000 is above it and -2147483649 is
    // one below it, so both are refused; the maximum itself is accepted.
    EXPECT_FALSE(ds.setValue("CODIGO", QStringLiteral("3000000000"))); // past a 32-bit INTEGER
    EXPECT_FALSE(ds.setValue("CODIGO", QStringLiteral("-2147483649")));
    EXPECT_TRUE(ds.setValue("CODIGO", QStringLiteral("2147483647")));
    EXPECT_EQ(ds.value("CODIGO").toLongLong(), 2147483647LL);
}
