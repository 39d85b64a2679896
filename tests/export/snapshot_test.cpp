// One month is one moment: every file of a run reads the same snapshot of the
// database, whatever other workstations commit while the run goes on.
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "export/ExportFileJob.h"
#include "export/ExportRun.h"
#include "sagres/RecordBuilder.h"
#include "shell/FirebirdConnection.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Checks that an export run reads one fixed view of the database for all its files. It opens two
// connections to one new database, stores entity 1 through the exporting connection, and runs a
// March export whose writer lookup gives writers of its own only to files 2 and 3. File 2's writer
// counts the entities and then commits entity 2 through the other connection. File 3's writer
// counts again. Both counts must be 1, and the exporting connection sees 2 only after the run
// object is gone.
TEST(Snapshot, RowsCommittedByAnotherWorkstationDuringTheRunAreNotSeenByLaterFiles) {
    const QString path = createTestDatabase(QStringLiteral("snapshot"));
    ASSERT_TRUE(openFirebird(QStringLiteral("exporting"), FirebirdSettings{path, {}}));
    ASSERT_TRUE(openFirebird(QStringLiteral("otherWorkstation"), FirebirdSettings{path, {}}));
    QSqlDatabase db = QSqlDatabase::database(QStringLiteral("exporting"));
    QSqlDatabase other = QSqlDatabase::database(QStringLiteral("otherWorkstation"));
    ASSERT_TRUE(QSqlQuery(db).exec(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'A')")));

    QTemporaryDir out, program;
    ScriptedDialogs dialogs;
    ScopedDialogs scope(dialogs);
    // -1 tells a writer that never ran apart from a real count, and countEntities also gives -1
    // when its query fails.
    int seenByFile2 = -1, seenByFile3 = -1;
    auto countEntities = [&db] {
        QSqlQuery q(db);
        return q.exec(QStringLiteral("SELECT COUNT(*) FROM TABEMPRESA")) && q.next() ? q.value(0).toInt()
                                                                                     : -1;
    };
    {
        // The run lives in this block, so it is destroyed before the checks below, and the count
        // at the end reads the database after the run.
        ExportRun run(db, QStringLiteral("2011"));
        run.setLogPath(program.filePath(QStringLiteral("LOG_ERROS.XML")));
        run.setWriterLookup([&](int n) -> FileWriter {
            if (n == 2)
                return [&](ExportFileJob& job) {
                    // This count is taken before the commit, so 1 here shows only entity 1. File
                    // 3's count, taken after the commit, is the one that proves the snapshot.
                    seenByFile2 = countEntities();
                    // Another workstation registers an entity and commits.
                    EXPECT_TRUE(QSqlQuery(other).exec(
                        QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (2, 'B')")));
                    job.noRows();
                };
            if (n == 3)
                return [&](ExportFileJob& job) {
                    seenByFile3 = countEntities();
                    job.noRows();
                };
            return {};
        });
        ExportRequest r;
        r.chooseMonth(3);
        r.outputFolder = out.path() + QLatin1Char('/');
        r.unit = QStringLiteral("123456");
        r.entity = QStringLiteral("1");
        run.run(r);
    }
    EXPECT_EQ(seenByFile2, 1);
    EXPECT_EQ(seenByFile3, 1);
    EXPECT_EQ(countEntities(), 2); // after the run the connection sees the database as it is now
    // Drops this test's handles so that no copy of either connection is still held when both are
    // closed.
    db = other = QSqlDatabase();
    closeFirebird(QStringLiteral("exporting"));
    closeFirebird(QStringLiteral("otherWorkstation"));
}
