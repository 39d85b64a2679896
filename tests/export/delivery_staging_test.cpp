// A delivery folder holds either the previous delivery or the new one whole:
// staged files move over the old ones only at commit; a failed run, a killed
// run and a second run at the same time leave it as it was.
#include "export/DeliveryStaging.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

QByteArray read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

struct Delivery : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        folder = tmp.path() + u'/';
        write(folder + "A.txt", "old A");
        write(folder + "B.txt", "old B");
    }
    // What a user sees in the folder: the names and contents of its files.
    QString contents() const {
        QStringList out;
        for (const QString& n : QDir(folder).entryList(
                 QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
            out << n + u'=' + QString::fromLatin1(read(folder + n));
        return out.join(u' ');
    }
    QTemporaryDir tmp;
    QString folder;
};

} // namespace

TEST_F(Delivery, FilesReplaceThePreviousDeliveryOnlyWhenCommitted) {
    DeliveryStaging run(folder);
    QString message;
    ASSERT_TRUE(run.begin(&message)) << message.toStdString();
    write(run.stagedPath("A.txt"), "new A");
    write(run.stagedPath("B.txt"), "new B");
    EXPECT_EQ(read(folder + "A.txt"), "old A"); // nothing visible before the commit
    ASSERT_TRUE(run.commit(&message)) << message.toStdString();
    EXPECT_EQ(contents(), u"A.txt=new A B.txt=new B"_qs);
}

TEST_F(Delivery, AFailedCancelledOrKilledRunLeavesThePreviousDeliveryWhole) {
    {
        DeliveryStaging failed(folder);
        QString message;
        ASSERT_TRUE(failed.begin(&message));
        write(failed.stagedPath("A.txt"), "half of A");
        failed.discard();
    }
    EXPECT_EQ(contents(), u"A.txt=old A B.txt=old B"_qs);
    {
        DeliveryStaging destroyedMidway(folder);
        QString message;
        ASSERT_TRUE(destroyedMidway.begin(&message));
        write(destroyedMidway.stagedPath("A.txt"), "half of A");
    }
    EXPECT_EQ(contents(), u"A.txt=old A B.txt=old B"_qs);

    // A killed run leaves its staging folder (and its lock) behind; the next
    // run clears them and starts afresh.
    QDir().mkpath(folder + DeliveryStaging::stagingFolderName());
    write(folder + DeliveryStaging::stagingFolderName() + "/A.txt", "half of A");
    write(folder + DeliveryStaging::lockFileName(),
          "999999\nsagrespi-cli\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    DeliveryStaging next(folder);
    QString message;
    ASSERT_TRUE(next.begin(&message)) << message.toStdString();
    next.discard();
    EXPECT_EQ(contents(), u"A.txt=old A B.txt=old B"_qs);
}

TEST_F(Delivery, MovesCutShortAreFinishedByTheNextRun) {
    // Killed after marking its staging folder complete and moving A only.
    const QString staging = folder + DeliveryStaging::stagingFolderName() + u'/';
    QDir().mkpath(staging);
    write(folder + "A.txt", "new A");
    write(staging + "B.txt", "new B");
    write(staging + ".completo", "");
    DeliveryStaging next(folder);
    QString message;
    ASSERT_TRUE(next.begin(&message)) << message.toStdString();
    next.discard();
    EXPECT_EQ(contents(), u"A.txt=new A B.txt=new B"_qs);
}

TEST_F(Delivery, ASecondRunIntoTheSameFolderIsRefusedAndSaysWhoHoldsIt) {
    DeliveryStaging first(folder);
    QString message;
    ASSERT_TRUE(first.begin(&message));
    DeliveryStaging second(folder);
    EXPECT_FALSE(second.begin(&message));
    EXPECT_TRUE(message.startsWith(u"Outra geração de arquivos está em andamento nesta pasta"_qs))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("processo %1").arg(QCoreApplication::applicationPid())))
        << message.toStdString();
    first.discard();
    EXPECT_TRUE(second.begin(&message)) << message.toStdString();
}
