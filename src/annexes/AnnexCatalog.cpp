/*
 * Builds the annex table once, as a function-local static in annexCatalog(), and answers lookups
 * over it: by code ignoring case, the printable codes as one sentence, and one usage line per
 * annex that has options. Each AnnexOption renders its own usage fragment, and annexOptionsUsage
 * joins these per annex. AnnexEntry::defaults turns the options that have a default into the map a
 * request starts from. findAnnex and AnnexEntry::option return pointers into the static list, so
 * those pointers stay valid for the rest of the program.
 */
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

// A flag shows only its name; otherwise the value part is the accepted values joined by "|", or
// the argument word when no values are listed. For example, "negatives" gives "--negatives
// show|invert (default invert)", and "account" gives "--account CONTA  one bank account (default:
// all)".
QString AnnexOption::usage() const {
    QString text = QStringLiteral("--") + name;
    if (!flag)
        text += QLatin1Char(' ') + (values.isEmpty() ? argument : values.join(QLatin1Char('|')));
    if (!defaultValue.isEmpty())
        text += QStringLiteral(" (default ") + defaultValue + QLatin1Char(')');
    if (!note.isEmpty())
        text += QStringLiteral("  ") + note;
    return text;
}

// This is a linear, case-sensitive match on the exact name, so "Account" would not find "account".
const AnnexOption* AnnexEntry::option(const QString& optionName) const {
    for (const AnnexOption& o : options)
        if (o.name == optionName)
            return &o;
    return nullptr;
}

// Options with an empty default are left out of the map rather than stored as empty text. So in
// the table below, every flag starts absent and is only present as "1" once given or answered Yes.
AnnexOptions AnnexEntry::defaults() const {
    AnnexOptions o;
    for (const AnnexOption& opt : options)
        if (!opt.defaultValue.isEmpty())
            o.insert(opt.name, opt.defaultValue);
    return o;
}

namespace {

// Payments whose split over commitments is missing are not listed: the user is told which.
QString unsplitNotice(const AnnexRequest& r) {
    QString error;
    // A failed lookup returns its error text as the notice itself, so the user sees it in place of
    // the list. An empty notice means every selected payment has its split.
    const QList<int> unsplit = unsplitPayments(r.db, r.selection, &error);
    if (!error.isEmpty())
        return error;
    return unsplit.isEmpty() ? QString() : unsplitPaymentsMessage(unsplit);
}

// This is the shared group box title for the Choice options of annexes III and VII.
const QString kPrinting = QStringLiteral(" Opção de Impressão: ");

} // namespace

