/*
 * Turns a failed open into a ConnectionDiagnosis and then into advice. diagnoseConnectionFailure
 * picks the failure kind from the driver's text. lines() then splits the path that was tried into
 * host, port and file, and writes the message for that kind; it consults Veld.ini settings only
 * when the file is not found. installationFolderProblems is separate: it checks on disk the
 * folders built from Veld.ini, whatever the connection did.
 */
#include "shell/ConnectionDiagnosis.h"

#include "shell/FirebirdConnection.h"
#include "shell/SystemPaths.h"

#include <QDir>
#include <QFileInfo>

namespace {

struct Pattern {
    const char* text; // part of the driver's message, compared without case
    ConnectionFailure failure;
};

// Firebird's messages are English whatever the machine's language. The order
// matters: "Permission denied" can follow an I/O error text.
const Pattern kPatterns[] = {
    {"Failed to locate host machine", ConnectionFailure::HostUnknown},
    {"Unable to complete network request", ConnectionFailure::ServerUnreachable},
    {"user name and password are not defined", ConnectionFailure::LoginRefused},
    {"login", ConnectionFailure::LoginRefused},
    {"Permission denied", ConnectionFailure::NoRights},
    {"no permission for", ConnectionFailure::NoRights},
    {"No such file or directory", ConnectionFailure::FileNotFound},
    {"Is a directory", ConnectionFailure::NotADatabase},
    {"is not a valid database", ConnectionFailure::NotADatabase},
    {"File size is less than expected", ConnectionFailure::NotADatabase},
    {"database file appears corrupt", ConnectionFailure::NotADatabase},
    {"unsupported on-disk structure", ConnectionFailure::NotADatabase},
    {"already opened", ConnectionFailure::InUse},
    {"lock time-out", ConnectionFailure::InUse},
    {"\"lock\" operation", ConnectionFailure::InUse},
};

// "host", "host/port" or "" (embedded) and the file part of a database path.
struct PathParts {
    QString host;
    QString port;
    QString file;
};

// Worked examples. "C:\dados\x.fdb" has its colon at index 1, so it stays a local file.
// "/dados/x.fdb" starts with a slash, so it is local too. "srv/3051:/dados/x.fdb" gives host srv,
// port 3051 and file /dados/x.fdb. "srv:C:\x.fdb" splits at its first colon into host srv, the
// default port 3050 and file C:\x.fdb.
PathParts splitPath(const QString& path) {
    // A Windows drive letter ("C:\...") is not a host.
    const qsizetype colon = path.indexOf(u':');
    if (colon <= 1 || path.startsWith(u'/'))
        return {{}, {}, path};
    QString host = path.left(colon);
    QString port = QStringLiteral("3050");
    if (const qsizetype slash = host.indexOf(u'/'); slash >= 0) {
        port = host.mid(slash + 1);
        host = host.left(slash);
    }
    return {host, port, path.mid(colon + 1)};
}

// Accepts '/' and '\' alike. An empty text ends with neither, so it returns false.
bool endsWithSeparator(const QString& folder) {
    return folder.endsWith(u'/') || folder.endsWith(u'\\');
}

} // namespace

ConnectionDiagnosis diagnoseConnectionFailure(const QString& databasePath, const QString& driverText) {
    ConnectionDiagnosis d;
    d.databasePath = databasePath;
    // Runs of whitespace and line breaks collapse to single spaces. The kept text therefore fits
    // on the one line that lines() adds at the end.
    d.driverText = driverText.simplified();
    // Matching runs on the raw text, not the simplified copy. The first matching pattern wins and
    // stops the loop. With no match, the failure stays Other.
    for (const Pattern& p : kPatterns) {
        if (driverText.contains(QLatin1String(p.text), Qt::CaseInsensitive)) {
            d.failure = p.failure;
            break;
        }
    }
    return d;
}

