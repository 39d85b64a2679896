/*
 * Builds and opens the three relationship pages over RECDIS and DESDIS, and runs the bulk edits
 * the page window applies to them. pageSql assembles the query from the page and the filter and
 * appends each bound value in the same order as its ? marker. openRelationPage opens that query
 * with FICHA as the key and limits editing and updating to COD_TCE and EXP_TCE. countUncoded
 * repeats the page's base conditions in a count. The bulk edits walk the rows by moving the
 * dataset cursor, setting values and posting.
 */
#include "relations/RevenueRelations.h"

#include "relations/CodeLists.h"
#include "relations/SqlText.h"
#include "sagres/FieldFormat.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// The database's own message is preferred, and the driver's text is used only when the database
// text is empty after trimming.
QString errorText(const QSqlError& e) {
    const QString db = e.databaseText().trimmed();
    return db.isEmpty() ? e.driverText().trimmed() : db;
}

// The budget and extra-budget revenue pages both read RECDIS; only ExtraExpense reads DESDIS.
bool isRevenue(RelationPage page) {
    return page != RelationPage::ExtraExpense;
}

// A BALCO of " 1111 " with EMPRESA 3 gives "111103": the trim drops the blanks and LPAD pads the
// entity to two digits.
QString balcoEmp(const char* alias) {
    return QStringLiteral(
               "CAST(TRIM(%1.BALCO) || LPAD(CAST(%1.EMPRESA AS VARCHAR(11)), 2, '0') AS VARCHAR(20)) "
               "AS BALCOEMP")
        .arg(QLatin1String(alias));
}

// EXP_TCE is a CHAR(1) that may be null: read trimmed, so that 'S' is not
// followed by the blanks a CHAR column is padded with.
QString exportMark(const char* table) {
    return QStringLiteral("CAST(TRIM(%1.EXP_TCE) AS VARCHAR(1)) AS EXP_TCE, ").arg(QLatin1String(table));
}

// The page's rows, the excluded prefix and the entity bound.
QString pageSql(RelationPage page, const RelationPageFilter& f, QVariantList* params) {
    // For the revenue pages EXTRA = 'N' selects budget revenue and 'S' selects extra-budget
    // revenue; the expense page always takes 'S'.
    const bool revenue = isRevenue(page);
    const QString table = revenue ? QStringLiteral("RECDIS") : QStringLiteral("DESDIS");
    QString sql =
        revenue
            ? QStringLiteral("SELECT RECDIS.COD_TCE, RECDIS.FICHA, RECDIS.CODRE, RECTAB.NOMRE, RECDIS.BALCO, "
                             "RECDIS.EMPRESA, ") +
                  exportMark("RECDIS") + balcoEmp("RECDIS") +
                  QStringLiteral(
                      " FROM RECDIS INNER JOIN RECTAB ON RECTAB.CODRE=RECDIS.CODRE WHERE RECDIS.EXTRA=") +
                  (page == RelationPage::BudgetRevenue ? QStringLiteral("'N'") : QStringLiteral("'S'"))
            : QStringLiteral(
                  "SELECT DESDIS.COD_TCE, DESDIS.FICHA, DESDIS.CODLO, TABUNIDADE.NOME, DESDIS.BALCO, "
                  "DESDIS.EMPRESA, ") +
                  exportMark("DESDIS") + balcoEmp("DESDIS") +
                  QStringLiteral(" FROM DESDIS INNER JOIN TABUNIDADE ON TABUNIDADE.CODLO=DESDIS.CODLO "
                                 "WHERE DESDIS.EXTRA='S'");
    // The budget-revenue page never excludes a prefix. A prefix of "1234" is bound as "1234%" and
    // goes through the wide cast of boundText.
    if (page != RelationPage::BudgetRevenue && !f.excludedPrefix.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND (%1.BALCO NOT LIKE %2)").arg(table, boundText());
        *params << f.excludedPrefix.trimmed() + QLatin1Char('%');
    }
    // Values are appended in the same order as their markers, prefix first and entity second. An
    // entity of 0 or below adds no condition, which gives the consolidated view.
    if (f.entity > 0) {
        sql += QStringLiteral(" AND %1.EMPRESA = ?").arg(table);
        *params << f.entity;
    }
    // FICHA follows each ordering, so rows that share a BALCO, CODRE or CODLO keep a fixed order.
    switch (page) {
    case RelationPage::BudgetRevenue:
        sql += f.byBalco ? QStringLiteral(" ORDER BY RECDIS.BALCO, RECDIS.FICHA")
                         : QStringLiteral(" ORDER BY RECDIS.CODRE, RECDIS.FICHA");
        break;
    case RelationPage::ExtraRevenue:
        sql += QStringLiteral(" ORDER BY RECDIS.BALCO, RECDIS.FICHA");
        break;
    case RelationPage::ExtraExpense:
        sql += f.byBalco ? QStringLiteral(" ORDER BY DESDIS.CODLO, DESDIS.FICHA")
                         : QStringLiteral(" ORDER BY DESDIS.BALCO, DESDIS.FICHA");
        break;
    }
    return sql;
}

} // namespace

