/*
 * Sets the DT_INSERIR date on budget register items, ledger accounts and bank accounts. itemTables
 * and the specs in registerItemSpec are both indexed by the integer value of RegisterItem, so the
 * enum order and both arrays must stay aligned. The search and list functions open datasets in
 * which only DT_INSERIR is editable. setInsertDateOfShownRows edits the visible rows in memory,
 * while setItemInsertDate updates one row directly inside a transaction. The fiscal-reference
 * helpers turn a "MM.year" string into the first day of that month.
 */
#include "relations/InsertDates.h"

#include "relations/SqlText.h"
#include "shell/SqlRunner.h"
#include "shell/TransactionGuard.h"

#include <QSqlRecord>

namespace {

// Each entry gives the item's table, its key column, a one-row lookup with a bound code, the
// search query without its WHERE, and the column searched.
struct ItemTable {
    const char* table;
    const char* key;
    const char* lookup;
    const char* search;       // base query of the search
    const char* searchColumn; // the column the search text is looked for in
};

// Codes are bound; only these fixed names become part of the statements.
const ItemTable itemTables[] = {
    {"TABPROGRAMA", "PROGRAMA",
     "SELECT A.PROGRAMA, A.NOME FROM TABPROGRAMA A WHERE A.PROGRAMA = CAST(? AS VARCHAR(255))",
     "SELECT DISTINCT A.PROGRAMA, A.NOME, B.OBJETIVOS, A.DT_INSERIR FROM TABPROGRAMA A "
     "LEFT JOIN PPATABPROGRAMAS B ON B.PROGRAMA = A.PROGRAMA ",
     "A.PROGRAMA"},
    {"TABPROJATIV", "PROJATIV", "SELECT * FROM TABPROJATIV WHERE PROJATIV = CAST(? AS VARCHAR(255))",
     "SELECT DISTINCT TABPROJATIV.PROJATIV, TABPROJATIV.NOME, TABPROJATIV.DT_INSERIR FROM TABPROJATIV ",
     "TABPROJATIV.PROJATIV"},
    {"TABUNIDADE", "CODLO", "SELECT * FROM TABUNIDADE WHERE CODLO = CAST(? AS VARCHAR(255))",
     "SELECT DISTINCT TABUNIDADE.CODLO AS CODLO, TABUNIDADE.NOME, TABUNIDADE.DT_INSERIR FROM TABUNIDADE ",
     "TABUNIDADE.CODLO"},
};

const ItemTable& tableOf(RegisterItem item) {
    // There is no bounds check: item must be one of the three enumerators, whose value indexes the
    // array directly.
    return itemTables[int(item)];
}

void readOnlyExcept(ClientDataset& data, const QString& editable) {
    for (int i = 0; i < data.fieldCount(); ++i) {
        FieldDef& f = data.field(i);
        // The editable field is matched ignoring case. inUpdate keeps key fields so updates can
        // find their row, and keeps the editable field; every other field is left out of the
        // update.
        f.readOnly = f.name.compare(editable, Qt::CaseInsensitive) != 0;
        f.inUpdate = f.key || !f.readOnly;
    }
}

} // namespace

QStringList fiscalReferences(const QString& mexer) {
    QStringList out;
    // For a trimmed mexer value Y, yields twelve strings "01.Y" through "12.Y", with the month
    // zero-padded to two digits.
    for (int m = 1; m <= 12; ++m)
        out << QStringLiteral("%1.%2").arg(m, 2, 10, QLatin1Char('0')).arg(mexer.trimmed());
    return out;
}

QDate referenceDate(const QString& reference, const QString& mexer) {
    // A reference outside that list gives a null QDate. Otherwise the month comes from the first
    // two characters and the year from mexer, and the day is always 1; a non-numeric mexer gives
    // year 0, which QDate rejects as invalid.
    if (!fiscalReferences(mexer).contains(reference))
        return {};
    return QDate(mexer.trimmed().toInt(), reference.left(2).toInt(), 1);
}

