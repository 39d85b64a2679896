/*
 * Serves both the expense authorisers and the managers through one code path: the kind picks
 * VODAV_ORDENADOR or VODAV_GESTOR and the user texts, nothing else. Rows are read through
 * selectRows, which joins the agent for CPF and name and looks up the unit's name by its SAGRES
 * code. Edits go through the RegisterRecord, whose stored columns leave those read-only fields
 * out. registerForEveryUnit takes the year's units from budgetUnits and writes one row per unit in
 * a single transaction, while deleteAll empties the whole table in a transaction of its own.
 */
#include "registers/AgentUnitRegister.h"

#include "registers/BudgetUnits.h"
#include "registers/SearchCondition.h"
#include "shell/SqlRunner.h"
#include "shell/TransactionGuard.h"
#include "shell/UserDialogs.h"

namespace {

RecordTable unitTable(UnitRegisterKind kind) {
    return {kind == UnitRegisterKind::Authorisers ? QStringLiteral("VODAV_ORDENADOR")
                                                  : QStringLiteral("VODAV_GESTOR"),
            QStringLiteral("CODIGO"),
            {"CODIGO", "CODIGO_AG", "UNIDADE", "DTINI", "DTFIM"},
            true};
}

// The unit's name comes from its SAGRES code, the code the row stores.
QString selectRows(const QString& table) {
    // The inner join drops rows whose CODIGO_AG has no agent; the unit name is a subquery, so a
    // code with no TABUNIDADE match still lists, with a null NOME_UNIDADE. The text ends with a
    // space so callers append WHERE or ORDER BY directly.
    return QStringLiteral("SELECT O.CODIGO, O.CODIGO_AG, A.CPF, A.NOME, O.UNIDADE, "
                          "(SELECT FIRST 1 T.NOME FROM TABUNIDADE T WHERE CAST(T.CODAUDESP AS VARCHAR(20)) = "
                          "O.UNIDADE) AS NOME_UNIDADE, "
                          "O.DTINI, O.DTFIM FROM %1 O "
                          "INNER JOIN VODAV_AGENTEPOLITICO A ON A.CODIGO = O.CODIGO_AG ")
        .arg(table);
}

} // namespace

AgentUnitRegister::AgentUnitRegister(QSqlDatabase db, UnitRegisterKind kind)
    : m_db(db), m_kind(kind), m_record(db, unitTable(kind)) {
}

QString AgentUnitRegister::table() const {
    // Rebuilds the RecordTable only to read its table name; nothing is read from the database.
    return unitTable(m_kind).table;
}

bool AgentUnitRegister::load(const QVariant& codigo) {
    return m_record.load({selectRows(table()) + QStringLiteral("WHERE O.CODIGO = ?"), {codigo}});
}

void AgentUnitRegister::startInsert() {
    m_record.clear();
    m_record.append({{"CODIGO", 0}});
}

RowTable AgentUnitRegister::list() const {
    return readRows(m_db, selectRows(table()) + QStringLiteral("ORDER BY O.CODIGO"));
}

AgentLookup AgentUnitRegister::lookupAgent(const QString& text) const {
    AgentLookup a;
    // codeEquals checks the typed text; when it cannot be used, its error goes to message, the
    // user text, not to error.
    const SearchCondition c = codeEquals(QStringLiteral("CODIGO"), text);
    if (!c.ok()) {
        a.message = c.error;
        return a;
    }
    const RowTable t =
        readRows(m_db, {QStringLiteral("SELECT CODIGO, CPF, NOME FROM VODAV_AGENTEPOLITICO WHERE ") + c.sql,
                        c.values});
    if (!t.ok()) {
        a.error = t.error;
        return a;
    }
    // An unknown code fills message and leaves error empty, so callers can tell a miss from a
    // failed read.
    if (t.rows.isEmpty()) {
        a.message = QStringLiteral("Código do Agente Político não Encontrada!");
        return a;
    }
    a.found = true;
    a.codigo = t.value(0, QStringLiteral("CODIGO"));
    a.cpf = t.value(0, QStringLiteral("CPF")).toString();
    a.nome = t.value(0, QStringLiteral("NOME")).toString();
    return a;
}

QString sagresUnitProblem(const QVariant& unit) {
    // A null value counts as empty, and the text is trimmed before the digit check: " 0203 "
    // passes, while "02A3" gets the not-a-number message. Both messages end with the same hint.
    const QString text = unit.isNull() ? QString() : unit.toString().trimmed();
    const QString relate = QStringLiteral(
        "\rSe a unidade não tem código SAGRES, relacione-a no menu \"Relacionamento das Tabelas\" > "
        "\"Relacionamento das Unidades Orçamentárias (VELD - SAGRES)\".");
    if (text.isEmpty())
        return QStringLiteral("Selecione a Unidade Orçamentária (código SAGRES) antes de gravar!") + relate;
    // Only the ASCII digits 0 to 9 are accepted; any other character, a sign or a point included,
    // fails.
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return QStringLiteral(
                       "A Unidade Orçamentária \"%1\" não é um código SAGRES: informe somente números!")
                       .arg(text) +
                   relate;
    return {};
}

QString AgentUnitRegister::deleteAll() {
    TransactionGuard t(m_db);
    if (!t.started())
        return databaseError(t.error());
    try {
        // No WHERE clause: every row of the table goes, whichever record is shown.
        SqlRunner(m_db).execute(QStringLiteral("DELETE FROM ") + table());
    } catch (const SqlFailure& failure) {
        return failure.message();
    }
    // Each early return skips commit, so the delete is stored only when commit succeeds.
    if (!t.commit())
        return databaseError(t.error());
    return {};
}

