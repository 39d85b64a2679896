/*
 * Builds the suite's folder paths from Veld.ini. CAMINHO_SISTEMA picks a base folder by code and
 * by whether a server is named, then appends "ARQ" plus Ano. The result ends with the separator
 * the base's form calls for. databasePath and the table-definition folder are built on top of it.
 */
#include "shell/SystemPaths.h"

namespace {

// The separator the suite uses for a folder written as `base`.
QString separatorFor(const QString& base) {
    // Only a leading slash counts, so "C:/x" still gets a backslash.
    return base.startsWith(u'/') ? QStringLiteral("/") : QStringLiteral("\\");
}

QString tableDefinitionFolder(const QString& base) {
    const QString cut = installationBase(base);
    const QString sep = separatorFor(base);
    // Avoids a doubled separator when the cut base already ends with one. For example,
    // "C:\VELD_8\DADOS\" cuts to "C:\VELD_8" and gives "C:\VELD_8\TABDEF\".
    return (cut.endsWith(sep) ? cut : cut + sep) + QStringLiteral("TABDEF") + sep;
}

} // namespace

QString installationBase(const QString& path) {
    const QString mark = QStringLiteral("VELD_8");
    const qsizetype at = path.indexOf(mark, 0, Qt::CaseInsensitive);
    // The mark is appended in its own spelling, so "c:\veld_8\dados" becomes "c:\VELD_8".
    return at < 0 ? path : path.left(at) + mark;
}

QString CAMINHO_SISTEMA(const QString& code) {
    return CAMINHO_SISTEMA(code, VeldIni::read());
}

QString CAMINHO_SISTEMA(const QString& code, const VeldIni& ini) {
    const QString c = code.toUpper();
    // An empty Servidor means a local installation.
    const bool local = ini.servidor.isEmpty();
    const QString yearFolder = QStringLiteral("ARQ") + ini.ano;
    if (c == u"D") {
        const QString& base = local ? ini.caminhoBaseDados : ini.diretorioServidor;
        return base + yearFolder + separatorFor(base);
    }
    if (c == u"B") {
        if (local)
            return ini.caminhoBaseDados + yearFolder + separatorFor(ini.caminhoBaseDados);
        const QString sep = ini.soServidor == u"LINUX" ? QStringLiteral("/") : QStringLiteral("\\");
        // For example, Servidor "srv", path "/dados/", Ano "2011" and SO_Servidor "LINUX" give
        // "srv:/dados/ARQ2011/".
        return ini.servidor + u':' + ini.caminhoBaseDados + yearFolder + sep;
    }
    if (c == u"TD")
        return tableDefinitionFolder(local ? ini.caminhoBaseDados : ini.diretorioServidor);
    return {};
}

QString databasePath(const VeldIni& ini) {
    return CAMINHO_SISTEMA(QStringLiteral("B"), ini) + QStringLiteral("VELD") + ini.ano +
           QStringLiteral(".FDB");
}
