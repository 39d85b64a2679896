#pragma once
// Veld.ini, the configuration file the whole VELD suite shares, in the program
// folder. The system reads where the installation is and which fiscal year is
// current from it; it writes only the text editor's path.

#include <QString>

// The program (installation) folder, without a trailing separator:
// VELD_PROGRAM_DIR when set, otherwise the folder of the running executable.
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