QString AgentUnitRegister::registerAllQuestion() const {
    return m_kind == UnitRegisterKind::Authorisers
               ? QStringLiteral(
                     "Deseja Cadastrar o Mesmo Ordenador de Despesa para Todas a Unidades Orçamentárias?")
               : QStringLiteral("Deseja Cadastrar o Mesmo Gestor para Todas a Unidades Orçamentárias?");
}

QString AgentUnitRegister::registerAllDone() const {
    return m_kind == UnitRegisterKind::Authorisers
               ? QStringLiteral("Ordenadores de Despesa Cadastrados Com Sucesso!")
               : QStringLiteral("Gestores Cadastrados Com Sucesso!");
}

QString AgentUnitRegister::deleteAllQuestion() const {
    return m_kind == UnitRegisterKind::Authorisers
               ? QStringLiteral("Deseja Realmente Excluir Toda a Lista de Ordenadores?")
               : QStringLiteral("Deseja Realmente Excluir Toda a Lista de Gestores?");
}

bool AgentUnitRegister::registerForEveryUnit(const QString& year, QString* dbError) {
    // Only an insertion or an edit in progress has an agent and dates to copy; otherwise nothing
    // happens and no message is shown.
    if (!m_record.isEditing())
        return false;
    const QString agent = m_record.value(QStringLiteral("CODIGO_AG")).toString().trimmed();
    if (agent.isEmpty()) {
        showMessage(QStringLiteral("Selecione um Agente Político Antes de Continuar!, Operação Cancelada."),
                    QStringLiteral("Atenção"), MsgIcon::Warning);
        return false;
    }
    const QVariant start = m_record.value(QStringLiteral("DTINI"));
    // A null start date, or one that does not convert to a valid date, stops here, before the user
    // is asked anything.
    if (start.isNull() || !start.toDate().isValid()) {
        showMessage(QStringLiteral("Data Inicial não pode Ser Vázia!, Operação Cancelada."),
                    QStringLiteral("Atenção"), MsgIcon::Warning);
        return false;
    }
    if (!askYesNo(registerAllQuestion(), QStringLiteral("TCE-PI")))
        return false;
    RowTable units = budgetUnits(m_db, year);
    // dbError is written without a null check, so callers must pass a valid pointer.
    if (!units.ok()) {
        *dbError = units.error;
        return false;
    }
    // A unit without SAGRES code would be stored as a row the export cannot use.
    const int unitColumn = units.columnOf(QStringLiteral("UNIDADE"));
    units.rows.removeIf([unitColumn](const QVariantList& row) {
        const QVariant unit = row.value(unitColumn);
        return unit.isNull() || unit.toString().trimmed().isEmpty();
    });
    if (units.rows.isEmpty()) {
        showMessage(QStringLiteral("Nenhuma Unidade Orçamentária Encontrada, Operação Cancelada!"),
                    QStringLiteral("Atenção"), MsgIcon::Warning);
        return false;
    }
    QVariant end = m_record.value(QStringLiteral("DTFIM"));
    // An end date that is null or not a valid date is replaced by a null typed as QDate, so DTFIM
    // is written as NULL.
    if (!end.toDate().isValid())
        end = QVariant(QMetaType(QMetaType::QDate));

    // Snapshot taken before the loop overwrites the record with the first unit, so a failure can
    // put back what the user typed.
    const QVariantMap before = m_record.values();
    TransactionGuard t(m_db);
    QString err = t.started() ? QString() : databaseError(t.error());
    // The loop stops at the first error; err also holds a failed transaction start, in which case
    // no row is written.
    for (int i = 0; err.isEmpty() && i < units.rows.size(); ++i) {
        RegisterRecord extra(m_db, unitTable(m_kind));
        // The first unit reuses m_record, so an edited row is updated to it and a new one
        // inserted; each later unit gets a fresh record that is dropped at the end of its pass.
        RegisterRecord& r = i == 0 ? m_record : extra;
        // append puts the extra record in the Inserting state; without it write() would do
        // nothing.
        if (i > 0)
            r.append({{"CODIGO", 0}});
        r.setValue(QStringLiteral("CODIGO_AG"), m_record.value(QStringLiteral("CODIGO_AG")));
        r.setValue(QStringLiteral("UNIDADE"), units.value(i, QStringLiteral("UNIDADE")));
        // NOME_UNIDADE is not a stored column: it only fills the shown record and is never
        // written.
        r.setValue(QStringLiteral("NOME_UNIDADE"), units.value(i, QStringLiteral("NOME")));
        r.setValue(QStringLiteral("DTINI"), start);
        r.setValue(QStringLiteral("DTFIM"), end);
        err = r.write();
    }
    // Commit happens only when every write succeeded.
    if (err.isEmpty() && !t.commit())
        err = databaseError(t.error());
    if (!err.isEmpty()) {
        // Nothing was stored: the record goes back to what the user had typed.
        for (auto it = before.begin(); it != before.end(); ++it)
            m_record.setValue(it.key(), it.value());
        *dbError = err;
        return false;
    }
    // Only m_record is marked saved: it now shows the first unit's row.
    m_record.markSaved();
    showMessage(registerAllDone(), QStringLiteral("TCE-PI"), MsgIcon::Information);
    return true;
}