QStringList ConnectionDiagnosis::lines(const VeldIni& ini) const {
    const PathParts parts = splitPath(databasePath);
    // The file part is quoted once here and reused by every message that names it.
    const QString file = QStringLiteral("\"%1\"").arg(parts.file);
    QStringList out;
    switch (failure) {
    case ConnectionFailure::ServerUnreachable:
        out << QStringLiteral("O servidor de banco de dados não respondeu em %1:%2.")
                   .arg(parts.host, parts.port)
            << QStringLiteral(
                   "Verifique se o Firebird está em execução nesse servidor e se a porta está liberada "
                   "(Servidor em Veld.ini).");
        break;
    case ConnectionFailure::HostUnknown:
        out << QStringLiteral("O servidor \"%1\" não foi encontrado na rede.").arg(parts.host)
            << QStringLiteral("Verifique o nome do servidor (Servidor em Veld.ini).");
        break;
    case ConnectionFailure::LoginRefused:
        out << QStringLiteral("O servidor recusou o acesso do usuário %1 (usuário ou senha não aceitos).")
                   .arg(QLatin1String(kVeldUser))
            << QStringLiteral("Verifique se o usuário existe no servidor e a senha (Senha em Veld.ini).");
        break;
    case ConnectionFailure::FileNotFound:
        out << QStringLiteral("O arquivo do banco de dados não foi encontrado: %1.").arg(file);
        // The checks go from the most basic setting outward. First an empty Caminho_Base_Dados,
        // then a missing trailing slash, then a path starting with '/' on a named host while
        // SO_Servidor is not LINUX. The generic hint appears only when none of these applies, so
        // exactly one hint line follows the first line.
        if (ini.caminhoBaseDados.isEmpty())
            out << QStringLiteral("Caminho_Base_Dados não está informado em Veld.ini (%1).")
                       .arg(VeldIni::filePath());
        else if (!endsWithSeparator(ini.caminhoBaseDados))
            out << QStringLiteral("Caminho_Base_Dados em Veld.ini deve terminar com uma barra (\"%1\").")
                       .arg(ini.caminhoBaseDados);
        else if (!parts.host.isEmpty() && ini.soServidor != u"LINUX" && parts.file.startsWith(u'/'))
            out << QStringLiteral("O caminho é de um servidor Linux: informe SO_Servidor=LINUX em Veld.ini.");
        else
            out << QStringLiteral("Verifique Caminho_Base_Dados e Ano em Veld.ini.");
        break;
    case ConnectionFailure::NotADatabase:
        out << QStringLiteral("O arquivo %1 não é um banco de dados do Firebird ou está danificado.")
                   .arg(file)
            << QStringLiteral("Restaure uma cópia de segurança do banco de dados do exercício.");
        break;
    case ConnectionFailure::InUse:
        out << QStringLiteral("O arquivo %1 está em uso por outro programa.").arg(file)
            << QStringLiteral(
                   "Feche o outro programa ou use a instalação com servidor para acesso simultâneo.");
        break;
    case ConnectionFailure::NoRights:
        out << QStringLiteral("Sem permissão de acesso ao banco de dados %1.").arg(file)
            << QStringLiteral("Verifique as permissões do arquivo e da pasta, e os direitos do usuário %1.")
                   .arg(QLatin1String(kVeldUser));
        break;
    case ConnectionFailure::Other:
        out << QStringLiteral("Não foi possível abrir o banco de dados %1.").arg(file);
        break;
    }
    // Every kind, Other included, ends with the driver's own text when there is any. The original
    // words stay visible whatever kind was chosen.
    if (!driverText.isEmpty())
        out << QStringLiteral("Mensagem do Firebird: %1").arg(driverText);
    return out;
}

QStringList installationFolderProblems(const VeldIni& ini) {
    QStringList out;
    // A non-empty Servidor marks a server installation, which takes its base from
    // Diretorio_Servidor; otherwise Caminho_Base_Dados is used. Each message names the setting
    // that was actually used.
    const bool server = !ini.servidor.isEmpty();
    const QString setting =
        server ? QStringLiteral("Diretorio_Servidor") : QStringLiteral("Caminho_Base_Dados");
    const QString base = server ? ini.diretorioServidor : ini.caminhoBaseDados;
    // With no base, the folder checks are skipped. Otherwise every problem found is listed, so a
    // missing slash and missing folders can be reported together.
    if (base.isEmpty()) {
        out << QStringLiteral("%1 não está informado em Veld.ini.").arg(setting);
        return out;
    }
    if (!endsWithSeparator(base))
        out << QStringLiteral("%1 em Veld.ini deve terminar com uma barra: \"%2\".").arg(setting, base);
    const QString data = CAMINHO_SISTEMA(QStringLiteral("D"), ini);
    if (!QFileInfo(data).isDir())
        out << QStringLiteral(
                   "A pasta de dados do exercício não existe: \"%1\" (verifique %2 e Ano em Veld.ini).")
                   .arg(data, setting);
    const QString tables = CAMINHO_SISTEMA(QStringLiteral("TD"), ini);
    if (!QFileInfo(tables).isDir())
        out << QStringLiteral("A pasta das tabelas do SAGRES não existe: \"%1\" (verifique %2 em Veld.ini).")
                   .arg(tables, setting);
    return out;
}
