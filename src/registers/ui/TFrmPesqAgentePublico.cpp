/*
 * Picks a political agent from a list with columns CODIGO, CPF, NOME and TIPO. Each search turns
 * the chosen option and the typed text into an AgentRegister condition and lists the matches on
 * the stored connection.
 */
#include "registers/ui/TFrmPesqAgentePublico.h"

#include "registers/AgentRegister.h"

TFrmPesqAgentePublico::TFrmPesqAgentePublico(QSqlDatabase db, QWidget* parent)
    : PickWindow(QStringLiteral("Pesquisa de Agentes Políticos"),
                 {{"CODIGO", "COD"}, {"CPF", "CPF"}, {"NOME", "NOME"}, {"TIPO", "TIPO"}}, parent),
      m_db(db) {
    setObjectName(QStringLiteral("FrmPesqAgentePublico"));
}

RowTable TFrmPesqAgentePublico::search(int option, const QString& text, bool* isInputError) {
    const SearchCondition cond = AgentRegister::pickCondition(AgentRegister::PickOption(option), text);
    // When the condition is rejected, no query runs; the input-error flag is set, and the
    // condition's message comes back in an empty table.
    if (!cond.ok()) {
        *isInputError = true;
        RowTable t;
        t.error = cond.error;
        return t;
    }
    return AgentRegister(m_db).list(cond);
}
