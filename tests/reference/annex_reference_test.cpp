// The demo's annexes as the command line writes them, compared byte for byte
// with the spreadsheets stored in tests/data/annexes: every annex the command
// line prints, with its default options, consolidated, for March and December
// 2011. The spreadsheets hold no date or time of printing (page headers and
// footers stay out of them), so every cell is compared. After an intended
// change to what an annex prints, run this test with SAGRES_UPDATE_REFERENCE=1
// to store the new spreadsheets (see tests/data/README.md) and say why in the
// commit.
#include "ByteCompare.h"
#include "CliRun.h"
#include "TestDatabase.h"
#include "TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString annexRoot = QStringLiteral(SAGRES_SOURCE_DIR "/tests/data/annexes");
// Annexes XI and XIII print nothing: they only show a message.
const char* const kAnnexes[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XII"};

bool updating() {
    return qEnvironmentVariableIntValue("SAGRES_UPDATE_REFERENCE") == 1;
}

TEST(AnnexReference, MarchAndDecemberWriteTheStoredSpreadsheets) {
    QTemporaryDir root(testRoot() + QStringLiteral("/annex-reference-XXXXXX"));
    ASSERT_TRUE(root.isValid());
    const QString demo = root.filePath(QStringLiteral("demo"));
    const CliRun made = runCli({QStringLiteral("demo"), demo});
    ASSERT_EQ(made.exitCode, 0) << made.output.toStdString();

    for (const char* month : {"03", "12"}) {
        const QString reference = annexRoot + QLatin1Char('/') + QLatin1String(month);
        if (updating())
            QDir().mkpath(reference);
        for (const char* annex : kAnnexes) {
            const QString name = QStringLiteral("ANEXO_%1.csv").arg(QLatin1String(annex));
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(month), name).toStdString());
            const QString written = root.filePath(QLatin1String(month) + QLatin1Char('_') + name);
            const CliRun run =
                runCli({QStringLiteral("annex"), QLatin1String(annex), QStringLiteral("--month"),
                        QLatin1String(month), QStringLiteral("--csv"), written},
                       demo);
            ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
            const QString stored = reference + QLatin1Char('/') + name;
            if (updating()) {
                QFile::remove(stored);
                ASSERT_TRUE(QFile::copy(written, stored)) << stored.toStdString();
                continue;
            }
            EXPECT_TRUE(sameBytes(readAll(stored), readAll(written)));
        }
    }
}

} // namespace
