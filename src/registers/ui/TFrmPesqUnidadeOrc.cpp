/*
 * Picks a budget unit of the fiscal year given at construction. Each search builds a unit
 * condition from the option and the text and lists the units through budgetUnits; the input-error
 * flag is never set.
 */
#include "registers/ui/TFrmPesqUnidadeOrc.h"

#include "registers/BudgetUnits.h"

#include <QLineEdit>

TFrmPesqUnidadeOrc::TFrmPesqUnidadeOrc(QSqlDatabase db, const QString& fiscalYear, QWidget* parent)
    : PickWindow(QStringLiteral("Pesquisa Unidade Orçamentária"),
                 {{"UNIDADE", "UNIDADE"}, {"NOME", "DESCRIÇÃO DA UNIDADE"}}, parent),
      m_db(db), m_year(fiscalYear) {
    setObjectName(QStringLiteral("FrmPesqUnidadeOrc"));
}

RowTable TFrmPesqUnidadeOrc::search(int option, const QString& text, bool*) {
    return budgetUnits(m_db, m_year, unitPickCondition(UnitPickOption(option), text));
}

void TFrmPesqUnidadeOrc::showEvent(QShowEvent* event) {
    PickWindow::showEvent(event);
    // The cursor goes to the search text after the base class has shown the window.
    searchText()->setFocus();
}
