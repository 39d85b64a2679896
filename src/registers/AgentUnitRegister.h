#pragma once
// The registers that tie a political agent to a budget unit for a period: the
// expense authorisers (VODAV_ORDENADOR) and the managers (VODAV_GESTOR). Both
// have the same columns and the same behaviour; they differ in table and texts.

#include "registers/RegisterRecord.h"
#include "registers/RowTable.h"

enum class UnitRegisterKind { Authorisers, Managers };

struct AgentLookup {
    bool found = false;
    QVariant codigo;
    QString cpf;
    QString nome;
    QString message; // what to tell the user when not found (or not a number)
    QString error;   // database error text
};

// What is wrong with a row's budget unit, empty when nothing is: the export
// finds the unit by its SAGRES code, a number; an empty unit (a unit without
// SAGRES code chosen) or one that is not a number cannot be exported.
QString sagresUnitProblem(const QVariant& unit);

class AgentUnitRegister {
public:
    AgentUnitRegister(QSqlDatabase db, UnitRegisterKind kind);

    UnitRegisterKind kind() const { return m_kind; }
    QString table() const;

    RegisterRecord& record() { return m_record; }
    const RegisterRecord& record() const { return m_record; }

    // Shows the row `codigo` with its agent's CPF and name and its unit's name.
    bool load(const QVariant& codigo);
    // Starts a new row with CODIGO 0: the database gives it its code when saved.
    void startInsert();

    // CODIGO, CODIGO_AG, CPF, NOME, UNIDADE, NOME_UNIDADE, DTINI, DTFIM of every
    // row whose agent exists, in code order.
    RowTable list() const;

    // The agent of a typed code.
    AgentLookup lookupAgent(const QString& text) const;

    // "Excluir Todos": deletes every row at once, outside the record's
    // transaction. Database error text or empty.
    QString deleteAll();

    // Registers the agent and period of the record being inserted or edited for
    // every budget unit of `year`, asking the user first. The record itself
    // takes the first unit; a new row is added for each other one; all rows
    // are written in one transaction, so either every unit is registered or
    // none. Units without a SAGRES code are left out.
    // Messages go through dialogs(); a database refusal is returned in
    // `dbError` for the caller to show. True when the rows were saved.
    bool registerForEveryUnit(const QString& year, QString* dbError);

    // Texts that differ between the two registers.
    QString registerAllQuestion() const;
    QString registerAllDone() const;
    QString deleteAllQuestion() const;

private:
    QSqlDatabase m_db;
    UnitRegisterKind m_kind;
    RegisterRecord m_record;
};
