/*
 * Builds the destination query from the chosen option and text, opens it in a ClientDataset keyed
 * on CODIGO with every field read-only, and stores the chosen option in an ini file. The option is
 * written as its enum value and mapped back by readDestinationOption, so the enum numbers 1–3 and
 * the stored values must stay in step.
 */
#include "relations/DestinationSearch.h"

#include "relations/SqlText.h"
#include "sagres/FieldFormat.h"
#include "shell/IniFile.h"
#include "shell/VeldIni.h"
#include "shell/WindowFilters.h"

namespace {
const QString section = QStringLiteral("FrmPesqDestino");
const QString key = QStringLiteral("OPC");
} // namespace

bool openDestinationSearch(ClientDataset& data, QSqlDatabase db, DestinationOption option,
                           const QString& text) {
    // The fixed WHERE clause lets each option add its condition with a plain " AND ".
    QString sql = QStringLiteral("SELECT DESTINO.COD AS CODIGO, DESTINO.DESTI AS DESCRICAO, DESTINO.RESP, "
                                 "DESTINO.EMPRESA, TABEMPRESA.NOME "
                                 "FROM DESTINO INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = DESTINO.EMPRESA "
                                 "WHERE DESTINO.COD IS NOT NULL");
    QVariantList params;
    switch (option) {
    case DestinationOption::Code: {
        // The field takes digits only; anything else typed is left out.
        const QString code = SO_NUMEROS(text);
        if (!code.isEmpty()) {
            sql += QStringLiteral(" AND COD LIKE ") + boundText() + QLatin1Char(' ');
            // The code goes in as a bound parameter; only the placeholder text is added to the
            // statement.
            params << COMPLETA_TEXTO(code, 9, QLatin1Char('0'), QLatin1Char('-')) + QLatin1Char('%');
        }
        break;
    }
    case DestinationOption::StartsWith:
        // Blank or all-space text adds no condition, so every destination is listed.
        if (!text.trimmed().isEmpty())
            sql += QStringLiteral(" AND ") + FILTRO_LIKE(QStringLiteral("DESTI"), text);
        break;
    case DestinationOption::Contains:
        if (!text.trimmed().isEmpty())
            sql += QStringLiteral(" AND ") + FILTRO_LIKE(QStringLiteral("DESTI"), QLatin1Char(';') + text);
        break;
    }
    sql += QStringLiteral(" ORDER BY COD ");
    if (!data.open(db, sql, params, {QStringLiteral("CODIGO")}))
        return false;
    for (int i = 0; i < data.fieldCount(); ++i)
        data.field(i).readOnly = true;
    return true;
}

QString comprasIniPath() {
    return programFile(QStringLiteral("Compras.ini"));
}

DestinationOption readDestinationOption(const QString& iniPath) {
    // A missing key reads as 2. Any value other than 1 or 3 falls to StartsWith.
    switch (IniFile(iniPath).intValue(section, key, 2)) {
    case 1:
        return DestinationOption::Code;
    case 3:
        return DestinationOption::Contains;
    default:
        return DestinationOption::StartsWith;
    }
}

bool writeDestinationOption(const QString& iniPath, DestinationOption option, QString* error) {
    // The option is stored as int(option), so Code, StartsWith and Contains are written as 1, 2
    // and 3.
    return IniFile::write(iniPath, section, key, QString::number(int(option)), error);
}
