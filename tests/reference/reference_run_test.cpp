// Whole command-line runs on the demo installation, compared byte for byte
// with the deliveries stored in tests/data/reference: January (initial files,
// chart of accounts, insertion dates stamped) and March. Each month runs on
// its own copy of the demo installation (March on the database January left), answering the pre-flight
// questions with --continue. After an intended change to what is written, run this test with
// SAGRES_UPDATE_REFERENCE=1 to store the new deliveries (see tests/data/README.md) and say why in the commit.
#include "ByteCompare.h"
#include "CliRun.h"
#include "DemoCopy.h"
#include "TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString referenceRoot = QStringLiteral(SAGRES_SOURCE_DIR "/tests/data/reference");

// What a run leaves to compare: the 41 files and the error log.
QStringList deliveryFiles(const QString& installation) {
    QStringList files = QDir(installation + QStringLiteral("/SAGRES"))
                            .entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    for (QString& f : files)
        f.prepend(QStringLiteral("SAGRES/"));
    files << QStringLiteral("LOG_ERROS.XML");
    return files;
}

bool updating() {
    return qEnvironmentVariableIntValue("SAGRES_UPDATE_REFERENCE") == 1;
}

} // namespace

TEST(ReferenceRun, JanuaryAndMarchWriteTheStoredDeliveries) {
    QTemporaryDir root(testRoot() + QStringLiteral("/reference-XXXXXX"));
    ASSERT_TRUE(root.isValid());

    for (const char* month : {"01", "03"}) {
        SCOPED_TRACE(month);
        const QString installation = root.filePath(QStringLiteral("month") + QLatin1String(month));
        QString error;
        ASSERT_TRUE(copyDemoInstallation(installation, &error)) << error.toStdString();
        // March runs on the year as January's export left it (insertion dates
        // stamped), as a municipality delivers its months in order.
        const QString january = demoDatabasePath(root.filePath(QStringLiteral("month01")));
        if (QLatin1String(month) != QLatin1String("01")) {
            ASSERT_TRUE(QFile::remove(demoDatabasePath(installation)) &&
                        QFile::copy(january, demoDatabasePath(installation)));
        }
        // Exit code 3: the files are written and the demo's deliberate data errors are logged.
        const CliRun run = runCli({QStringLiteral("export"), QStringLiteral("--month"), QLatin1String(month),
                                   QStringLiteral("--entity"), QStringLiteral("1"), QStringLiteral("--out"),
                                   installation + QStringLiteral("/SAGRES/"), QStringLiteral("--continue")},
                                  installation);
        ASSERT_EQ(run.exitCode, 3) << run.output.toStdString();
        const QStringList written = deliveryFiles(installation);
        EXPECT_EQ(written.size(), 42);

        const QString reference = referenceRoot + QLatin1Char('/') + QLatin1String(month);
        if (updating()) {
            QDir(reference).removeRecursively();
            QDir().mkpath(reference + QStringLiteral("/SAGRES"));
            for (const QString& f : written)
                ASSERT_TRUE(
                    QFile::copy(installation + QLatin1Char('/') + f, reference + QLatin1Char('/') + f))
                    << f.toStdString();
            std::printf("stored %lld files in %s\n", static_cast<long long>(written.size()),
                        qPrintable(reference));
            continue;
        }
        EXPECT_EQ(written, deliveryFiles(reference)) << "the run wrote other files than the stored delivery";
        for (const QString& f : written)
            EXPECT_TRUE(sameFile(reference + QLatin1Char('/') + f, installation + QLatin1Char('/') + f));
    }
}
