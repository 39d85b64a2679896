/*
 * Builds and runs the SQL behind the bank-account search over DESCON. An entity code that is a
 * nonzero number restricts every query to that entity; any other code covers all entities.
 * openAccountSearch adds one condition for each filled filter field and joins them with AND. Each
 * condition that uses a placeholder pushes its value at the same time, so the parameters stay in
 * the same order as the placeholders. The result opens ordered by RECUR, keyed on CONTA and
 * read-only. Helpers also check whether link groups or codes starting with some text exist, and
 * give the title and the messages.
 */
#include "relations/AccountSearch.h"

#include "relations/SqlText.h"
#include "sagres/FieldFormat.h"
#include "shell/WindowFilters.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// LIKE on a start typed by the user: the pattern (text + "%") is bound.
QString startsWith(const QString& column) {
    // Only the placeholder goes into the SQL; the caller binds the pattern made by prefix.
    return column + QStringLiteral(" LIKE ") + boundText();
}

QString prefix(const QString& text) {
    return text + QLatin1Char('%');
}

QString queryError(const QSqlQuery& q) {
    const QString db = q.lastError().databaseText().trimmed();
    // The database's own message is preferred; the driver's text is used when the database gives
    // none.
    return db.isEmpty() ? q.lastError().driverText().trimmed() : db;
}

bool anyRow(QSqlDatabase db, const QString& sql, const QVariantList& params) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        return true;
    for (const QVariant& v : params)
        q.addBindValue(v);
    if (!q.exec())
        return true;
    return q.next();
}

} // namespace

bool isSingleEntity(const QString& codEmp) {
    bool ok = false;
    // " 00 " reads as 0 and "abc" fails to read, so both mean consolidated; "01" reads as 1, one
    // entity.
    const int n = codEmp.trimmed().toInt(&ok);
    return ok && n != 0;
}

QString accountSearchTitle(const QString& codEmp) {
    return isSingleEntity(codEmp)
               ? QStringLiteral("    Conta Bancária - (Empresa: ") + codEmp + QLatin1Char(')')
               : QStringLiteral("    Conta Bancária - (Consolidado)");
}

bool accountTypes(QSqlDatabase db, const QString& codEmp, QStringList* types, QString* error) {
    QString sql = QStringLiteral("SELECT DISTINCT TIPO FROM DESCON ");
    QVariantList params;
    if (isSingleEntity(codEmp)) {
        sql += QStringLiteral(" WHERE DESCON.EMPRESA = ? ");
        // The entity is bound as a number, as in openAccountSearch.
        params << codEmp.trimmed().toInt();
    }
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (q.prepare(sql)) {
        for (const QVariant& v : params)
            q.addBindValue(v);
        if (q.exec()) {
            // The list is cleared only after exec succeeds, so on failure the caller's list keeps
            // its old contents.
            types->clear();
            while (q.next())
                types->append(q.value(0).toString().trimmed());
            return true;
        }
    }
    // The error pointer may be null, and then no error text is given back.
    if (error)
        *error = queryError(q);
    return false;
}

bool openAccountSearch(ClientDataset& data, QSqlDatabase db, const AccountSearchFilter& f) {
    QStringList conditions;
    QVariantList params;
    // The entity is a number: compared as one (a text pattern such as '01%'
    // would never match entity 1, nor keep entity 10 out of '1%').
    if (isSingleEntity(f.codEmp)) {
        conditions << QStringLiteral("DESCON.EMPRESA = ?");
        params << f.codEmp.trimmed().toInt();
    }
    if (!f.conta.trimmed().isEmpty())
        conditions << FILTRO_LIKE(QStringLiteral("DESCON.CONTA"), f.conta);
    if (!f.recurso.trimmed().isEmpty())
        conditions << FILTRO_LIKE(QStringLiteral("DESCON.RECUR"), f.recurso);
    if (!f.banco.trimmed().isEmpty()) {
        conditions << QStringLiteral("DESCON.BANCO = ") + boundText();
        params << f.banco;
    }
    const QString tipos = FILTRO_LISTA(f.tipos, QStringLiteral("DESCON.TIPO"));
    if (!tipos.isEmpty())
        conditions << tipos;
    if (!f.vinGrupo.trimmed().isEmpty()) {
        conditions << startsWith(QStringLiteral("DESCON.VINGRUPO"));
        params << prefix(TROCA_ESPACOS(f.vinGrupo));
    }
    if (!f.vinCodigo.trimmed().isEmpty()) {
        conditions << startsWith(QStringLiteral("DESCON.VINCODIGO"));
        params << prefix(TROCA_ESPACOS(f.vinCodigo));
    }
    if (!f.balco.trimmed().isEmpty()) {
        conditions << startsWith(QStringLiteral("DESCON.BALCO"));
        // The ledger start is only trimmed, while the two link fields go through TROCA_ESPACOS
        // first.
        params << prefix(f.balco.trimmed());
    }
    QString sql = QStringLiteral("SELECT * FROM DESCON ");
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY RECUR");
    // A failed open returns false before the fields are marked read-only.
    if (!data.open(db, sql, params, {QStringLiteral("CONTA")}))
        return false;
    for (int i = 0; i < data.fieldCount(); ++i)
        data.field(i).readOnly = true;
    return true;
}

bool linkGroupExists(QSqlDatabase db, const QString& group) {
    // FIRST 1 stops at the first matching group; only whether a row comes back matters.
    return anyRow(db, QStringLiteral("SELECT FIRST 1 1 FROM VINGRUPO WHERE VINGRUPO LIKE ") + boundText(),
                  {prefix(group)});
}

bool linkCodeExists(QSqlDatabase db, const QString& group, const QString& code) {
    return anyRow(
        db,
        QStringLiteral("SELECT FIRST 1 1 FROM VINCODIGO WHERE VINGRUPO LIKE %1 AND VINCODIGO LIKE %1")
            .arg(boundText()),
        {prefix(group), prefix(code)});
}

QString missingLinkGroupText(const QString& group) {
    return QStringLiteral("Não existem vinculos iniciando com ") + group;
}

QString missingLinkCodeText(const QString& group, const QString& code) {
    return QStringLiteral("Não existem vinculos iniciando com grupo \"") + group +
           QStringLiteral("\" and subgrupo iniciando com \"") + code + QLatin1Char('"');
}
