// The transaction guard: changes stay only when committed; a guard that could
// not begin says why and commits nothing.
#include "DatabaseTestCase.h"
#include "registers/RowTable.h"
#include "shell/Reconnect.h"
#include "shell/TransactionGuard.h"

namespace {

class TransactionGuardTest : public DatabaseTestCase {
protected:
    void insertClient(const char* name) {
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO CADCLI (MEXER, CLNT1) VALUES ('2012', '%1')")
                               .arg(QLatin1String(name))))
            << q.lastError().text().toStdString();
    }
    int clients() { return count("SELECT COUNT(*) FROM CADCLI"); }
};

} // namespace

TEST_F(TransactionGuardTest, ChangesStayOnlyWhenCommitted) {
    {
        TransactionGuard t(db);
        ASSERT_TRUE(t.started());
        insertClient("LEFT UNCOMMITTED");
        EXPECT_EQ(clients(), 2);
    }
    EXPECT_EQ(clients(), 1);

    {
        TransactionGuard t(db);
        insertClient("ROLLED BACK");
        t.rollback();
        EXPECT_FALSE(t.commit());
    }
    EXPECT_EQ(clients(), 1);

    {
        TransactionGuard t(db);
        insertClient("COMMITTED");
        EXPECT_TRUE(t.commit());
        EXPECT_FALSE(t.error().isValid());
    }
    EXPECT_EQ(clients(), 2);
}

TEST_F(TransactionGuardTest, AGuardInsideAnOpenTransactionNeitherCommitsNorRollsBackTheOuterOne) {
    TransactionGuard outer(db);
    ASSERT_TRUE(outer.started());
    insertClient("OUTER");
    {
        TransactionGuard inner(db);
        EXPECT_FALSE(inner.started());
        EXPECT_FALSE(inner.commit());
    }
    EXPECT_EQ(clients(), 2);
    EXPECT_TRUE(outer.commit());
    EXPECT_EQ(clients(), 2);
}

// A connection left closed (an earlier attempt to open it again found the
// server down) is opened again by the next read; never inside a guard's
// transaction, whose later statements would run outside it.
TEST_F(TransactionGuardTest, AClosedConnectionIsOpenedAgainByTheNextReadOutsideAGuardOnly) {
    const QString sql = QStringLiteral("SELECT CLNT1 FROM CADCLI");
    db.close();
    RowTable rows = readRows(db, sql);
    EXPECT_TRUE(rows.ok()) << rows.error.toStdString();
    EXPECT_EQ(rows.rows.size(), 1);
    QString why;
    db.close();
    EXPECT_TRUE(ensureConnection(db, &why)) << why.toStdString();
    EXPECT_TRUE(db.isOpen());

    TransactionGuard t(db);
    ASSERT_TRUE(t.started());
    db.close();
    EXPECT_FALSE(readRows(db, sql).ok());
    EXPECT_FALSE(db.isOpen());
}
