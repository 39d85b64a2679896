#pragma once
// The political agents register (table VODAV_AGENTEPOLITICO): the record the
// window shows or edits, its list, and the searches of the register's list
// page and of the agent search window.

#include "registers/RegisterRecord.h"
#include "registers/RowTable.h"
#include "registers/SearchCondition.h"

#include <QList>

struct AgentKind {
    QString code; // stored in TIPO
    QString name; // offered in the window
};

// The five kinds of agent in the order the window offers them.
const QList<AgentKind>& agentKinds();

// The list statement without condition or order: CODIGO, CPF, NOME and the
// name of the kind (empty for any other code) as TIPO.
QString agentListStatement();

class AgentRegister {
public:
    explicit AgentRegister(QSqlDatabase db);

    RegisterRecord& record() { return m_record; }
    const RegisterRecord& record() const { return m_record; }

    // Shows the agent `codigo`; false when there is none (or the read failed).
    bool load(const QVariant& codigo);
    // Starts a new agent with CODIGO 0: the database gives it its code when saved.
    void startInsert();

    // The list ordered by code, filtered by `cond` (no condition: every agent).
    RowTable list(const SearchCondition& cond = {}) const;

    // Condition of the list page's "Pesquisar": by code ("&Código") or by a part
    // of the name ("&Descrição", compared as the database compares, no case
    // folding); none for an empty text.
    static SearchCondition listCondition(bool byCode, const QString& text);

    // Options of the agent search window.
    enum class PickOption { Code, BeginsWith, Contains };
    static SearchCondition pickCondition(PickOption option, const QString& text);

private:
    QSqlDatabase m_db;
    RegisterRecord m_record;
};