// The static is built on the first call, and C++ makes that initialisation run once even with
// concurrent callers. Row order is the order of the annex list. Rows without .opening open Direct
// (IV, V, VI, VIII, X, XII). Rows without .declaration (XI, XIII) only show their message and are
// not printable. Designated initialisers must follow AnnexEntry's member order, or the row does
// not compile.
const QList<AnnexEntry>& annexCatalog() {
    using O = AnnexOpening;
    static const QList<AnnexEntry> list{
        {.code = "I",
         .caption = "Conciliação Bancária",
         .opening = O::Window,
         .options = {{.name = "account", .argument = "CONTA", .note = "one bank account (default: all)"}},
         .declaration = &bankReconciliationAnnex},
        {.code = "II",
         .caption = "Demonstrativo do Fluxo de Almoxarifado",
         .opening = O::Window,
         .options = {{.name = "destination", .argument = "CODE", .note = "one destination (DESTINO.COD)"},
                     {.name = "by-entity", .flag = true, .note = "the destinations of --entity"}},
         .declaration = &stockFlowAnnex},
        {.code = "III",
         .caption = "Demonstrativo Analítico",
         .opening = O::Window,
         .showsLink = true,
         .consolidatedUntil = 2007,
         .options = {{.name = "negatives",
                      .values = {"show", "invert"},
                      .defaultValue = "invert",
                      .control = AnnexControl::Choice,
                      .box = kPrinting,
                      .captions = {"Demonstrar Valores Negativos",
                                   "Inverter Coluna para Ocultar Valores Negativos"}}},
         .declaration = &trialBalanceAnnex},
        {.code = "IV",
         .caption = "Demostrativo Financeiro",
         .options = {{.name = "expense", .values = {"committed", "paid"}, .defaultValue = "committed"}},
         .declaration = &financialStatementAnnex},
        {.code = "V",
         .caption = "Demonstrativo da Execução da Receita Orçamentária",
         .declaration = &revenueExecutionAnnex},
        {.code = "VI",
         .caption = "Demonstrativo da Execução da Despesa Orçamentária",
         .declaration = &expenseExecutionAnnex},
        {.code = "VII",
         .caption = "Demonstrativo da Conta Caixa",
         .opening = O::Window,
         .options = {{.name = "cash-only",
                      .flag = true,
                      .note = "only the cash accounts",
                      .control = AnnexControl::Choice,
                      .box = kPrinting,
                      .captions = {"Caixa e Bancos", "Só caixas"}}},
         .declaration = &cashBookAnnex},
        {.code = "VIII",
         .caption = "Relação de Empenhos Emitidos",
         .options = {{.name = "hide-cancellations",
                      .flag = true,
                      .note = "leaves the cancellations (-) out"}},
         .declaration = &commitmentsIssuedAnnex,
         .question = "Deseja ocultar os Empenhos de Cancelamento (-) ?",
         .questionCaption = "Aviso",
         .questionOption = "hide-cancellations"},
        {.code = "IX",
         .caption = "Relação de Pagamentos Realizados",
         .opening = O::Window,
         .showsLink = true,
         .options = {{.name = "kinds",
                      .values = {"budget", "extra", "budget,extra", "none"},
                      .defaultValue = "budget",
                      .control = AnnexControl::Checks,
                      .captions = {"ORÇAMENTÁRIA", "EXTRA-ORÇAMENTÁRIA"},
                      .items = {"budget", "extra"}}},
         .declaration = &paymentsMadeAnnex,
         .notice = unsplitNotice},
        {.code = "X",
         .caption = "Demonstrativos dos Créditos Adicionais",
         .declaration = &creditsByDecreeAnnex,
         .updatesDatabase = true},
        {.code = "XI",
         .caption = "Demonstrativo dos Adiantamentos Concedidos",
         .opening = O::Message,
         .message =
             "Emitir Relatório pelo Módulo ::CONTAS::\rMenu Relatórios> Opção> 18. Relação de Adiantamentos"},
        {.code = "XII",
         .caption = "Relação de Restos a Pagar",
         .options = {{.name = "all-years", .flag = true, .note = "also the commitments of earlier years"}},
         .declaration = &commitmentsToPayAnnex,
         .question = "Deseja Relacionar Todos os Empenhos Independente do Exercício ?",
         .questionCaption = " Aviso",
         .questionOption = "all-years"},
        {.code = "XIII",
         .caption = "Demonstrativo das Transferências Recebidas dos Entes Consorciados",
         .opening = O::Message,
         .message =
             "EM DESENVOLVIMENTO (DEMONSTRATIVO DE RECOLHIMENTO DAS CONTRIBUIÇÕES PREVIDENCIARIAS AO RPPS)"},
    };
    // A reference to the static is returned, not a copy, which is what keeps the returned entry
    // pointers valid.
    return list;
}

// Annexes without options are skipped. Each line is two spaces, the code padded to five characters
// ("III  "), then its option usages joined by " | ".
QString annexOptionsUsage() {
    QString text;
    for (const AnnexEntry& e : annexCatalog()) {
        if (e.options.isEmpty())
            continue;
        QStringList options;
        for (const AnnexOption& o : e.options)
            options << o.usage();
        text += QStringLiteral("  ") + e.code.leftJustified(5) + options.join(QStringLiteral(" | ")) +
                QLatin1Char('\n');
    }
    return text;
}

QString printableAnnexNames() {
    QStringList codes;
    for (const AnnexEntry& e : annexCatalog())
        if (e.printable())
            codes << e.code;
    const QString last = codes.takeLast();
    return codes.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
}

// The code is compared ignoring case, so "iii" finds annex III. The first matching row wins.
const AnnexEntry* findAnnex(const QString& code) {
    for (const AnnexEntry& e : annexCatalog())
        if (e.code.compare(code, Qt::CaseInsensitive) == 0)
            return &e;
    return nullptr;
}
