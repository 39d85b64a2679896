/*
 * Builds a throwaway Firebird installation for a test in a fresh temporary folder. The constructor
 * writes a SQL script, runs isql-fb on it to build the database, and then writes Veld.ini. The
 * year names the folder and file and fills the client record's MEXER. bloqBanco fills BLOQBANCO,
 * so "S" makes the PAI trigger refuse every change. ok is true only if isql ends in time with exit
 * code 0 and the file exists; Veld.ini is written even when ok is false, unless the script itself
 * could not be written.
 */
#pragma once
// A small accounting database for the shell's tests, made with isql-fb:
// the client record with its maintenance block, a parent and a child table
// with primary and foreign keys, and the suite's block exception.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

class ShellFixture {
public:
    // Creates <folder>/ARQ<year>/VELD<year>.FDB and a Veld.ini in the folder
    // pointing at it.
    explicit ShellFixture(const QString& year = "2011", const QString& bloqBanco = "N") {
        // base keeps its trailing slash because it is written as Caminho_Base_Dados below, and the
        // shell rejects that setting without one.
        const QString base = dir.path() + "/";
        QDir().mkpath(base + "ARQ" + year);
        dbPath = base + "ARQ" + year + "/VELD" + year + ".FDB";
        const QString script = base + "create.sql";
        QFile f(script);
        // If the script cannot be written, the constructor stops here: ok stays false and no
        // Veld.ini is written.
        if (!f.open(QIODevice::WriteOnly))
            return;
        // The seed rows for PAI are inserted before the CADCLI row, so they go in even when
        // bloqBanco is "S"; SET TERM is needed because the trigger body holds semicolons.
        f.write(QStringLiteral(
                    "CREATE DATABASE '%1' USER 'SYSDBA' DEFAULT CHARACTER SET WIN1252;\n"
                    "CREATE TABLE CADCLI (MEXER VARCHAR(4), CLNT1 VARCHAR(35), BLOQBANCO CHAR(1) DEFAULT 'N',"
                    " BLOQNOME VARCHAR(60), BLOQMSG VARCHAR(200));\n"
                    "CREATE TABLE PAI (CODIGO INTEGER NOT NULL, NOME VARCHAR(20) NOT NULL,"
                    " CONSTRAINT PK_PAI PRIMARY KEY (CODIGO));\n"
                    "CREATE TABLE FILHO (CODIGO INTEGER NOT NULL, PAI INTEGER,"
                    " CONSTRAINT PK_FILHO PRIMARY KEY (CODIGO),"
                    " CONSTRAINT FK_FILHO_PAI FOREIGN KEY (PAI) REFERENCES PAI (CODIGO));\n"
                    "CREATE EXCEPTION E_BLOQUEIO 'Operação não permitida, banco de dados bloqueado!';\n"
                    "SET TERM ^ ;\n"
                    "CREATE TRIGGER PAI_BLOQUEIO FOR PAI BEFORE INSERT OR UPDATE OR DELETE AS\n"
                    "BEGIN IF (EXISTS(SELECT 1 FROM CADCLI WHERE BLOQBANCO = 'S')) THEN EXCEPTION "
                    "E_BLOQUEIO; END^\n"
                    "SET TERM ; ^\n"
                    "GRANT ALL ON CADCLI TO QRTVELD8;\nGRANT ALL ON PAI TO QRTVELD8;\n"
                    "GRANT ALL ON FILHO TO QRTVELD8;\nGRANT USAGE ON EXCEPTION E_BLOQUEIO TO QRTVELD8;\n"
                    "INSERT INTO PAI VALUES (1, 'um');\nINSERT INTO FILHO VALUES (10, 1);\n"
                    "INSERT INTO CADCLI VALUES ('%2', 'São João do Piauí', '%3', 'Maria Contadora',"
                    " 'Fechamento do exercício');\nCOMMIT;\n")
                    .arg(dbPath, year, bloqBanco)
                    .toUtf8());
        f.close();
        QProcess isql;
        // The script is written as UTF-8, so -ch UTF8 makes isql read it that way even though the
        // database's own character set is WIN1252.
        isql.start("isql-fb", {"-q", "-ch", "UTF8", "-i", script});
        ok = isql.waitForFinished(60000) && isql.exitCode() == 0 && QFile::exists(dbPath);
        // Veld.ini names the folder, not the file; the shell adds ARQ<Ano>/VELD<Ano>.FDB itself.
        writeVeldIni("[VELD]\r\nAno=" + year.toLatin1() +
                     "\r\nServidor=\r\nCaminho_Base_Dados=" + base.toUtf8() + "\r\n");
    }

    void writeVeldIni(const QByteArray& bytes) const {
        QFile ini(dir.filePath("Veld.ini"));
        if (ini.open(QIODevice::WriteOnly))
            ini.write(bytes);
    }

    // This initializer runs before the constructor body, so the folder exists when the body uses
    // it.
    QTemporaryDir dir{tempRoot() + "/shell-XXXXXX"};
    QString dbPath;
    bool ok = false;

private:
    // The root can be moved with SAGRES_TEST_TMP and is created first, because QTemporaryDir does
    // not create missing parents.
    static QString tempRoot() {
        const QString root = qEnvironmentVariable("SAGRES_TEST_TMP", QDir::tempPath());
        QDir().mkpath(root);
        return root;
    }
};
