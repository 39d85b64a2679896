/*
 * Shows the budget units of the fiscal year in a relation grid over TABUNIDADE, where the SAGRES
 * code column takes up to 5 characters.
 */
#include "relations/ui/TFSagresUnidade.h"

#include "relations/RelationCodes.h"
#include "shell/Tdm.h"
#include "shell/TrataErro.h"
#include "shell/UserDialogs.h"
#include "shell/ui/HelpWindow.h"

TFSagresUnidade::TFSagresUnidade(QWidget* parent) : TFSagresUnidade(Tdm::instance().connection(), parent) {
}

// The spec names CODAUDESP as the limited column, with a length of 5, and the note tells the user
// about that limit.
TFSagresUnidade::TFSagresUnidade(QSqlDatabase db, QWidget* parent)
    : RelationGridWindow(db,
                         {QStringLiteral("Relacionamento das Unidades Orçamentárias (VELD - SAGRES)"),
                          QStringLiteral("  Relacionamento das Unidades Orçamentárias [Númeração Livre]"),
                          QStringLiteral("Preencha a Coluna \"Código SAGRES\" com até 5 digitos"),
                          QStringLiteral("TABUNIDADE"), QString(), QStringLiteral("CODAUDESP"), 5},
                         parent) {
    setObjectName(QStringLiteral("FSagresUnidade"));
    setHelpTopic(this, QStringLiteral("relacionamentos.html#unidades"));
    // Only units from the fiscal year that begins at fiscalYearStart(db) are listed; a failure is
    // reported and the grid is left without columns.
    if (!openBudgetUnitCodes(dataset(), db, fiscalYearStart(db))) {
        TRATA_ERRO(dataset().lastError());
        return;
    }
    showColumns({{QStringLiteral("CODLO"), QStringLiteral("Unidade")},
                 {QStringLiteral("NOME"), QStringLiteral("Descrição da Unidade Orçamentária")},
                 {QStringLiteral("CODAUDESP"), QStringLiteral("Código SAGRES")}});
    // An empty result only warns; the window still opens with an empty grid.
    if (dataset().isEmpty())
        showMessage(QStringLiteral("Nenhuma Unidade Orçamentária foi Encontrada Nessa Base de Dados!"),
                    QStringLiteral("Atenção"), MsgIcon::Information);
}
