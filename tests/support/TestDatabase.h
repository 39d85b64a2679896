#pragma once
// Fresh accounting databases and installations for tests.
//
// Every call gives a brand-new database file of its own (a copy of a template
// built once per schema and shared by every test process of the build), so
// tests never share a file: Firebird embedded lets only one process open a
// file at a time. Files live under $SAGRES_TEST_TMP (or the system's
// temporary folder), in a folder of this process that is removed when the
// program ends.

#include <QString>

// Where a test makes temporary folders of its own: $SAGRES_TEST_TMP (made
// when missing), or else the system's temporary folder.
QString testRoot();

// Path of a new, empty database with the whole schema; `name` becomes part of
// the file name. Aborts the test program when the schema cannot be created.
QString createTestDatabase(const QString& name = QStringLiteral("test"));

// A temporary installation of the suite for the lifetime of the object:
//   <folder>/Veld.ini               [VELD] Ano=2011, Servidor empty,
//                                   Caminho_Base_Dados=<folder>/
//   <folder>/ARQ2011/VELD2011.FDB   a fresh database
//   <folder>/ARQ2011/TCEPIPARAM.ini empty
//   <folder>/TABDEF/                the code-list folder
// VELD_PROGRAM_DIR points at the folder while the object lives (the previous
// value comes back afterwards). The destructor removes the folder.
class TestInstallation {
public:
    explicit TestInstallation(const QString& year = QStringLiteral("2011"));
    ~TestInstallation();
    TestInstallation(const TestInstallation&) = delete;
    TestInstallation& operator=(const TestInstallation&) = delete;

    // The installation folder, without a trailing separator.
    QString folder() const { return m_folder; }
    // The year's data folder (ARQ<year>), without a trailing separator.
    QString dataFolder() const;
    QString databasePath() const;
    QString tabdefFolder() const;

private:
    QString m_folder;
    QString m_year;
    QByteArray m_oldProgramDir;
    bool m_hadProgramDir = false;
};