const RelationPageSpec& relationPageSpec(RelationPage page) {
    // The array is indexed by the enum's value, so its entries must stay in the enum's declaration
    // order: BudgetRevenue, ExtraRevenue, ExtraExpense.
    static const RelationPageSpec specs[] = {
        {QStringLiteral("mnuReceitaOrcamentaria"),
         QStringLiteral("   08 - Relacionamento da Receita Orçamentária"),
         QStringLiteral("Relacionamento da Receita Orçamentária"), QStringLiteral("RECEITA ORÇAMENTÁRIA"),
         QStringLiteral("11"), QStringLiteral("RECDIS"), QStringLiteral("::/IDH_Topic2260.htm")},
        {QStringLiteral("mnuReceitaExtra"), QStringLiteral("   09 - Relacionamento da Receita Extra"),
         QStringLiteral("Relacionamento da Receita Extra Orçamentária"), QStringLiteral("FICHA DE RECEITA"),
         QStringLiteral("08"), QStringLiteral("RECDIS"), QStringLiteral("::/IDH_Topic2270.htm")},
        {QStringLiteral("mnuDespesaExtra"), QStringLiteral("   10 - Relacionamento da Despesa Extra"),
         QStringLiteral("Relacionamento da Despesa Extra Orçamentária"), QStringLiteral("FICHA DE DESPESA"),
         QStringLiteral("03"), QStringLiteral("DESDIS"), QStringLiteral("::/IDH_Topic2280.htm")},
    };
    return specs[int(page)];
}

bool openRelationPage(ClientDataset& data, QSqlDatabase db, RelationPage page,
                      const RelationPageFilter& filter) {
    QVariantList params;
    const QString sql = pageSql(page, filter, &params);
    if (!data.open(db, sql, params, {QStringLiteral("FICHA")}))
        return false;
    for (int i = 0; i < data.fieldCount(); ++i) {
        FieldDef& f = data.field(i);
        // The fields with inUpdate set are COD_TCE, EXP_TCE and the key FICHA. The key stays in
        // the update so the row can be found, while every other column is kept out of the write.
        const bool editable = f.name == QLatin1String("COD_TCE") || f.name == QLatin1String("EXP_TCE");
        f.readOnly = !editable;
        f.inUpdate = editable || f.key;
    }
    return true;
}

// Returns the count, or -1 with `error` filled when prepare, exec or reading the first row fails.
// No entity condition is added.
int countUncoded(QSqlDatabase db, RelationPage page, const QString& excludedPrefix, QString* error) {
    QString sql =
        isRevenue(page)
            ? QStringLiteral("SELECT COUNT(*) AS TOT FROM RECDIS INNER JOIN RECTAB ON "
                             "RECTAB.CODRE=RECDIS.CODRE WHERE RECDIS.EXTRA=") +
                  (page == RelationPage::BudgetRevenue ? QStringLiteral("'N'") : QStringLiteral("'S'")) +
                  QStringLiteral(" AND RECDIS.COD_TCE IS NULL")
            : QStringLiteral("SELECT COUNT(*) AS TOT FROM DESDIS INNER JOIN TABUNIDADE ON "
                             "TABUNIDADE.CODLO=DESDIS.CODLO WHERE DESDIS.EXTRA='S' "
                             "AND DESDIS.COD_TCE IS NULL");
    QVariantList params;
    // This is the same prefix rule as pageSql: it applies to the extra-budget pages only, and the
    // bound value is the prefix followed by '%'.
    if (page != RelationPage::BudgetRevenue && !excludedPrefix.trimmed().isEmpty()) {
        sql += (isRevenue(page) ? QStringLiteral(" AND (RECDIS.BALCO NOT LIKE ")
                                : QStringLiteral(" AND (DESDIS.BALCO NOT LIKE ")) +
               boundText() + QLatin1Char(')');
        params << excludedPrefix.trimmed() + QLatin1Char('%');
    }
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (q.prepare(sql)) {
        for (const QVariant& v : params)
            q.addBindValue(v);
        if (q.exec() && q.next())
            return q.value(0).toInt();
    }
    if (error)
        *error = errorText(q.lastError());
    return -1;
}

