#pragma once
// The client record: the single row of CADCLI (MEXER fiscal year, CLNT1
// municipality, ENDERE, CGC, the signers of the reports, the maintenance
// block flags). It is read once per connection, at the first call, and kept
// until closeFirebird() closes that connection; a read that failed is tried
// again at the next call.
//
//   const ClientRecord client = ClientRecord::of(db);
//   if (!client.isValid())
//       return fail(client.error());
//   const QString municipality = client.text("CLNT1");
//
// Only from the thread that owns the connection.

#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

class ClientRecord {
public:
    static ClientRecord of(const QSqlDatabase& db);
    // Drops what was kept for the connection (closeFirebird() calls this).
    static void forget(const QString& connectionName);

    bool isValid() const { return !m_record.isEmpty(); }
    // Why the record could not be read (the database's text, or that CADCLI
    // has no row); empty when it was read.
    const QString& error() const { return m_error; }
    // A column's value; null when the record was not read or has no such column.
    QVariant value(const char* column) const;
    // The same as text without the CHAR padding; empty when null.
    QString text(const char* column) const;
    // The fiscal year (MEXER) when it is four digits, else empty.
    QString fiscalYear() const;

private:
    QSqlRecord m_record;
    QString m_error;
};
