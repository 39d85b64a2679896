// A delivery folder holds either the previous delivery or the new one whole:
// staged files move over the old ones only at commit; a failed run, a killed
// run and a second run at the same time leave it as it was.
#include "export/DeliveryStaging.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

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

namespace {

// A folder with three files of a previous delivery and a run about to replace them.
struct Exchange {
    Exchange() {
        write(folder + "A.txt", "old A");
        write(folder + "B.txt", "old B");
        write(folder + "C.txt", "old C");
        ok = run.begin(&message);
        for (const char* name : {"A.txt", "B.txt", "C.txt"})
            write(run.stagedPath(name), QByteArray("new ") + name[0]);
    }
    // The folder's files and contents, the run's staging folder left out.
    QString contents() const {
        QStringList out;
        for (const QString& n :
             QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
            out << n + u'=' +
                       QString::fromLatin1(QFileInfo(folder + n).isDir() ? "<folder>" : read(folder + n));
        return out.join(u' ');
    }
    QString staging() const { return folder + DeliveryStaging::stagingFolderName() + u'/'; }
    QTemporaryDir tmp;
    QString folder = tmp.path() + u'/';
    DeliveryStaging run{folder};
    QString message;
    bool ok = false;
};

} // namespace

TEST(DeliveryExchange, AFolderInAFilesPlaceStopsTheRunBeforeTheFirstMove) {
    Exchange e;
    ASSERT_TRUE(e.ok) << e.message.toStdString();
    QFile::remove(e.folder + "B.txt");
    ASSERT_TRUE(QDir().mkpath(e.folder + "B.txt"));
    write(e.folder + "B.txt/kept.txt", "someone's file");

    EXPECT_FALSE(e.run.commit(&e.message));
    EXPECT_TRUE(e.run.previousKept());
    EXPECT_TRUE(e.message.contains(e.folder + "B.txt")) << e.message.toStdString();
    EXPECT_TRUE(e.message.contains(u"ela mantém a entrega anterior"_qs)) << e.message.toStdString();
    EXPECT_EQ(e.contents(), u"A.txt=old A B.txt=<folder> C.txt=old C"_qs);
    EXPECT_EQ(read(e.folder + "B.txt/kept.txt"), "someone's file");
    EXPECT_FALSE(QFileInfo::exists(e.staging()));
}

// A move that fails (a file of another user in a shared folder, a disk that
// goes away) at any point of the exchange: the previous delivery is put back
// whole; when even that fails, the message says whose each file is, and the
// next run finishes the exchange.
TEST(DeliveryExchange, AFailedMovePutsThePreviousDeliveryBackOrSaysWhoseEachFileIs) {
    using Move = std::function<bool(const QString& from, const QString& to, const Exchange& e)>;
    struct Case {
        const char* name;
        Move fails;
        const char* folderAfter;
        const char* said; // empty: the previous delivery is kept
    };
    const Case cases[] = {
        {"a previous file cannot be moved aside",
         [](auto& from, auto&, auto& e) { return from == e.folder + "B.txt"; },
         "A.txt=old A B.txt=old B C.txt=old C", ""},
        {"a new file cannot take its name",
         [](auto& from, auto&, auto& e) { return from == e.staging() + "C.txt"; },
         "A.txt=old A B.txt=old B C.txt=old C", ""},
        {"and a new file cannot be taken back",
         [](auto& from, auto& to, auto& e) {
             return from == e.staging() + "C.txt" ||
                    (from == e.folder + "B.txt" && to == e.staging() + "B.txt");
         },
         "A.txt=old A B.txt=new B C.txt=old C",
         "Arquivos da nova geração: B.txt.\rArquivos da entrega anterior: A.txt, C.txt.\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Exchange e;
        ASSERT_TRUE(e.ok) << e.message.toStdString();
        e.run.setMoveFailureForTests([&](const QString& from, const QString& to) {
            return c.fails(from, to, e) ? u"Operation not permitted"_qs : QString();
        });
        EXPECT_FALSE(e.run.commit(&e.message));
        const bool kept = !*c.said;
        EXPECT_EQ(e.run.previousKept(), kept);
        EXPECT_TRUE(e.message.contains(u"Operation not permitted"_qs)) << e.message.toStdString();
        EXPECT_EQ(e.message.contains(u"ela mantém a entrega anterior"_qs), kept) << e.message.toStdString();
        EXPECT_TRUE(e.message.contains(QString::fromUtf8(c.said))) << e.message.toStdString();
        EXPECT_EQ(e.contents(), QString::fromUtf8(c.folderAfter));
        EXPECT_EQ(QFileInfo::exists(e.staging()), !kept);
        if (!kept) {
            DeliveryStaging next(e.folder);
            ASSERT_TRUE(next.begin(&e.message)) << e.message.toStdString();
            next.discard();
            EXPECT_EQ(e.contents(), u"A.txt=new A B.txt=new B C.txt=new C"_qs);
        }
    }
}

// A link where the run keeps its own files, put there by anyone who can
// write to a shared folder: the run refuses, and what the link points to is
// neither emptied nor written.
TEST(DeliveryLinks, ALinkInPlaceOfTheStagingFolderOrTheLockIsRefusedAndNeverFollowed) {
    for (const QString& linkName : {DeliveryStaging::stagingFolderName(), DeliveryStaging::lockFileName()}) {
        SCOPED_TRACE(linkName.toStdString());
        QTemporaryDir tmp, elsewhere;
        const QString folder = tmp.path() + u'/';
        write(elsewhere.path() + "/precious.txt", "keep me");
        const QString target = linkName == DeliveryStaging::lockFileName()
                                   ? elsewhere.path() + "/precious.txt"
                                   : elsewhere.path();
        ASSERT_TRUE(QFile::link(target, folder + linkName));

        DeliveryStaging run(folder);
        QString message;
        EXPECT_FALSE(run.begin(&message));
        EXPECT_TRUE(message.contains(folder + linkName + u" é um link simbólico"_qs))
            << message.toStdString();
        EXPECT_EQ(read(elsewhere.path() + "/precious.txt"), "keep me");
        EXPECT_TRUE(QFileInfo(folder + linkName).isSymLink());
    }
}

TEST(DeliveryLinks, ALeftOverStagingFolderIsRemovedWithoutFollowingTheLinksInIt) {
    QTemporaryDir tmp, elsewhere;
    const QString folder = tmp.path() + u'/';
    const QString staging = folder + DeliveryStaging::stagingFolderName();
    write(elsewhere.path() + "/precious.txt", "keep me");
    ASSERT_TRUE(QDir().mkpath(staging));
    ASSERT_TRUE(QFile::link(elsewhere.path(), staging + "/pasta"));
    ASSERT_TRUE(QFile::link(elsewhere.path() + "/precious.txt", staging + "/123456032011Acao.txt"));

    DeliveryStaging run(folder);
    QString message;
    ASSERT_TRUE(run.begin(&message)) << message.toStdString();
    QFile staged;
    ASSERT_TRUE(run.openStaged("123456032011Acao.txt", staged, &message)) << message.toStdString();
    staged.write("new");
    staged.close();
    ASSERT_TRUE(run.commit(&message)) << message.toStdString();
    EXPECT_EQ(read(elsewhere.path() + "/precious.txt"), "keep me");
    EXPECT_EQ(read(folder + "123456032011Acao.txt"), "new");
}
