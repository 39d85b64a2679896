/*
 * Opens TABEMPRESA and TABUNIDADE rows in client datasets for the code-relationship grids and for
 * the entity picker. openEntityCodes and openBudgetUnitCodes open the rows with their key fields
 * and then leave CODAUDESP as the only field that can be edited. openEntityList makes every field
 * read-only. openBudgetUnitCodes narrows the units to the union in unitsWithMovement and binds the
 * caller's first day into it; fiscalYearStart derives such a day from the client record's fiscal
 * year.
 */
#include "relations/RelationCodes.h"
#include "shell/ClientRecord.h"
#include "shell/SqlPieces.h"

#include <QSqlQuery>

namespace {
// Only the SAGRES code is typed in the relationship grids.
void onlyCodeEditable(ClientDataset& data) {
    // The name is compared without case, so "codaudesp" also stays editable, and every other field
    // becomes read-only, key fields included.
    for (int i = 0; i < data.fieldCount(); ++i) {
        FieldDef& f = data.field(i);
        f.readOnly = f.name.compare(QLatin1String("CODAUDESP"), Qt::CaseInsensitive) != 0;
    }
}

// The three ways a unit carries movement in the year. The day is bound once
// for the procedure CALCULA_APAGAR; no code is ever written into the text.
const char* const unitsWithMovement =
    "SELECT T.CODLO FROM TABUNIDADE T "
    "INNER JOIN DESDIS D ON D.CODLO = T.CODLO "
    "WHERE D.EXTRA = 'N' AND EXISTS (SELECT 1 FROM TABEMPRESA E WHERE E.EMPRESA = D.EMPRESA) "
    "AND T.CODLO IS NOT NULL AND T.CODLO <> '' "
    "UNION "
    "SELECT P.CODLO_ANT FROM DESPES P "
    "LEFT JOIN DESDIS D ON D.FICHA = P.FICHA "
    "WHERE EXISTS (SELECT 1 FROM TABUNIDADE T WHERE T.CODLO = P.CODLO_ANT) "
    "AND EXISTS (SELECT 1 FROM TABEMPRESA E WHERE E.EMPRESA = D.EMPRESA) "
    "AND P.CODLO_ANT IS NOT NULL AND P.CODLO_ANT <> '' "
    "UNION "
    "SELECT P.CODLO_ANT FROM CALCULA_APAGAR(?) C "
    "INNER JOIN DESDIS D ON D.FICHA = C.FICHA "
    "INNER JOIN DESPES P ON P.PKEMP = C.PKEMP "
    "WHERE C.VADEM > 0 AND D.BALCO LIKE " CARRIED_OVER_PATTERN " "
    "AND P.CODLO_ANT IS NOT NULL AND P.CODLO_ANT <> ''";
} // namespace

// EMPRESA is passed as the key so that edited rows can be matched by entity number. On a refused
// query this returns false before any field is touched.
bool openEntityCodes(ClientDataset& data, QSqlDatabase db) {
    if (!data.open(db, QStringLiteral("SELECT * FROM TABEMPRESA ORDER BY EMPRESA"), {},
                   {QStringLiteral("EMPRESA")}))
        return false;
    onlyCodeEditable(data);
    return true;
}

// The union is placed inside IN (...) and holds exactly one marker, the argument of
// CALCULA_APAGAR(?), so the parameter list carries firstDay alone. The key is the three fields
// PODER, ORGAO and UNIDADE.
bool openBudgetUnitCodes(ClientDataset& data, QSqlDatabase db, const QDate& firstDay) {
    const QString sql = QStringLiteral("SELECT * FROM TABUNIDADE WHERE TABUNIDADE.CODLO IN (") +
                        QLatin1String(unitsWithMovement) + QStringLiteral(") ORDER BY TABUNIDADE.CODLO");
    if (!data.open(db, sql, {firstDay},
                   {QStringLiteral("PODER"), QStringLiteral("ORGAO"), QStringLiteral("UNIDADE")}))
        return false;
    onlyCodeEditable(data);
    return true;
}

// A year of "2011" gives 1 January 2011. Text that is not a number converts to 0, and QDate treats
// year 0 as invalid, so the result is invalid as well.
QDate fiscalYearStart(QSqlDatabase db) {
    const QString mexer = ClientRecord::of(db).fiscalYear();
    if (mexer.isEmpty())
        return {};
    return QDate(mexer.toInt(), 1, 1);
}

bool openEntityList(ClientDataset& data, QSqlDatabase db) {
    if (!data.open(db, QStringLiteral("SELECT EMPRESA, NOME, CODAUDESP FROM TABEMPRESA ORDER BY EMPRESA"), {},
                   {QStringLiteral("EMPRESA")}))
        return false;
    // Every field is locked because the list is only picked from and never edited.
    for (int i = 0; i < data.fieldCount(); ++i)
        data.field(i).readOnly = true;
    return true;
}
