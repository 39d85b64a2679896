/*
 * Reads the client row, the first row of CADCLI, through SqlRunner. It keeps that row in a
 * function-local static hash keyed by connection name and database name, so later calls with the
 * same pair return the kept copy without running a query. Only a successful read is stored. An
 * empty table or a SqlFailure sets the error, and the row is read again on the next call. forget()
 * drops every database kept under one connection name.
 */
#include "shell/ClientRecord.h"

#include "shell/SqlRunner.h"

#include <QHash>
#include <QRegularExpression>

namespace {
// The records read so far, by connection and database: a connection name
// used again for another database reads that database's record.
QHash<QString, QSqlRecord>& kept() {
    static QHash<QString, QSqlRecord> records;
    return records;
}

// The newline separator lets forget() match a whole connection name. For "fb" it removes keys
// starting "fb\n" but leaves those starting "fb2\n".
QString keyOf(const QSqlDatabase& db) {
    return db.connectionName() + QLatin1Char('\n') + db.databaseName();
}
} // namespace

ClientRecord ClientRecord::of(const QSqlDatabase& db) {
    ClientRecord client;
    const auto it = kept().constFind(keyOf(db));
    if (it != kept().constEnd()) {
        client.m_record = *it;
        return client;
    }
    try {
        const QList<QSqlRecord> rows = SqlRunner(db).rows("SELECT * FROM CADCLI");
        if (rows.isEmpty()) {
            client.m_error = QStringLiteral("a tabela CADCLI não tem registro");
            return client;
        }
        client.m_record = rows.first();
    } catch (const SqlFailure& failure) {
        client.m_error = failure.message();
        return client;
    }
    kept().insert(keyOf(db), client.m_record);
    return client;
}

void ClientRecord::forget(const QString& connectionName) {
    const QString prefix = connectionName + QLatin1Char('\n');
    kept().removeIf([&prefix](const auto& entry) { return entry.key().startsWith(prefix); });
}

QVariant ClientRecord::value(const char* column) const {
    return m_record.value(QString::fromLatin1(column));
}

QString ClientRecord::text(const char* column) const {
    return value(column).toString().trimmed();
}

QString ClientRecord::fiscalYear() const {
    static const QRegularExpression fourDigits(QStringLiteral("^[0-9]{4}$"));
    const QString year = text("MEXER");
    return fourDigits.match(year).hasMatch() ? year : QString();
}
