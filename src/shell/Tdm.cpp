/*
 * Keeps the program's one working connection in a process-wide instance. connect() reads Veld.ini
 * and probes the year's database on a separate connection before opening the named one. When
 * either step fails it records diagnosis lines and whether their first line names the cause, and
 * failureMessage() turns that shared state into the shown text. loadClientRecord() then reads the
 * client record over the connection to set the fiscal year and annex title. connection() and
 * isConnected() depend on m_connected, which disconnect() and openDatabase() reset.
 */
#include "shell/Tdm.h"

#include "shell/ConnectionDiagnosis.h"
#include "shell/FirebirdConnection.h"
#include "shell/SystemPaths.h"
#include "shell/UserDialogs.h"
#include "shell/VeldIni.h"

#include <QSqlError>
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
    // isConnected also checks that the handle is still open, so a connection closed underneath is
    // opened again here.
    if (isConnected())
        return true;
    const VeldIni ini = VeldIni::read();
    ANO = ini.ano;
    // Setting MEXER here means every window has a year even when loadClientRecord later fails.
    MEXER = ANO;
    // Clearing drops the diagnosis left by an earlier failed attempt.
    m_failure.clear();
    m_failureNamesCause = false;
    const FirebirdSettings settings{databasePath(ini), ini.senha};
    // The availability test opens and closes a connection of its own, so the
    // working connection is only set up for a database that answers.
    const QString probe = QStringLiteral("VeldAvailabilityTest");
    QString error;
    const bool available = openFirebird(probe, settings, &error);
    closeFirebird(probe);
    // When the probe fails, the working connection is not tried.
    if (!available || !openFirebird(connectionName(), settings, &error)) {
        // The system's message first; below it what failed and where, so the
        // IT staff know what to fix.
        const ConnectionDiagnosis diagnosis = diagnoseConnectionFailure(settings.databasePath, error);
        m_failure = diagnosis.lines(ini);
        // The database is there but would not open: its cause comes first,
        // not the message of a database that is missing.
        m_failureNamesCause = diagnosis.failure != ConnectionFailure::FileNotFound &&
                              diagnosis.failure != ConnectionFailure::Other;
        showMessage(failureMessage(), missingDatabaseTitle(), MsgIcon::Error);
        return false;
    }
    m_connected = true;
    // A folder problem is only a warning: the connection stays open and true is returned.
    const QStringList folders = installationFolderProblems(ini);
    if (!folders.isEmpty())
        showMessage(QStringLiteral("Problemas na configuração da instalação (Veld.ini):\n\n") +
                        folders.join(u'\n'),
                    QStringLiteral("Atenção"), MsgIcon::Warning);
    return true;
}

bool Tdm::openDatabase(const QString& path, QString* error) {
    // Closing first means a failed open leaves m_connected false.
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
    // false returns the named connection as it stands, without trying to open it.
    return QSqlDatabase::database(connectionName(), false);
}

void Tdm::disconnect() {
    m_connected = false;
    closeFirebird(connectionName());
}

ClientRecord Tdm::cliente() const {
    return ClientRecord::of(connection());
}

bool Tdm::loadClientRecord() {
    const ClientRecord r = cliente();
    // simplified() folds the driver's text onto one line for the message below.
    const QString error = r.error().simplified();
    if (!r.isValid()) {
        m_failure = {QStringLiteral("Não foi possível ler o registro do cliente (tabela CADCLI)."),
                     error.contains(QLatin1String("no permission"), Qt::CaseInsensitive)
                         ? QStringLiteral("O usuário %1 não tem direito de leitura nessa tabela: "
                                          "conceda os direitos ao usuário no banco de dados.")
                               .arg(QLatin1String(kVeldUser))
                         : QStringLiteral("Verifique se o banco de dados é o do exercício da instalação."),
                     QStringLiteral("Mensagem do Firebird: %1").arg(error)};
        return false;
    }
    // MEXER and ResolucaoPI change only after a valid record. A non-numeric MEXER becomes year 0,
    // which gives the 1.605/2007 title.
    MEXER = r.text("MEXER");
    ResolucaoPI = resolucaoPI(MEXER.toInt());
    return true;
}

QString Tdm::failureMessage() const {
    if (m_failure.isEmpty())
        return missingDatabaseText();
    // For lines {cause, path, hint}, this gives the cause plus " O Sistema será finalizado.", a
    // blank line, then path and hint on separate lines.
    if (m_failureNamesCause)
        return m_failure.first() + QStringLiteral(" O Sistema será finalizado.\n\n") +
               m_failure.mid(1).join(u'\n');
    return missingDatabaseText() + QStringLiteral("\n\n") + m_failure.join(u'\n');
}

QString Tdm::resolucaoPI(int fiscalYear) {
    return QStringLiteral("Anexos - ") + resolucaoLabel(fiscalYear);
}

QString Tdm::resolucaoLabel(int fiscalYear) {
    // 2010 and later use the 905/2009 resolution; earlier years use the 1.605/2007 one.
    return fiscalYear >= 2010 ? QStringLiteral("Resolução nº 905/2009")
                              : QStringLiteral("Resolução nº 1.605/2007");
}
