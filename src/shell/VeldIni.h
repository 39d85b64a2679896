#pragma once
// Veld.ini, the configuration file the whole VELD suite shares, in the program
// (installation) folder. The system reads where the installation is and which
// fiscal year is current from it; it writes only the text editor's path.

#include <QString>

// Where the installation (the folder holding Veld.ini) was found.
enum class InstallationSource {
    Environment,   // VELD_PROGRAM_DIR
    ProgramFolder, // the executable's own folder holds Veld.ini (a portable installation)
    SystemFolder,  // the system-wide folder, where an installed package's Veld.ini lives
};

struct InstallationFolder {
    QString path; // without a trailing separator
    InstallationSource source = InstallationSource::SystemFolder;
};

// The system-wide installation of a package installed on Linux: a server
// installation's workstations keep their one Veld.ini there.
inline constexpr const char* kSystemInstallationFolder = "/etc/sagrespi";

// The installation, in this order: `environmentValue` (VELD_PROGRAM_DIR) when
// not empty; `executableFolder` when it holds Veld.ini; `systemFolder`.
InstallationFolder findInstallationFolder(const QString& environmentValue, const QString& executableFolder,
                                          const QString& systemFolder);
// The installation of this process (VELD_PROGRAM_DIR, the executable's folder,
// kSystemInstallationFolder), looked up again at each call.
InstallationFolder installationFolder();
// How `source` is named to the user ("pasta do programa" ...).
QString installationSourceText(InstallationSource source);

// The program (installation) folder, without a trailing separator:
// installationFolder().path.
QString programFolder();
// `name` inside the program folder. When no file of exactly that name exists
// but one differing only in case does (Veld.ini copied as VELD.INI from a
// Windows share), that one is returned.
QString programFile(const QString& name);

struct VeldIni {
    // [VELD]
    QString ano;               // Ano: fiscal year of the installation
    QString servidor;          // Servidor: database server host; empty = local installation
    QString soServidor;        // SO_Servidor: "LINUX" selects "/" as the server's separator
    QString caminhoBaseDados;  // Caminho_Base_Dados: base folder as the database server sees it
    QString diretorioServidor; // Diretorio_Servidor: the same folder as the workstation sees it
    QString dll;               // DLL: client library name (see FirebirdConnection.h)
    // Senha: password of the suite's database user. Never logged or shown.
    QString senha;
    // [VODAV]
    QString blocoNotas; // BLOCO_NOTAS: full path of the text editor

    // Reads programFile("Veld.ini"); a missing file gives the defaults.
    static VeldIni read();
    static VeldIni readFile(const QString& path);
    static QString filePath();
};

// Stores the text editor's path ([VODAV] BLOCO_NOTAS) in Veld.ini.
bool setBlocoNotas(const QString& editorPath, QString* error = nullptr);
