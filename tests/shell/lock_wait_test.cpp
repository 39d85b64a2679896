// A save that meets a row locked by another workstation waits a bounded time,
// then fails as a lock conflict instead of freezing the window.
#include "TestDatabase.h"
#include "shell/FirebirdConnection.h"
#include "shell/LockWait.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

struct TwoWorkstations : ::testing::Test {
    void SetUp() override {
        const QString path = createTestDatabase(QStringLiteral("lockwait"));
        ASSERT_TRUE(openFirebird(QStringLiteral("ws1"), FirebirdSettings{path, {}}));
        ASSERT_TRUE(openFirebird(QStringLiteral("ws2"), FirebirdSettings{path, {}}));
        ws1 = QSqlDatabase::database(QStringLiteral("ws1"));
        ws2 = QSqlDatabase::database(QStringLiteral("ws2"));
        ASSERT_TRUE(QSqlQuery(ws1).exec(
            QStringLiteral("INSERT INTO VODAV_AGENTEPOLITICO (CODIGO, NOME) VALUES (1, 'MARIA')")));
    }
    void TearDown() override {
        ws1 = ws2 = QSqlDatabase();
        closeFirebird(QStringLiteral("ws1"));
        closeFirebird(QStringLiteral("ws2"));
    }
    QSqlDatabase ws1, ws2;
};

} // namespace

TEST_F(TwoWorkstations, ASaveMeetingALockedRowGivesUpAfterTheLimitAsALockConflict) {
    ASSERT_TRUE(ws1.transaction());
    ASSERT_TRUE(QSqlQuery(ws1).exec(QStringLiteral("UPDATE VODAV_AGENTEPOLITICO SET NOME = 'JOANA' WHERE CODIGO = 1")));

    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(ws2.transaction());
    QSqlQuery save(ws2);
    bool saved = false;
    bool expired = false;
    {
        LockWaitLimit limit(ws2, 1);
        saved = save.exec(QStringLiteral("UPDATE VODAV_AGENTEPOLITICO SET NOME = 'ANA' WHERE CODIGO = 1"));
        expired = limit.expired();
    }
    EXPECT_FALSE(saved);
    EXPECT_TRUE(expired);
    EXPECT_LT(clock.elapsed(), 15000);
    EXPECT_TRUE(isLockConflict(save.lastError().text())) << save.lastError().text().toStdString();
    EXPECT_TRUE(ws2.rollback());

    // The other workstation commits: the same save now goes through, and the
    // connection is not left cancelled.
    ASSERT_TRUE(ws1.commit());
    LockWaitLimit limit(ws2, 5);
    QSqlQuery again(ws2);
    EXPECT_TRUE(again.exec(QStringLiteral("UPDATE VODAV_AGENTEPOLITICO SET NOME = 'ANA' WHERE CODIGO = 1")))
        << again.lastError().text().toStdString();
    EXPECT_FALSE(limit.expired());
}

TEST(LockWait, OnlyLockTextsAreLockConflicts) {
    EXPECT_TRUE(isLockConflict(QStringLiteral("deadlock update conflicts with concurrent update")));
    EXPECT_TRUE(isLockConflict(QStringLiteral("lock time-out on wait transaction")));
    EXPECT_FALSE(isLockConflict(QStringLiteral("violation of FOREIGN KEY constraint \"FK_X\"")));
    EXPECT_FALSE(isLockConflict(QString()));
}
