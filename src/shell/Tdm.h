#pragma once
// The data module: the one working connection to the year's accounting
// database ("Conexao") and the fiscal-year fields every window reads.
// Windows run their own QSqlQuery on connection(); the register data live in
// src/registers.
//
// The connection logs in as the suite's user QRTVELD8: a database must grant
// that user its rights (or be created by it), as the suite's databases do.
//
// Only from the main (GUI) thread.

#include "shell/ClientRecord.h"

#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QStringList>

class Tdm {
public:
    static Tdm& instance();

    // Fiscal year from Veld.ini's Ano, read just before connecting.
    QString ANO;
    // The fiscal year every window uses: ANO until loadClientRecord() puts the
    // client record's MEXER here.
    QString MEXER;
    // Title line of the annexes, set by loadClientRecord().
    QString ResolucaoPI;

    // Reads Veld.ini, tests that the year's database can be opened and opens
    // the working connection. When it cannot: the message "Base de Dados do
    // sistema não encontrada !!! O Sistema será finalizado." followed by what
    // failed, or, for a database that is there and would not open (in use,
    // password refused, damaged, server down), a first line naming that cause
    // (title "Erro na Base de Dados", error icon) through dialogs(),
    // and false; the caller ends the program. Installation folders that do not
    // exist are named in a warning, and the connection stays open. True at
    // once when already connected.
    bool connect();
    // After connect() failed: what failed, in plain Portuguese lines (cause,
    // path or host tried, the Veld.ini setting to check, the driver's text).
    const QStringList& connectionFailure() const { return m_failure; }
    // The missing-database message followed by connectionFailure(), or the
    // cause first when one is known.
    QString failureMessage() const;
    // Opens `databasePath` (a file, or host:path) directly, without messages
    // and without Veld.ini's folders (tests and tools); only the password still
    // comes from Veld.ini's Senha when there is one. MEXER/ANO are left as
    // they are.
    bool openDatabase(const QString& databasePath, QString* error = nullptr);
    bool isConnected() const;
    // The working connection (invalid when not connected).
    QSqlDatabase connection() const;
    void disconnect();

    // The client record of the working connection (read once, see
    // shell/ClientRecord.h); not valid when it cannot be read.
    ClientRecord cliente() const;
    // The main window's first step: MEXER from the client record, and
    // ResolucaoPI from that year. False (fields unchanged) when the record
    // cannot be read; connectionFailure() then says why.
    bool loadClientRecord();

    // Texts that depend on the fiscal year: the annex title ("Anexos - " ...)
    // and the main window's label.
    static QString resolucaoPI(int fiscalYear);
    static QString resolucaoLabel(int fiscalYear);

    static QString connectionName() { return QStringLiteral("Conexao"); }

    // The message shown when the database cannot be reached.
    static const QString& missingDatabaseText();
    static const QString& missingDatabaseTitle();

private:
    Tdm() = default;
    bool m_connected = false;
    QStringList m_failure;
    bool m_failureNamesCause = false; // the first line of m_failure is the cause
};
