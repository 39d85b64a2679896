/*
 * Tests how installation folders and the database path come from Veld.ini settings, how the
 * installation folder is chosen, and how IniFile and the Windows-1252 helpers read and write
 * bytes. ProgramFolder points VELD_PROGRAM_DIR at a temporary folder, so VeldIni::read,
 * CAMINHO_SISTEMA and setBlocoNotas use a Veld.ini written there. The file tests compare whole
 * files with readAll, which shows that untouched lines keep their exact bytes and only changed or
 * new keys are written.
 */
#include "QtPrinters.h"
#include "TestFiles.h"
#include "shell/IniFile.h"
#include "shell/SystemPaths.h"
#include "shell/VeldIni.h"
#include "shell/Win1252.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The year is fixed at 2011 and every other field keeps its default, so cases differ only in
// server, server OS, base path and server folder.
VeldIni installation(const QString& servidor, const QString& so, const QString& base, const QString& dir) {
    VeldIni v;
    v.ano = "2011";
    v.servidor = servidor;
    v.soServidor = so;
    v.caminhoBaseDados = base;
    v.diretorioServidor = dir;
    return v;
}

// Points the program folder at a temporary folder for the life of the object.
class ProgramFolder {
public:
    // dir is built before the constructor body runs, so its path exists when the variable is set;
    // it is removed only after the destructor has unset the variable.
    ProgramFolder() { qputenv("VELD_PROGRAM_DIR", dir.path().toUtf8()); }
    ~ProgramFolder() { qunsetenv("VELD_PROGRAM_DIR"); }
    QString file(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

} // namespace

TEST(SystemPaths, FolderCodesOfLocalAndServerInstallations) {
    struct Case {
        const char* name;
        VeldIni ini;
        QString code;
        QString expected;
    };
    const VeldIni local = installation("", "WINDOWS", R"(C:\VELD_8\X\)", "");
    const VeldIni cidades = installation("", "WINDOWS", R"(D:\VELD_8\CIDADES\X\)", "");
    // The base is the server's own POSIX path; the server folder is the workstation's share to the
    // same place.
    const VeldIni linuxServer = installation("srv", "LINUX", "/dados/VELD_8/X/", R"(\\srv\veld_8\X\)");
    // Per the cases below, "linux" in lower case is not taken as LINUX, so B keeps backslashes
    // after the server prefix.
    const VeldIni lowerLinux = installation("srv", "linux", R"(D:\VELD_8\X\)", R"(Z:\X\)");
    const VeldIni noMark = installation("", "WINDOWS", R"(D:\DADOS)", "");
    const VeldIni posix = installation("", "WINDOWS", "/srv/veld/VELD_8/X/", "");
    const VeldIni posixNoMark = installation("", "WINDOWS", "/opt/veld/", "");
    const QList<Case> cases = {
        {"local B", local, "B", R"(C:\VELD_8\X\ARQ2011\)"},
        {"local D", local, "D", R"(C:\VELD_8\X\ARQ2011\)"},
        {"local TD", local, "TD", R"(C:\VELD_8\TABDEF\)"},
        {"cut in the middle D", cidades, "D", R"(D:\VELD_8\CIDADES\X\ARQ2011\)"},
        {"cut in the middle TD", cidades, "TD", R"(D:\VELD_8\TABDEF\)"},
        {"code in lower case", cidades, "d", R"(D:\VELD_8\CIDADES\X\ARQ2011\)"},
        {"td in lower case", cidades, "td", R"(D:\VELD_8\TABDEF\)"},
        {"unknown code", cidades, "X", ""},
        {"server B on Linux", linuxServer, "B", "srv:/dados/VELD_8/X/ARQ2011/"},
        {"server D is the workstation's", linuxServer, "D", R"(\\srv\veld_8\X\ARQ2011\)"},
        {"server TD cut without case", linuxServer, "TD", R"(\\srv\VELD_8\TABDEF\)"},
        {"SO_Servidor in lower case means backslash", lowerLinux, "B", R"(srv:D:\VELD_8\X\ARQ2011\)"},
        {"server TD without the mark", lowerLinux, "TD", R"(Z:\X\TABDEF\)"},
        {"TD without the mark adds the backslash", noMark, "TD", R"(D:\DADOS\TABDEF\)"},
        {"POSIX base uses slashes", posix, "B", "/srv/veld/VELD_8/X/ARQ2011/"},
        {"POSIX TD", posix, "TD", "/srv/veld/VELD_8/TABDEF/"},
        {"POSIX TD without the mark", posixNoMark, "TD", "/opt/veld/TABDEF/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CAMINHO_SISTEMA(c.code, c.ini), c.expected) << c.name;

    // The database file is VELD plus the year plus .FDB inside the B folder, with the server
    // prefix kept.
    EXPECT_EQ(databasePath(local), R"(C:\VELD_8\X\ARQ2011\VELD2011.FDB)");
    EXPECT_EQ(databasePath(linuxServer), "srv:/dados/VELD_8/X/ARQ2011/VELD2011.FDB");
    EXPECT_EQ(databasePath(posixNoMark), "/opt/veld/ARQ2011/VELD2011.FDB");
}

TEST(SystemPaths, ReadsVeldIniOfTheProgramFolderAtEachCall) {
    ProgramFolder folder;
    // No Veld.ini: only the fixed parts remain.
    EXPECT_EQ(databasePath(VeldIni::read()), R"(ARQ\VELD.FDB)");
    const VeldIni none = VeldIni::read();
    EXPECT_EQ(none.soServidor, "WINDOWS");
    EXPECT_EQ(none.senha, "wobn");

    // Copied from a Windows share in upper case, keys in another case.
    writeAll(folder.file("VELD.INI"), "[veld]\r\nANO=2012\r\ncaminho_base_dados=/inst/\r\nSenha=segredo\r\n");
    EXPECT_EQ(CAMINHO_SISTEMA("D"), "/inst/ARQ2012/");
    EXPECT_EQ(VeldIni::read().senha, "segredo");
    writeAll(folder.file("VELD.INI"), "[VELD]\r\nAno=2013\r\nCaminho_Base_Dados=/inst/\r\n");
    // The lower-case code "b" works, and 2013 shows that the file written just above was read
    // again.
    EXPECT_EQ(CAMINHO_SISTEMA("b"), "/inst/ARQ2013/");
}

// Order of choice: a set variable wins and loses its trailing separator; otherwise a program
// folder holding Veld.ini in any case; otherwise the system folder, also without a trailing
// separator.
TEST(SystemPaths, InstallationIsTheVariableThenTheProgramFolderWithVeldIniThenTheSystemFolder) {
    QTemporaryDir portable, bare, copiedFromWindows, variable;
    writeAll(portable.filePath("Veld.ini"), "[VELD]\r\nAno=2011\r\n");
    writeAll(copiedFromWindows.filePath("VELD.INI"), "[VELD]\r\nAno=2011\r\n");
    struct Case {
        const char* name;
        QString variable;
        QString executableFolder;
        QString systemFolder;
        QString expected;
        InstallationSource source;
    };
    const QList<Case> cases = {
        {"the variable wins over Veld.ini beside the program", variable.path() + "/", portable.path(),
         "/etc/sagrespi", variable.path(), InstallationSource::Environment},
        {"Veld.ini beside the program: a portable installation", "", portable.path(), "/etc/sagrespi",
         portable.path(), InstallationSource::ProgramFolder},
        {"VELD.INI in another case counts", "", copiedFromWindows.path(), "/etc/sagrespi",
         copiedFromWindows.path(), InstallationSource::ProgramFolder},
        {"an installed program reads the system folder", "", bare.path(), "/etc/sagrespi", "/etc/sagrespi",
         InstallationSource::SystemFolder},
        {"the system folder without its trailing separator", "", bare.path(), "/etc/sagrespi/",
         "/etc/sagrespi", InstallationSource::SystemFolder},
    };
    for (const auto& c : cases) {
        const InstallationFolder found =
            findInstallationFolder(c.variable, c.executableFolder, c.systemFolder);
        EXPECT_EQ(found.path, c.expected) << c.name;
        EXPECT_EQ(found.source, c.source) << c.name;
    }
}

// Untouched lines keep their bytes, comment and Windows-1252 text included. The padded, quoted
// Unidade line is rewritten as Unidade=002, a new key goes after the section's last key before the
// blank line, and a new section goes at the end of the file.
TEST(IniFile, WindowsFileKeepsItsBytesWhereNotChanged) {
    QTemporaryDir dir;
    const QString path = dir.filePath("TCEPIPARAM.ini");
    // Windows-1252 bytes: "São João" and "Diretório".
    const QByteArray original = "; gerado pelo VELD\r\n"
                                "[SAGRES]\r\n"
                                "Diret\xF3rio=C:\\S\xE3o Jo\xE3o\\SAGRES\\\r\n"
                                "  Unidade  =  \"001\" \r\n"
                                "\r\n"
                                "[OUTRA]\r\n"
                                "Chave=1\r\n";
    writeAll(path, original);

    IniFile ini(path);
    EXPECT_TRUE(ini.existed());
    // Section and key are matched without case. The value is decoded from Windows-1252, and "001"
    // loses its quotes and padding.
    EXPECT_EQ(ini.value("sagres", u"DIRETÓRIO"_qs), u"C:\\São João\\SAGRES\\"_qs);
    EXPECT_EQ(ini.value("SAGRES", "unidade"), "001");
    EXPECT_EQ(ini.intValue("outra", "chave", 7), 1);
    EXPECT_EQ(ini.intValue("outra", "nada", 7), 7);
    EXPECT_EQ(ini.value("NADA", "Chave", "x"), "x");
    // keys gives the names as written in the file, in file order.
    EXPECT_EQ(ini.keys("sagres"), QStringList({u"Diretório"_qs, "Unidade"}));

    ini.setValue("SAGRES", "UNIDADE", "002");
    ini.setValue("sagres", "Painel", u"Região"_qs);
    ini.setValue("NOVA", "X", "1");
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(readAll(path), QByteArray("; gerado pelo VELD\r\n"
                                        "[SAGRES]\r\n"
                                        "Diret\xF3rio=C:\\S\xE3o Jo\xE3o\\SAGRES\\\r\n"
                                        "Unidade=002\r\n"
                                        "Painel=Regi\xE3o\r\n"
                                        "\r\n"
                                        "[OUTRA]\r\n"
                                        "Chave=1\r\n"
                                        "[NOVA]\r\n"
                                        "X=1\r\n"));
}

// A new file gets CRLF line ends and Windows-1252 bytes. A file with LF line ends and UTF-8 text
// keeps both, and a file with a BOM keeps it and gets its new value in UTF-8.
TEST(IniFile, NewAndUnixFilesAndUtf8) {
    QTemporaryDir dir;
    const QString fresh = dir.filePath("Compras.ini");
    ASSERT_TRUE(IniFile::write(fresh, "PESQUISA", "Opcao", u"Descrição"_qs));
    EXPECT_EQ(readAll(fresh), QByteArray("[PESQUISA]\r\nOpcao=Descri\xE7\xE3o\r\n"));
    EXPECT_EQ(IniFile::read(fresh, "pesquisa", "OPCAO"), u"Descrição"_qs);

    const QString lfOnly = dir.filePath("unix.ini");
    // The literal is split because a C++ hex escape takes every hex digit that follows, and "d"
    // would join \xA9.
    writeAll(lfOnly, "[VODAV]\nBLOCO_NOTAS=/usr/bin/\xC3\xA9"
                     "dit\n");
    ASSERT_TRUE(IniFile::write(lfOnly, "VODAV", "BLOCO_NOTAS", u"/usr/bin/kate é"_qs));
    EXPECT_EQ(readAll(lfOnly), QByteArray("[VODAV]\nBLOCO_NOTAS=/usr/bin/kate \xC3\xA9\n"));

    const QString bom = dir.filePath("bom.ini");
    writeAll(bom, "\xEF\xBB\xBF[A]\r\nB=1\r\n");
    ASSERT_TRUE(IniFile::write(bom, "A", "C", u"ç"_qs));
    EXPECT_EQ(readAll(bom), QByteArray("\xEF\xBB\xBF[A]\r\nB=1\r\nC=\xC3\xA7\r\n"));

    EXPECT_EQ(IniFile::read(dir.filePath("missing.ini"), "A", "B", "def"), "def");
}

// setBlocoNotas appends a [VODAV] section to the program folder's Veld.ini and leaves [VELD] as it
// was, so the year still reads.
TEST(IniFile, BlocoNotasGoesToVeldIni) {
    ProgramFolder folder;
    writeAll(folder.file("Veld.ini"), "[VELD]\r\nAno=2011\r\n");
    ASSERT_TRUE(setBlocoNotas(u"C:\\Arquivos de Programas\\Notepad++\\notepad++.exe"_qs));
    EXPECT_EQ(readAll(folder.file("Veld.ini")),
              QByteArray("[VELD]\r\nAno=2011\r\n[VODAV]\r\nBLOCO_NOTAS=C:\\Arquivos de "
                         "Programas\\Notepad++\\notepad++.exe\r\n"));
    EXPECT_EQ(VeldIni::read().ano, "2011");
}

TEST(Win1252, OneBytePerCharacterAndReplacement) {
    EXPECT_EQ(toWin1252(u"Ação €–“x”"_qs), QByteArray("A\xE7\xE3o \x80\x96\x93x\x94"));
    // Outside the code page: one '?' per UTF-16 unit, so the width stays.
    const QString wide = u"a漢b😀c"_qs;
    EXPECT_EQ(toWin1252(wide), QByteArray("a?b??c"));
    EXPECT_EQ(toWin1252(wide).size(), wide.size());
    EXPECT_FALSE(fitsWin1252(wide));
    EXPECT_TRUE(fitsWin1252(u"São João ºª°"_qs));

    QByteArray all;
    // all holds every byte value once, from 0 to 255.
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString decoded = fromWin1252(all);
    EXPECT_EQ(decoded.size(), 256);
    EXPECT_EQ(decoded[0x80], QChar(0x20AC));
    // 0x81 has no character in Windows-1252 and decodes to U+0081, which lets the encode below
    // give back all 256 bytes unchanged.
    EXPECT_EQ(decoded[0x81], QChar(0x81));
    EXPECT_EQ(toWin1252(decoded), all);
}
