// The one way statements run: a cursor, the rows whole, a value, a statement
// without rows and a look-up prepared once; every failure, whether the
// database refuses the statement or fails while its rows are fetched, is a
// SqlFailure with the database's own text. The client record is read once
// per connection.
#include "DatabaseTestCase.h"
#include "shell/ClientRecord.h"
#include "shell/MonthPeriod.h"
#include "shell/SqlPieces.h"
#include "shell/SqlRunner.h"

namespace {

class SqlRunnerTest : public DatabaseTestCase {
protected:
    void SetUp() override {
        DatabaseTestCase::SetUp();
        for (const auto& [empresa, nome] : {std::pair{1, "PREFEITURA"}, {2, "CAMARA"}, {3, "FUNDO D'AGUA"}})
            exec("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (?, ?)", {empresa, QString::fromUtf8(nome)});
    }
};

} // namespace

TEST_F(SqlRunnerTest, ReadsRowsValuesAndCursorsWithTheirValuesBound) {
    const SqlRunner run(db);
    const SqlStatement names = "SELECT EMPRESA, NOME FROM TABEMPRESA WHERE NOME <> " + boundValue("X") +
                               entityCondition("EMPRESA", 3) + " ORDER BY EMPRESA";
    const QList<QSqlRecord> rows = run.rows(names);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().value("NOME").toString().trimmed(), QStringLiteral("FUNDO D'AGUA"));

    // A consolidated condition is no condition: every entity comes.
    QSqlQuery cursor =
        run.cursor("SELECT EMPRESA FROM TABEMPRESA WHERE 1 = 1" + entityCondition("EMPRESA", std::nullopt));
    int seen = 0;
    while (SqlRunner::next(cursor))
        seen += cursor.value(0).toInt();
    EXPECT_EQ(seen, 1 + 2 + 3);

    EXPECT_EQ(run.value({"SELECT COUNT(*) FROM TABEMPRESA WHERE EMPRESA > ?", {1}}).toInt(), 2);
    EXPECT_TRUE(run.value("SELECT EMPRESA FROM TABEMPRESA WHERE EMPRESA = 99").isNull());

    run.execute({"UPDATE TABEMPRESA SET NOME = ? WHERE EMPRESA = ?", {QStringLiteral("CÂMARA"), 2}});
    EXPECT_EQ(scalar("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = 2").toString().trimmed(),
              QStringLiteral("CÂMARA"));

    // A look-up prepared once answers each row's values.
    QSqlQuery name = run.prepared("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = ?");
    for (const auto& [empresa, expected] : {std::pair{1, "PREFEITURA"}, {4, ""}, {3, "FUNDO D'AGUA"}}) {
        SqlRunner::run(name, {empresa});
        EXPECT_EQ(SqlRunner::next(name) ? name.value(0).toString().trimmed() : QString(),
                  QString::fromUtf8(expected))
            << empresa;
    }
}

TEST_F(SqlRunnerTest, MonthConditionBindsTheMonthsFirstAndLastDay) {
    const QDate days[] = {{2011, 2, 28}, {2011, 3, 1}, {2011, 3, 31}, {2011, 4, 1}};
    for (int i = 0; i < 4; ++i)
        exec("INSERT INTO CADDECRETO (DECRETO, DTLAN) VALUES (?, ?)", {1 << i, days[i]});
    const MonthPeriod march = MonthPeriod::of(3, "2011");
    EXPECT_EQ(
        SqlRunner(db).value("SELECT SUM(DECRETO) FROM CADDECRETO WHERE " + march.condition("DTLAN")).toInt(),
        2 + 4);
}

TEST_F(SqlRunnerTest, EveryFailureThrowsTheDatabasesText) {
    const SqlRunner run(db);
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* text; // part of the database's own message
    };
    const Case cases[] = {
        {"refused statement", [&] { run.rows("SELECT NADA FROM TABEMPRESA"); }, "NADA"},
        {"refused look-up", [&] { run.prepared("SELECT * FROM TABELA_QUE_NAO_EXISTE"); },
         "TABELA_QUE_NAO_EXISTE"},
        // A conversion error surfaces only while the rows are fetched.
        {"failure while fetching",
         [&] {
             QSqlQuery q = run.cursor("SELECT CAST(NOME AS INTEGER) FROM TABEMPRESA");
             while (SqlRunner::next(q)) {
             }
         },
         "conversion error"},
        {"failure of a statement without rows",
         [&] {
             run.execute({"UPDATE TABEMPRESA SET EMPRESA = ? WHERE EMPRESA = 2", {1}});
         },
         "PRIMARY"},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << c.name << ": no failure";
        } catch (const SqlFailure& failure) {
            EXPECT_TRUE(failure.message().contains(QLatin1String(c.text), Qt::CaseInsensitive))
                << c.name << ": " << failure.message().toStdString();
        }
    }
}

TEST_F(SqlRunnerTest, ClientRecordIsReadOncePerConnection) {
    const ::ClientRecord first = ::ClientRecord::of(db);
    ASSERT_TRUE(first.isValid()) << first.error().toStdString();
    EXPECT_EQ(first.text("CLNT1"), QStringLiteral("MUNICIPIO TESTE"));
    EXPECT_EQ(first.fiscalYear(), QStringLiteral("2011"));

    // Kept for the connection: a change made since is not read again...
    exec("UPDATE CADCLI SET CLNT1 = 'OUTRO NOME', MEXER = '11'");
    EXPECT_EQ(::ClientRecord::of(db).text("CLNT1"), QStringLiteral("MUNICIPIO TESTE"));
    // ...until the connection is opened anew.
    close();
    reopen();
    const ::ClientRecord reopened = ::ClientRecord::of(db);
    EXPECT_EQ(reopened.text("CLNT1"), QStringLiteral("OUTRO NOME"));
    EXPECT_EQ(reopened.fiscalYear(), QString()); // not four digits

    // A record that could not be read is read again at the next call.
    close();
    reopen();
    exec("DELETE FROM CADCLI");
    const ::ClientRecord missing = ::ClientRecord::of(db);
    EXPECT_FALSE(missing.isValid());
    EXPECT_EQ(missing.error(), QStringLiteral("a tabela CADCLI não tem registro"));
    exec("INSERT INTO CADCLI (MEXER, CLNT1) VALUES ('2012', 'NOVO')");
    EXPECT_EQ(::ClientRecord::of(db).fiscalYear(), QStringLiteral("2012"));
}