// Every row is posted whether or not it changed. The result is true only when some code held a dot
// after a null code was filled.
bool correctBudgetRevenueCodes(ClientDataset& data) {
    bool dotted = false;
    // recNo may be -1 on an empty dataset; the saved row is restored only when it is still in
    // range.
    const int keep = data.recNo();
    for (int row = 0; row < data.recordCount(); ++row) {
        data.moveTo(row);
        if (data.isNull(QStringLiteral("COD_TCE")))
            data.setValue(QStringLiteral("COD_TCE"), SO_NUMEROS(data.text(QStringLiteral("CODRE"))).left(8));
        const QString code = data.text(QStringLiteral("COD_TCE"));
        if (code.contains(QLatin1Char('.'))) {
            data.setValue(QStringLiteral("COD_TCE"), SO_NUMEROS(code).left(8));
            dotted = true;
        }
        data.post();
    }
    if (keep >= 0 && keep < data.recordCount())
        data.moveTo(keep);
    return dotted;
}

// Unlike the other bulk edits, this one ends on the first row instead of the row that was current.
// Only the rows it fills are posted.
void fillUncodedWithRevenueCode(ClientDataset& data) {
    for (int row = 0; row < data.recordCount(); ++row) {
        data.moveTo(row);
        if (data.isNull(QStringLiteral("COD_TCE"))) {
            data.setValue(QStringLiteral("COD_TCE"), data.text(QStringLiteral("CODRE")));
            data.post();
        }
    }
    data.first();
}

void markAllForExport(ClientDataset& data, bool exported) {
    const QString mark = exported ? QStringLiteral("S") : QStringLiteral("N");
    const int keep = data.recNo();
    for (int row = 0; row < data.recordCount(); ++row) {
        data.moveTo(row);
        // The comparison is trimmed, so a padded 'S ' counts as already marked. Rows that already
        // carry the mark are not posted again.
        if (data.text(QStringLiteral("EXP_TCE")).trimmed() != mark) {
            data.setValue(QStringLiteral("EXP_TCE"), mark);
            data.post();
        }
    }
    if (keep >= 0 && keep < data.recordCount())
        data.moveTo(keep);
}

int classifyAutomatically(ClientDataset& data, const SagresCodeList& list) {
    // When the list has not been loaded, no row is touched and 0 is returned.
    if (!list.isLoaded())
        return 0;
    int changed = 0;
    const int keep = data.recNo();
    for (int row = 0; row < data.recordCount(); ++row) {
        // Rows are read with valueAt so the cursor does not move; it moves only for rows that get
        // a code. A blank or whitespace code counts as missing.
        if (!data.valueAt(row, QStringLiteral("COD_TCE")).toString().trimmed().isEmpty())
            continue;
        // A CODRE of "1.1.1.2.04.10.00" is cut to "1.1.1.2.04", the dots are then removed to give
        // "111204", and that text is searched for in the list.
        const QString key =
            data.valueAt(row, QStringLiteral("CODRE")).toString().left(10).remove(QLatin1Char('.'));
        const QString code = key.isEmpty() ? QString() : list.firstStartingWith(key);
        if (code.isEmpty())
            continue;
        data.moveTo(row);
        data.setValue(QStringLiteral("COD_TCE"), code);
        data.post();
        ++changed;
    }
    if (keep >= 0 && keep < data.recordCount())
        data.moveTo(keep);
    return changed;
}