const RegisterItemSpec& registerItemSpec(RegisterItem item) {
    static const RegisterItemSpec specs[] = {
        {QStringLiteral(" Acerto de Cadastro de Programas (Orçamento)  - [TABPROGRAMA]"),
         QStringLiteral("Informe o Programa:"), QStringLiteral("Digite um Programa Antes de Executar ..."),
         QStringLiteral("Programa Não Encontrada, Verifique a Existencia dessa Conta"),
         QStringLiteral("PROGRAMA")},
        {QStringLiteral(" Acerto de Cadastro de Ação (Orçamento) - [TABPROJATIV]"),
         QStringLiteral("Informe a Ação:"), QStringLiteral("Digite uma Ação Antes de Executar ..."),
         QStringLiteral("Ação Não Encontrada, Verifique a Existencia dessa Conta"),
         QStringLiteral("PROJATIV")},
        {QStringLiteral(" Acerto de Cadastro de Unidades Orçamentárias (Orçamento) - [TABUNIDADE]"),
         QStringLiteral("Informe a Unidade:"), QStringLiteral("Digite uma Unidade Antes de Executar ..."),
         QStringLiteral("Ação Não Encontrada, Verifique a Existencia dessa Conta"), QStringLiteral("CODLO")},
    };
    return specs[int(item)];
}

InsertDateOutcome setItemInsertDate(QSqlDatabase db, RegisterItem item, const QString& code,
                                    const QDate& date, QString* error) {
    const ItemTable& t = tableOf(item);
    auto fail = [&](const QString& message) {
        if (error)
            *error = message;
        return InsertDateOutcome::Failed;
    };
    try {
        const SqlRunner run(db);
        // A code with no row returns NotFound before any transaction is opened.
        if (run.rows({QString::fromLatin1(t.lookup), {code}}).isEmpty())
            return InsertDateOutcome::NotFound;
        TransactionGuard transaction(db);
        if (!transaction.started())
            return fail(databaseError(transaction.error()));
        // The table and key names come only from the fixed table. Parameters are bound in
        // statement order: the date, then the code.
        run.execute({QStringLiteral("UPDATE %1 SET DT_INSERIR = ? WHERE %2 = %3")
                         .arg(QLatin1String(t.table), QLatin1String(t.key), boundText()),
                     {date, code}});
        if (!transaction.commit())
            return fail(databaseError(transaction.error()));
    } catch (const SqlFailure& failure) {
        return fail(failure.message());
    }
    return InsertDateOutcome::Done;
}

bool openItemSearch(ClientDataset& data, QSqlDatabase db, RegisterItem item, const QString& text) {
    const ItemTable& t = tableOf(item);
    QString sql = QString::fromLatin1(t.search);
    QVariantList params;
    // Empty text leaves out the WHERE and lists everything. Otherwise the uppercased text wrapped
    // in '%' matches anywhere in the uppercased column. ORDER BY 1 sorts on the first selected
    // column, which is the item's code.
    if (!text.isEmpty()) {
        sql += QStringLiteral(" WHERE UPPER(%1) LIKE %2").arg(QLatin1String(t.searchColumn), boundText());
        params << QLatin1Char('%') + text.toUpper() + QLatin1Char('%');
    }
    sql += QStringLiteral(" ORDER BY 1");
    if (!data.open(db, sql, params))
        return false;
    for (int i = 0; i < data.fieldCount(); ++i)
        data.field(i).readOnly = true;
    return true;
}

bool openLedgerAccounts(ClientDataset& data, QSqlDatabase db) {
    // CONTA joins the trimmed BALCO with EMPRESA left-padded to two digits, so BALCO "111" with
    // EMPRESA 3 gives "11103". EMPRESA and BALCO form the key used when saving.
    if (!data.open(
            db,
            QStringLiteral("SELECT EMPRESA, BALCO, TITCO, CAST(TRIM(D_C) AS VARCHAR(1)) AS D_C, DT_INSERIR, "
                           "CAST(TRIM(BALCO) || LPAD(CAST(EMPRESA AS VARCHAR(11)), 2, '0') AS VARCHAR(20)) "
                           "AS CONTA FROM CONPLA_VELD ORDER BY BALCO, EMPRESA"),
            {}, {QStringLiteral("EMPRESA"), QStringLiteral("BALCO")}))
        return false;
    readOnlyExcept(data, QStringLiteral("DT_INSERIR"));
    return true;
}

