// A save that meets a row locked by another workstation waits a bounded time,
// then fails as a lock conflict instead of freezing the window.
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "registers/RegisterRecord.h"
#include "shell/FirebirdConnection.h"
#include "shell/LockWait.h"
#include "shell/StartupCorrections.h"
#include "shell/TransactionGuard.h"
#include "shell/TrataErro.h"

#include <QElapsedTimer>
#include <QSemaphore>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <thread>

namespace {

struct TwoWorkstations : ::testing::Test {
    void SetUp() override {
        path = createTestDatabase(QStringLiteral("lockwait"));
        // Both names open the same database file, so a row that one connection's transaction has
        // updated is locked when the other tries to change it.
        ASSERT_TRUE(openFirebird(QStringLiteral("ws1"), FirebirdSettings{path, {}}));
        ASSERT_TRUE(openFirebird(QStringLiteral("ws2"), FirebirdSettings{path, {}}));
        ws1 = QSqlDatabase::database(QStringLiteral("ws1"));
        ws2 = QSqlDatabase::database(QStringLiteral("ws2"));
        // Agent 1 is the row that the tests fight over from the two connections.
        ASSERT_TRUE(QSqlQuery(ws1).exec(
            QStringLiteral("INSERT INTO VODAV_AGENTEPOLITICO (CODIGO, NOME) VALUES (1, 'MARIA')")));
    }
    void TearDown() override {
        // The fixture's handles are emptied before closeFirebird runs, so no copy held here still
        // refers to the named connections.
        ws1 = ws2 = QSqlDatabase();
        closeFirebird(QStringLiteral("ws1"));
        closeFirebird(QStringLiteral("ws2"));
    }
    QString path;
    QSqlDatabase ws1, ws2;
};

// The installation's Veld.ini sets the wait for locked rows to one second.
struct OneSecondLockWait : TwoWorkstations {
    // The base fixture opens the connections first; then Veld.ini is written and VELD_PROGRAM_DIR
    // points at the temporary folder, so code that reads the program folder's Veld.ini finds this
    // file.
    void SetUp() override {
        TwoWorkstations::SetUp();
        writeLockWait(1);
        qputenv("VELD_PROGRAM_DIR", program.path().toUtf8());
    }
    // Opening with WriteOnly truncates the file, so each call leaves only the one key;
    // writeLockWait(3) leaves "[VODAV]\r\nESPERA_BLOQUEIO=3\r\n". The file is flushed when the
    // QFile goes out of scope.
    void writeLockWait(int seconds) {
        QFile ini(program.filePath(QStringLiteral("Veld.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[VODAV]\r\nESPERA_BLOQUEIO=%1\r\n").arg(seconds).toLatin1());
    }
    void TearDown() override {
        // The variable is cleared before the connections close, so later tests do not read this
        // fixture's folder once it is deleted.
        qunsetenv("VELD_PROGRAM_DIR");
        TwoWorkstations::TearDown();
    }
    // Whether the lock-conflict message was shown.
    bool toldLockConflict() const {
        // This is a prefix match, so a shown text that starts with the lock-conflict message
        // counts even when more text follows it.
        for (const QString& text : dialogs.texts())
            if (text.startsWith(lockConflictMessage()))
                return true;
        return false;
    }
    QTemporaryDir program;
    ScriptedDialogs dialogs;
    // Members are destroyed in reverse order, so scope goes before the dialogs object it was built
    // on.
    ScopedDialogs scope{dialogs};
};

} // namespace

// ws1 keeps row 1 updated in an open transaction while ws2, held to one second, tries the same
// update; the save must fail, report the limit as expired and leave a lock-conflict error text.
TEST_F(TwoWorkstations, ASaveMeetingALockedRowGivesUpAfterTheLimitAsALockConflict) {
    ASSERT_TRUE(ws1.transaction());
    ASSERT_TRUE(QSqlQuery(ws1).exec(
        QStringLiteral("UPDATE VODAV_AGENTEPOLITICO SET NOME = 'JOANA' WHERE CODIGO = 1")));

    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(ws2.transaction());
    QSqlQuery save(ws2);
    bool saved = false;
    bool expired = false;
    {
        // The limit has its own block, so it is gone before ws2 rolls back; expired() is read
        // while the limit still exists.
        LockWaitLimit limit(ws2, 1);
        saved =
            limit.exec(save, QStringLiteral("UPDATE VODAV_AGENTEPOLITICO SET NOME = 'ANA' WHERE CODIGO = 1"));
        expired = limit.expired();
    }
    EXPECT_FALSE(saved);
    EXPECT_TRUE(expired);
    // Fifteen seconds is a wide ceiling over the one-second limit; it only shows that the save did
    // not wait without end.
    EXPECT_LT(clock.elapsed(), 15000);
    EXPECT_TRUE(isLockConflict(save.lastError().text())) << save.lastError().text().toStdString();
    // ws2's failed transaction is ended here; the retry below runs without an explicit
    // transaction.
    EXPECT_TRUE(ws2.rollback());

    // The other workstation commits: the same save now goes through, and the
    // connection is not left cancelled.
    ASSERT_TRUE(ws1.commit());
    // This is a new limit on the same connection. With ws1 committed the row is free, so the
    // update needs no wait and expired() stays false.
    LockWaitLimit limit(ws2, 5);
    QSqlQuery again(ws2);
    EXPECT_TRUE(
        limit.exec(again, QStringLiteral("UPDATE VODAV_AGENTEPOLITICO SET NOME = 'ANA' WHERE CODIGO = 1")))
        << again.lastError().text().toStdString();
    EXPECT_FALSE(limit.expired());
}

// Two lock texts are recognised; a constraint violation and an empty text are not.
TEST(LockWait, OnlyLockTextsAreLockConflicts) {
    EXPECT_TRUE(isLockConflict(QStringLiteral("deadlock update conflicts with concurrent update")));
    EXPECT_TRUE(isLockConflict(QStringLiteral("lock time-out on wait transaction")));
    EXPECT_FALSE(isLockConflict(QStringLiteral("violation of FOREIGN KEY constraint \"FK_X\"")));
    EXPECT_FALSE(isLockConflict(QString()));
}

TEST_F(OneSecondLockWait, TheLimitIsPerStatementNotPerTransaction) {
    // Three seconds per statement; four statements that each wait about a
    // second for a row the other workstation holds and then lets go.
    writeLockWait(3);
    // Rows 2 to 4 join row 1 from SetUp, giving four rows to lock in turn.
    for (int code = 2; code <= 4; ++code)
        ASSERT_TRUE(QSqlQuery(ws1).exec(
            QStringLiteral("INSERT INTO VODAV_AGENTEPOLITICO (CODIGO, NOME) VALUES (%1, 'MARIA')")
                .arg(code)));
    QSemaphore locked;
    // The thread opens its own connection, ws3, because Qt lets a database connection be used only
    // from the thread that created it.
    std::thread other([this, &locked] {
        {
            // The inner block ends ws3's handle before closeFirebird removes the connection.
            openFirebird(QStringLiteral("ws3"), FirebirdSettings{path, {}});
            QSqlDatabase ws3 = QSqlDatabase::database(QStringLiteral("ws3"));
            for (int code = 1; code <= 4; ++code) {
                ws3.transaction();
                QSqlQuery(ws3).exec(
                    QStringLiteral("UPDATE VODAV_AGENTEPOLITICO SET NOME = 'JOANA' WHERE CODIGO = %1")
                        .arg(code));
                // The release comes after the update, so the main thread's acquire lets it through
                // only once this row is locked. Its update then waits until the rollback a second
                // later.
                locked.release();
                QThread::msleep(1000);
                // Each rollback frees one row; the next pass locks the next row, which ws2's
                // transaction has not touched yet.
                ws3.rollback();
            }
        }
        closeFirebird(QStringLiteral("ws3"));
    });

    QElapsedTimer clock;
    clock.start();
    bool committed = false;
    {
        TransactionGuard t(ws2);
        ASSERT_TRUE(t.started());
        for (int code = 1; code <= 4; ++code) {
            // There is one acquire for each release, which keeps the two loops in step row by row.
            locked.acquire();
            QSqlQuery save(ws2);
            EXPECT_TRUE(execLimited(
                save,
                QStringLiteral("UPDATE VODAV_AGENTEPOLITICO SET NOME = 'ANA' WHERE CODIGO = %1").arg(code)))
                << code << ": " << save.lastError().text().toStdString();
        }
        // The commit happens inside the block, so the guard's destructor finds nothing left to
        // roll back.
        committed = t.commit();
    }
    other.join();
    EXPECT_TRUE(committed);
    // Four waits of about a second each add up to more than the three-second limit, which a limit
    // counted over the whole transaction would have cut short.
    EXPECT_GT(clock.elapsed(), 3500); // together longer than one statement may take
    QSqlQuery stored(ws1);
    ASSERT_TRUE(stored.exec(QStringLiteral("SELECT COUNT(*) FROM VODAV_AGENTEPOLITICO WHERE NOME = 'ANA'")) &&
                stored.next());
    // All four updates were stored; none of them was cancelled by the limit.
    EXPECT_EQ(stored.value(0).toInt(), 4);
}

// ws2's transaction sits idle past the one-second limit before its save. The save must still fail
// as a lock conflict within bounds, and a later statement must run.
TEST_F(OneSecondLockWait, AStatementAfterAnIdleSpellStillGivesUpAfterTheLimit) {
    ASSERT_TRUE(ws1.transaction());
    ASSERT_TRUE(QSqlQuery(ws1).exec(
        QStringLiteral("UPDATE VODAV_AGENTEPOLITICO SET NOME = 'JOANA' WHERE CODIGO = 1")));

    TransactionGuard t(ws2);
    ASSERT_TRUE(t.started());
    QThread::msleep(1500); // longer than the limit, with no statement running
    QElapsedTimer clock;
    clock.start();
    QSqlQuery save(ws2);
    EXPECT_FALSE(
        execLimited(save, QStringLiteral("UPDATE VODAV_AGENTEPOLITICO SET NOME = 'ANA' WHERE CODIGO = 1")));
    EXPECT_LT(clock.elapsed(), 15000);
    EXPECT_TRUE(isLockConflict(save.lastError().text())) << save.lastError().text().toStdString();
    // Both transactions end here, so the row is free and the next update needs no wait.
    t.rollback();
    EXPECT_TRUE(ws1.rollback());

    // Nothing is left cancelled on the connection: the next statement runs.
    QSqlQuery next(ws2);
    EXPECT_TRUE(next.exec(QStringLiteral("UPDATE VODAV_AGENTEPOLITICO SET NOME = 'ANA' WHERE CODIGO = 1")))
        << next.lastError().text().toStdString();
}

// A RegisterRecord on ws2 edits agent 1 while ws1 holds the row. save() returns the lock-conflict
// text, TRATA_ERRO shows the message, and the record stays in edit mode with NOME set to ANA. A
// second save after ws1 commits stores the edit.
TEST_F(OneSecondLockWait, ARegisterSaveGivesUpOnALockedRowAndKeepsTheEditForTheRetry) {
    ASSERT_TRUE(ws1.transaction());
    ASSERT_TRUE(QSqlQuery(ws1).exec(
        QStringLiteral("UPDATE VODAV_AGENTEPOLITICO SET NOME = 'JOANA' WHERE CODIGO = 1")));

    RegisterRecord agent(
        ws2, {QStringLiteral("VODAV_AGENTEPOLITICO"), QStringLiteral("CODIGO"), {"CODIGO", "NOME"}, true});
    ASSERT_TRUE(agent.load(QStringLiteral("SELECT CODIGO, NOME FROM VODAV_AGENTEPOLITICO WHERE CODIGO = 1")));
    ASSERT_TRUE(agent.edit());
    agent.setValue(QStringLiteral("NOME"), QStringLiteral("ANA"));
    QElapsedTimer clock;
    clock.start();
    const QString error = agent.save();
    EXPECT_LT(clock.elapsed(), 15000);
    ASSERT_TRUE(isLockConflict(error)) << error.toStdString();
    // TRATA_ERRO must return true for this error, and the next check looks for its message among
    // the scripted dialogs.
    EXPECT_TRUE(TRATA_ERRO(error));
    EXPECT_TRUE(toldLockConflict()) << dialogs.texts().join(u'|').toStdString();
    EXPECT_TRUE(agent.isEditing());
    EXPECT_EQ(agent.value(QStringLiteral("NOME")).toString(), QStringLiteral("ANA"));

    // The other workstation commits; the user's retry stores the edit.
    ASSERT_TRUE(ws1.commit());
    // An empty string from save() means success; the earlier non-empty return carried the database
    // error.
    EXPECT_EQ(agent.save(), QString());
    QSqlQuery stored(ws1);
    ASSERT_TRUE(stored.exec(QStringLiteral("SELECT NOME FROM VODAV_AGENTEPOLITICO WHERE CODIGO = 1")) &&
                stored.next());
    EXPECT_EQ(stored.value(0).toString().trimmed(), QStringLiteral("ANA"));
}

// ws1 holds ordenador 7 while startup corrections run on ws2. The first run must give up within
// bounds and show the lock conflict. After ws1 commits, a second run shows nothing and leaves
// UNIDADE null.
TEST_F(OneSecondLockWait, StartUpCorrectionsGiveUpOnALockedRowAndTheNextStartMakesThem) {
    // UNIDADE starts as an empty string; the null read at the end shows the correction was made on
    // the second run.
    ASSERT_TRUE(QSqlQuery(ws1).exec(
        QStringLiteral("INSERT INTO VODAV_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE) VALUES (7, 1, '')")));
    ASSERT_TRUE(ws1.transaction());
    // CODIGO_AG keeps its value; the update only serves to put a lock on row 7 inside ws1's
    // transaction.
    ASSERT_TRUE(
        QSqlQuery(ws1).exec(QStringLiteral("UPDATE VODAV_ORDENADOR SET CODIGO_AG = 1 WHERE CODIGO = 7")));

    QElapsedTimer clock;
    clock.start();
    runStartupCorrections(ws2);
    EXPECT_LT(clock.elapsed(), 15000);
    EXPECT_TRUE(toldLockConflict()) << dialogs.texts().join(u'|').toStdString();

    ASSERT_TRUE(ws1.commit());
    // The record of shown dialogs is cleared, so the emptiness check sees only the second run.
    dialogs.shown.clear();
    runStartupCorrections(ws2);
    EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.texts().join(u'|').toStdString();
    QSqlQuery unit(ws1);
    ASSERT_TRUE(unit.exec(QStringLiteral("SELECT UNIDADE FROM VODAV_ORDENADOR WHERE CODIGO = 7")) &&
                unit.next());
    EXPECT_TRUE(unit.value(0).isNull());
}

// Four lost-connection texts are recognised, while a lock text, a constraint violation and an
// empty text are not. The report for a lost connection holds one message, which says that what was
// typed was kept.
TEST(LockWait, ALostConnectionIsToldApartFromOtherErrors) {
    for (const char* text :
         {"Error reading data from the connection.", "connection lost to database",
          "Unable to complete network request to host \"10.0.0.5\".", "connection shutdown"})
        EXPECT_TRUE(isConnectionLost(QString::fromLatin1(text))) << text;
    for (const char* text : {"deadlock", "violation of FOREIGN KEY constraint \"FK_X\"", ""})
        EXPECT_FALSE(isConnectionLost(QString::fromLatin1(text))) << text;
    const ErrorReport r = describeDatabaseError(QStringLiteral("Error reading data from the connection."));
    ASSERT_EQ(r.messages.size(), 1);
    // Only the first 30 characters are compared, since lostConnectionMessage is called here with
    // an empty argument.
    EXPECT_TRUE(r.messages[0].text.startsWith(lostConnectionMessage(QString()).left(30)));
    EXPECT_TRUE(r.messages[0].text.contains(QStringLiteral("o que você digitou foi mantido")));
}
