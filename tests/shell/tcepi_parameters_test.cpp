// TCEPIPARAM.ini is shared with the suite's other modules: each part of the
// program writes back only its own keys and every other byte stays.
#include "TestFiles.h"
#include "shell/TcepiParameters.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// As another module leaves it: a comment, a key of its own, another
// section, Windows-1252 text ("Diretório").
const QByteArray stored = "; VELD\r\n"
                          "[PCEPI]\r\n"
                          "CAMINHO=C:\\Diret\xF3rio\\\r\n"
                          "UNIDADE=201\r\n"
                          "OUTRO=x\r\n"
                          "PNLERRO=30\r\n"
                          "ENTE_TRANS=7\r\n"
                          "\r\n"
                          "[OUTRA]\r\n"
                          "CAMINHO=y\r\n";

// read fills outputFolder, unit, fileListShare and enteTrans from CAMINHO, UNIDADE, PNLERRO and
// ENTE_TRANS; missing keys read as empty or false. OUTRO and [OUTRA] belong to other modules.
TEST(TcepiParameters, ReadsEveryKeyAndWritesOnlyItsGroup) {
    QTemporaryDir dir;
    const QString path = dir.filePath("TCEPIPARAM.ini");
    writeAll(path, stored);

    TcepiParameters p = TcepiParameters::read(path);
    EXPECT_EQ(p.outputFolder, QStringLiteral("C:\\Diretório\\"));
    EXPECT_EQ(p.unit, "201");
    EXPECT_EQ(p.fileListShare, 30);
    EXPECT_EQ(p.enteTrans, "7");
    EXPECT_EQ(p.camRecExtra, "");
    EXPECT_FALSE(p.licitacao);

    // Written back unchanged, each group leaves the file's bytes as they were.
    for (auto keys : {TcepiParameters::Keys::LastRun, TcepiParameters::Keys::Divider}) {
        ASSERT_TRUE(p.write(path, keys));
        EXPECT_EQ(readAll(path), stored);
    }

    p.unit = "301";
    p.fileListShare = 45;
    p.enteTrans = "9";
    p.camDepExtra = "21120";
    // LastRun writes UNIDADE but not PNLERRO, even though fileListShare has changed too.
    ASSERT_TRUE(p.write(path, TcepiParameters::Keys::LastRun));
    QByteArray expected = QByteArray(stored).replace("UNIDADE=201", "UNIDADE=301");
    EXPECT_EQ(readAll(path), expected);
    ASSERT_TRUE(p.write(path, TcepiParameters::Keys::Transfers));
    // Transfers adds its missing keys right after ENTE_TRANS, with an empty text as empty and
    // false written as 0.
    expected.replace("ENTE_TRANS=7\r\n",
                     "ENTE_TRANS=9\r\nCAM_REC_EXTRA=\r\nCAM_DEP_EXTRA=21120\r\nLICITACAO=0\r\n");
    EXPECT_EQ(readAll(path), expected);
    // Only Divider writes the share, as PNLERRO.
    ASSERT_TRUE(p.write(path, TcepiParameters::Keys::Divider));
    EXPECT_EQ(readAll(path), expected.replace("PNLERRO=30", "PNLERRO=45"));
}

TEST(TcepiParameters, MissingFileReadsEmptyAndIsCreatedWithTheGroupOnly) {
    QTemporaryDir dir;
    const QString path = dir.filePath("TCEPIPARAM.ini");
    // A missing file leaves every field empty or unset.
    const TcepiParameters none = TcepiParameters::read(path);
    EXPECT_TRUE(none.outputFolder.isEmpty());
    EXPECT_FALSE(none.fileListShare.has_value());

    TcepiParameters p;
    p.outputFolder = "/srv/SAGRES/";
    p.unit = "201";
    ASSERT_TRUE(p.write(path, TcepiParameters::Keys::LastRun));
    EXPECT_EQ(readAll(path), QByteArray("[PCEPI]\r\nCAMINHO=/srv/SAGRES/\r\nUNIDADE=201\r\n"));
    // No share of the user's own yet: nothing to keep.
    ASSERT_TRUE(p.write(path, TcepiParameters::Keys::Divider));
    EXPECT_EQ(readAll(path), QByteArray("[PCEPI]\r\nCAMINHO=/srv/SAGRES/\r\nUNIDADE=201\r\n"));
}

// Whole numbers from 0 to 100 are read as shares. 99, values out of range, text and an empty value
// all read as no share.
TEST(TcepiParameters, FileListShareIsAWholePercentOtherThan99) {
    QTemporaryDir dir;
    const QString path = dir.filePath("TCEPIPARAM.ini");
    const struct {
        const char* pnlErro;
        std::optional<int> share;
    } shares[] = {{"0", 0},
                  {"100", 100},
                  {"70", 70},
                  {"99", std::nullopt},
                  {"101", std::nullopt},
                  {"-1", std::nullopt},
                  {"abc", std::nullopt},
                  {"", std::nullopt}};
    for (const auto& c : shares) {
        writeAll(path, QByteArray("[PCEPI]\r\nPNLERRO=") + c.pnlErro + "\r\n");
        EXPECT_EQ(TcepiParameters::read(path).fileListShare, c.share) << c.pnlErro;
    }
}

} // namespace
