#include "annexes/AnnexCatalog.h"

#include "annexes/BankReconciliation.h"
#include "annexes/CashBook.h"
#include "annexes/CommitmentsIssued.h"
#include "annexes/CommitmentsToPay.h"
#include "annexes/CreditsByDecree.h"
#include "annexes/ExpenseExecution.h"
#include "annexes/FinancialStatement.h"
#include "annexes/PaymentsMade.h"
#include "annexes/RevenueExecution.h"
#include "annexes/StockFlow.h"
#include "annexes/TrialBalance.h"

const AnnexOption* AnnexEntry::option(const QString& optionName) const {
    for (const AnnexOption& o : options)
        if (o.name == optionName)
            return &o;
    return nullptr;
}

AnnexOptions AnnexEntry::defaults() const {
    AnnexOptions o;
    for (const AnnexOption& opt : options)
        if (!opt.defaultValue.isEmpty())
            o.insert(opt.name, opt.defaultValue);
    return o;
}

const QList<AnnexEntry>& annexCatalog() {
    using O = AnnexOpening;
    static const QList<AnnexEntry> list{
        {"I",
         "Conciliação Bancária",
         O::Window,
         false,
         0,
         {},
         {{"account", {}, {}}},
         &annexBankReconciliation},
        {"II",
         "Demonstrativo do Fluxo de Almoxarifado",
         O::Window,
         false,
         0,
         {},
         {{"destination", {}, {}}, {"by-entity", {}, {}, true}},
         &annexStockFlow},
        {"III",
         "Demonstrativo Analítico",
         O::Window,
         true,
         2007,
         {},
         {{"negatives", {"show", "invert"}, "invert"}},
         &annexTrialBalance},
        {"IV",
         "Demostrativo Financeiro",
         O::Direct,
         false,
         0,
         {},
         {{"expense", {"committed", "paid"}, "committed"}},
         &annexFinancialStatement},
        {"V",
         "Demonstrativo da Execução da Receita Orçamentária",
         O::Direct,
         false,
         0,
         {},
         {},
         &annexRevenueExecution},
        {"VI",
         "Demonstrativo da Execução da Despesa Orçamentária",
         O::Direct,
         false,
         0,
         {},
         {},
         &annexExpenseExecution},
        {"VII",
         "Demonstrativo da Conta Caixa",
         O::Window,
         false,
         0,
         {},
         {{"cash-only", {}, {}, true}},
         &annexCashBook},
        {"VIII",
         "Relação de Empenhos Emitidos",
         O::Direct,
         false,
         0,
         {},
         {{"hide-cancellations", {}, {}, true}},
         &annexCommitmentsIssued,
         false,
         "Deseja ocultar os Empenhos de Cancelamento (-) ?",
         "Aviso",
         "hide-cancellations"},
        {"IX",
         "Relação de Pagamentos Realizados",
         O::Window,
         true,
         0,
         {},
         {{"kinds", {"budget", "extra", "budget,extra", "none"}, "budget"}},
         &annexPaymentsMade,
         false,
         {},
         {},
         {},
         [](const AnnexRequest& r) {
             QString error;
             const QList<int> unsplit = unsplitPayments(r.db, r.selection, &error);
             if (!error.isEmpty())
                 return error;
             return unsplit.isEmpty() ? QString() : unsplitPaymentsMessage(unsplit);
         }},
        {"X",
         "Demonstrativos dos Créditos Adicionais",
         O::Direct,
         false,
         0,
         {},
         {},
         &annexCreditsByDecree,
         true},
        {"XI",
         "Demonstrativo dos Adiantamentos Concedidos",
         O::Message,
         false,
         0,
         "Emitir Relatório pelo Módulo ::CONTAS::\rMenu Relatórios> Opção> 18. Relação de Adiantamentos",
         {},
         {}},
        {"XII",
         "Relação de Restos a Pagar",
         O::Direct,
         false,
         0,
         {},
         {{"all-years", {}, {}, true}},
         &annexCommitmentsToPay,
         false,
         "Deseja Relacionar Todos os Empenhos Independente do Exercício ?",
         " Aviso",
         "all-years"},
        {"XIII",
         "Demonstrativo das Transferências Recebidas dos Entes Consorciados",
         O::Message,
         false,
         0,
         "EM DESENVOLVIMENTO (DEMONSTRATIVO DE RECOLHIMENTO DAS CONTRIBUIÇÕES PREVIDENCIARIAS AO RPPS)",
         {},
         {}},
    };
    return list;
}

const AnnexEntry* findAnnex(const QString& code) {
    for (const AnnexEntry& e : annexCatalog())
        if (e.code.compare(code, Qt::CaseInsensitive) == 0)
            return &e;
    return nullptr;
}
