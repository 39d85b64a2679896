#pragma once
// The SAGRES codes of the revenue allocations (RECDIS) and of the
// extra-budget expense allocations (DESDIS): COD_TCE, the code of the
// court's list, and EXP_TCE, 'S' when the allocation is sent. One page per
// kind: budget revenue (list "11"), extra-budget revenue ("08"), extra-budget
// expense ("03"). Rows are written back by FICHA; only COD_TCE and EXP_TCE
// change.

#include "dataset/ClientDataset.h"

#include <QSqlDatabase>
#include <QString>

enum class RelationPage { BudgetRevenue, ExtraRevenue, ExtraExpense };

struct RelationPageSpec {
    QString menuKey; // the menu entry that opens the page
    QString heading;
    QString title;    // window title
    QString pageName; // "RECEITA ORÇAMENTÁRIA", ...
    QString listCode; // "11", "08", "03"
    QString table;    // RECDIS or DESDIS
    QString helpTopic;
};
const RelationPageSpec& relationPageSpec(RelationPage page);

// What narrows a page ("Filtrar"): the entity (0: consolidated) and, for the
// extra-budget pages, the ledger prefix of the transfers with the chamber
// (CAM_REC_EXTRA / CAM_DEP_EXTRA), whose allocations are left out.
struct RelationPageFilter {
    int entity = 0;
    QString excludedPrefix;
    bool byBalco = false; // budget revenue ordered by BALCO (after "Filtrar") instead of CODRE
};

// Loads the page: COD_TCE, FICHA (key), CODRE or CODLO, NOMRE or NOME, BALCO,
// EMPRESA, EXP_TCE, and BALCOEMP (BALCO followed by the entity in two digits).
bool openRelationPage(ClientDataset& data, QSqlDatabase db, RelationPage page,
                      const RelationPageFilter& filter = {});

// Allocations of the page without a code (COD_TCE null), under the excluded prefix alone.
int countUncoded(QSqlDatabase db, RelationPage page, const QString& excludedPrefix, QString* error = nullptr);

// Opening the budget-revenue page: a revenue without a code gets the first 8
// digits of its revenue code; a code holding a "." becomes its first 8
// digits. True when a code with dots was corrected (the window says so).
bool correctBudgetRevenueCodes(ClientDataset& data);
// "Filtrar" on the budget-revenue page: a revenue without a code gets its
// revenue code as it is.
void fillUncodedWithRevenueCode(ClientDataset& data);

// "Marcar Todos" / "Desmarcar Todos": EXP_TCE of every row of the page.
void markAllForExport(ClientDataset& data, bool exported);

class SagresCodeList;
// "Classificação Automática": every revenue without a code (blank) gets the
// first code of the list, in code order, that begins with the first 10
// characters of its revenue code without dots. Returns the rows changed.
int classifyAutomatically(ClientDataset& data, const SagresCodeList& list);
