#include "shell/Tdm.h"

#include "shell/FirebirdConnection.h"
#include "shell/SystemPaths.h"
#include "shell/UserDialogs.h"
#include "shell/VeldIni.h"

#include <QSqlQuery>

Tdm& Tdm::instance() {
    static Tdm dm;
    return dm;
}

const QString& Tdm::missingDatabaseText() {
    static const QString t =
        QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado.");
    return t;
}

const QString& Tdm::missingDatabaseTitle() {
    static const QString t = QStringLiteral("Erro na Base de Dados");
    return t;
}

bool Tdm::connect() {
    if (isConnected())
        return true;
    const VeldIni ini = VeldIni::read();
    ANO = ini.ano;
    MEXER = ANO;
    const FirebirdSettings settings{databasePath(ini), ini.senha};
    // The availability test opens and closes a connection of its own, so the
    // working connection is only set up for a database that answers.
    const QString probe = QStringLiteral("VeldAvailabilityTest");
    const bool available = openFirebird(probe, settings);
    closeFirebird(probe);
    if (!available || !openFirebird(connectionName(), settings)) {
        showMessage(missingDatabaseText(), missingDatabaseTitle(), MsgIcon::Error);
        return false;
    }
    m_connected = true;
    return true;
}

bool Tdm::openDatabase(const QString& path, QString* error) {
    disconnect();
    m_connected = openFirebird(connectionName(), FirebirdSettings{path, VeldIni::read().senha}, error);
    return m_connected;
}

bool Tdm::isConnected() const {
    return m_connected && connection().isOpen();
}

QSqlDatabase Tdm::connection() const {
    if (!m_connected)
        return {};
    return QSqlDatabase::database(connectionName(), false);
}

void Tdm::disconnect() {
    m_connected = false;
    closeFirebird(connectionName());
}

QSqlRecord Tdm::cliente() const {
    if (!isConnected())
        return {};
    QSqlQuery q(connection());
    if (!q.exec(QStringLiteral("SELECT * FROM CADCLI")) || !q.next())
        return {};
    return q.record();
}

bool Tdm::loadClientRecord() {
    const QSqlRecord r = cliente();
    if (r.isEmpty())
        return false;
    MEXER = r.value(QStringLiteral("MEXER")).toString().trimmed();
    ResolucaoPI = resolucaoPI(MEXER.toInt());
    return true;
}

QString Tdm::resolucaoPI(int fiscalYear) {
    return QStringLiteral("Anexos - ") + resolucaoLabel(fiscalYear);
}

QString Tdm::resolucaoLabel(int fiscalYear) {
    return fiscalYear >= 2010 ? QStringLiteral("Resolução nº 905/2009")
                              : QStringLiteral("Resolução nº 1.605/2007");
}