void filterLedgerAccounts(ClientDataset& data, const QString& text) {
    // Matching is a case-sensitive prefix test on the trimmed CONTA, and empty text removes the
    // filter.
    const QString wanted = text.trimmed();
    if (wanted.isEmpty()) {
        data.setFilter({});
    } else {
        const int conta = data.fieldIndex(QStringLiteral("CONTA"));
        data.setFilter([conta, wanted](const ClientDataset::RowValue& v) {
            return v(conta).toString().trimmed().startsWith(wanted);
        });
    }
    data.first();
}

bool openBankAccounts(ClientDataset& data, QSqlDatabase db, const QString& text, int entity) {
    QString sql =
        QStringLiteral("SELECT C.BANCO, C.AGENCIA, C.CONTA, C.BALCO, C.RECUR, C.DT_INSERIR, C.EMPRESA, "
                       "E.NOME FROM DESCON C LEFT JOIN TABEMPRESA E ON E.EMPRESA = C.EMPRESA");
    QStringList conditions;
    QVariantList params;
    // Text matches anywhere in C.CONTA, exactly as typed. An entity of zero or less adds no entity
    // condition; entityOfChoice gives 0 for the consolidated entry. Conditions are joined with
    // AND.
    if (!text.isEmpty()) {
        conditions << QStringLiteral("C.CONTA LIKE ") + boundText();
        params << QLatin1Char('%') + text + QLatin1Char('%');
    }
    if (entity > 0) {
        conditions << QStringLiteral("C.EMPRESA = ?");
        params << entity;
    }
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY C.CONTA");
    if (!data.open(db, sql, params, {QStringLiteral("CONTA")}))
        return false;
    readOnlyExcept(data, QStringLiteral("DT_INSERIR"));
    return true;
}

void setInsertDateOfShownRows(ClientDataset& data, const QDate& date) {
    const int keep = data.recNo();
    // Only the rows visible under the current filter are changed, each one posted in turn.
    // Afterwards the original row is restored if its position is still in range.
    for (int row = 0; row < data.recordCount(); ++row) {
        data.moveTo(row);
        data.setValue(QStringLiteral("DT_INSERIR"), date);
        data.post();
    }
    if (keep >= 0 && keep < data.recordCount())
        data.moveTo(keep);
}

bool entityChoices(QSqlDatabase db, QStringList* entries, QString* error) {
    QList<QSqlRecord> rows;
    try {
        rows = SqlRunner(db).rows("SELECT EMPRESA, NOME FROM TABEMPRESA ORDER BY EMPRESA");
    } catch (const SqlFailure& failure) {
        if (error)
            *error = failure.message();
        return false;
    }
    // entries is cleared only after the query succeeds, so a failure leaves it as it was. The list
    // always begins with "00 - CONSOLIDADO", followed by each entity as two-digit code, " - ",
    // trimmed name, e.g. 7 → "07 - …".
    entries->clear();
    entries->append(QStringLiteral("00 - CONSOLIDADO"));
    for (const QSqlRecord& row : rows)
        entries->append(QStringLiteral("%1 - %2")
                            .arg(row.value(0).toInt(), 2, 10, QLatin1Char('0'))
                            .arg(row.value(1).toString().trimmed()));
    return true;
}

int entityOfChoice(const QString& entry) {
    bool ok = false;
    // Reads the first two characters: "07 - …" gives 7 and "00 - CONSOLIDADO" gives 0; text that
    // is not a number gives -1.
    const int n = entry.left(2).trimmed().toInt(&ok);
    return ok ? n : -1;
}
