// More of the budget's execution, for the execution and financial statements:
// - in May a decree under a law of the year (not the budget law) opens credits
//   of every kind: an annulment (one sheet up, another down), a credit
//   operation, the reserve of contingency, and a reallocation between two
//   sheets; in June one under the budget law, by a credit operation;
// - from April on the city hall is reimbursed by the health fund for shared
//   services: intra-budget revenue (second level 7), classified seven levels
//   deep, not forecast, received into the city hall's bank account.
// - from April a collection bank account (ledger 3115) and a bound account
//   (312), with the monthly share for court-ordered debts moved to the bound
//   one; a short-term credit operation in anticipation of revenue (ledger
//   324, neither deposits nor transfers) received in April into the
//   collection account and paid back in December.
// - the reserve of contingency: an allocation of the initial budget under body
//   "99", forecast and never committed (a reserve is not spent);
// - in January, February and March a decree each under the budget law: a
//   credit operation, the reserve of contingency, and a reallocation;
// - in March a deduction of the revenue classified under 95.
// Apart from these, nothing here is dated in January or March and the new
// revenue sheet has no forecast; the new ledger accounts, bank accounts and
// extra-budget sheets are registered from April, so January's full chart and
// bank account files and every month's extra-budget relationship files list
// them.
#include "demo/DemoData.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// An account's totals, which the suite keeps in step with its movements.
void updateAccountTotals(DemoWriter& w, const QString& conta) {
    w.exec(QStringLiteral("UPDATE DESCON D SET CREDI = (SELECT COALESCE(SUM(O.CREDI), 0) FROM ORDCAI O "
                          "WHERE O.CONTA = D.CONTA), DEBIT = (SELECT COALESCE(SUM(O.DEBIT), 0) FROM ORDCAI O "
                          "WHERE O.CONTA = D.CONTA) WHERE D.CONTA = '%1'")
               .arg(conta));
    w.exec(QStringLiteral("UPDATE DESCON SET SALDO = CREDI - DEBIT WHERE CONTA = '%1'").arg(conta));
}

// The key of the last receipt: the receipts added here take the keys after
// it (rows added before with a key of their own did not move the generator).
int lastReceiptSeq(DemoWriter& w) {
    QSqlQuery q(w.database());
    if (q.exec(QStringLiteral("SELECT MAX(SEQ) FROM RECEIT")) && q.next())
        return q.value(0).toInt();
    w.fail(q.lastError().text());
    return 0;
}

// A revenue sheet, on the funding link of the account that receives it.
void insertRevenueSheet(DemoWriter& w, const DemoData::RevenueSheet& sheet,
                        const DemoData::Account& account) {
    w.insert("RECDIS", {{"FICHA", sheet.ficha},
                        {"CODRE", sheet.codre},
                        {"BALCO", sheet.balco},
                        {"EMPRESA", sheet.empresa},
                        {"EXTRA", sheet.extra ? QStringLiteral("S") : QStringLiteral("N")},
                        {"TOTOR", 0.0},
                        {"VINGRUPO", account.grupo},
                        {"VINCODIGO", account.codigo},
                        {"COD_TCE", sheet.codTce},
                        {"EXP_TCE", QStringLiteral("S")}});
}

} // namespace

void DemoData::budgetExecutionYear() {
    DemoRandom rnd(0xB0D6E7A5);
    QList<const Allocation*> budget;
    for (const Allocation& a : m_allocations)
        if (!a.extra && a.dotac > 0 && a.empresa == 1)
            budget << &a;
    if (budget.size() < 4)
        return;

    // ------------------------------------------------ additional credits
    struct Amendment {
        int ie;
        int sheet; // index into `budget`
        double sign;
    };
    auto decree = [&](DemoRandom& stream, int number, const QString& law, const QDate& lawDate, int month,
                      const QList<Amendment>& amendments) {
        const QDate date = stream.workday(kYear, month, 16, 27);
        m_w.insert("CADDECRETO", {{"DECRETO", number},
                                  {"LEI", law},
                                  {"DTLEI", lawDate},
                                  {"DTLAN", date},
                                  {"HISTO", QStringLiteral("ABRE CREDITOS ADICIONAIS")}});
        double value = 0;
        for (const Amendment& a : amendments) {
            // A pair (annulment, reallocation) moves one amount: the second member repeats it.
            if (a.sign > 0 || value == 0)
                value = cents(stream.amount(1500, 12000));
            const Allocation& to = *budget[a.sheet % budget.size()];
            m_w.insert("DESALD", {{"FICHA", to.ficha},
                                  {"DECRETO", number},
                                  {"IE", a.ie},
                                  {"VALOR", a.sign * value},
                                  {"DTLAN", date}});
            if (a.ie >= 2 && a.ie <= 5)
                entry(4, date, to.empresa, QStringLiteral("121102"), QStringLiteral("212101"), value,
                      QStringLiteral("CREDITO ADICIONAL - DECRETO %1").arg(number));
        }
    };
    const int first = 25; // after the two decrees of each month
    const QString budgetLaw = QStringLiteral("452");
    const QDate budgetLawDate(2010, 12, 20);
    decree(rnd, first, QStringLiteral("471"), QDate(2011, 4, 26), 5,
           {{1, 1, 1}, {1, 2, -1}, {4, 3, 1}, {5, 0, 1}, {8, 2, 1}, {9, 3, -1}});
    decree(rnd, first + 1, budgetLaw, budgetLawDate, 6, {{4, 1, 1}});

    // ------------------------------------------- intra-budget revenue
    const struct {
        const char* code;
        const char* name;
    } levels[] = {{"7000.00.00.00", "RECEITAS CORRENTES INTRA-ORCAMENTARIAS"},
                  {"7900.00.00.00", "OUTRAS RECEITAS CORRENTES INTRA-ORCAMENTARIAS"},
                  {"7990.00.00.00", "RECEITAS DIVERSAS INTRA-ORCAMENTARIAS"},
                  {"7990.99.00.00", "OUTRAS RECEITAS INTRA-ORCAMENTARIAS"},
                  {"7990.99.01.00", "RESSARCIMENTO DE DESPESAS ENTRE ORGAOS"},
                  {"7990.99.01.01", "RESSARCIMENTO DO FUNDO MUNICIPAL DE SAUDE"}};
    for (const auto& l : levels)
        m_w.insert("RECTAB",
                   {{"CODRE", QString::fromLatin1(l.code)}, {"NOMRE", QString::fromLatin1(l.name)}});
    int ficha = 0;
    for (const RevenueSheet& r : m_revenue)
        ficha = qMax(ficha, r.ficha);
    const RevenueSheet& own = revenueSheet(QStringLiteral("1112.02.00.00"));
    const Account* bank = &m_accounts.first();
    for (const Account& a : m_accounts)
        if (a.conta == own.conta)
            bank = &a;
    const RevenueSheet sheet{++ficha,   QStringLiteral("7990.99.01.01"), 1,
                             false,     QStringLiteral("111101"),        0.0,
                             own.conta, QStringLiteral("79909901")};
    m_revenue.append(sheet);
    insertRevenueSheet(m_w, sheet, *bank);
    int seq = lastReceiptSeq(m_w);
    for (int m = 4; m <= 12; ++m) {
        const QDate date = rnd.workday(kYear, m, 5, 20);
        const double value = cents(rnd.amount(800, 3500));
        m_w.insert("RECEIT", {{"SEQ", ++seq},
                              {"FICHA", sheet.ficha},
                              {"DTLAN", date},
                              {"VAREC", value},
                              {"CONTA", sheet.conta},
                              {"HISTO", QStringLiteral("RESSARCIMENTO DE DESPESAS COMPARTILHADAS - FMS")}});
        cashMovement(sheet.conta, date, value, 0, QStringLiteral("RECEITA - ") + sheet.codre, QString(),
                     date);
        entry(7, date, 1, bank->balco, QStringLiteral("411101"), value,
              QStringLiteral("RECEITA ARRECADADA - %1").arg(sheet.codre));
        entry(7, date, 1, QStringLiteral("112101"), QStringLiteral("211101"), value,
              QStringLiteral("REALIZACAO DA RECEITA - %1").arg(sheet.codre));
    }
    updateAccountTotals(m_w, sheet.conta);
    moreAccountsAndExtraBudget();
    contingencyReserve();

    // Last, so that the rows above keep their keys: the first quarter's own, under the budget law: a credit
    // operation in January, the reserve of contingency in February, and in March a reallocation (one sheet
    // up, another down by the same amount).
    DemoRandom quarter(0x0D1A4E5);
    decree(quarter, first + 2, budgetLaw, budgetLawDate, 1, {{4, 5, 1}});
    decree(quarter, first + 3, budgetLaw, budgetLawDate, 2, {{5, 6, 1}});
    decree(quarter, first + 4, budgetLaw, budgetLawDate, 3, {{8, 7, 1}, {9, 8, -1}});
    revenueDeduction();
}

void DemoData::contingencyReserve() {
    const QDate kJan1(kYear, 1, 1);
    // Body "99" of the executive, a unit of its own, the reserve's programme and action.
    const Unit reserve{QStringLiteral("0299901"), QStringLiteral("RESERVA DE CONTINGENCIA"), 1, kJan1};
    const QString poder = reserve.codlo.left(2);
    const QString orgao = QStringLiteral("99");
    const QString unidade = reserve.codlo.mid(5, 2);
    m_units.append(reserve);
    m_w.insert("TABORGAO", {{"PODER", poder}, {"ORGAO", orgao}, {"NOME", reserve.nome}});
    m_w.insert("TABUNIDADE", {{"PODER", poder},
                              {"ORGAO", orgao},
                              {"UNIDADE", unidade},
                              {"CODLO", reserve.codlo},
                              {"NOME", reserve.nome},
                              {"CODAUDESP", reserve.sagres()},
                              {"DT_INSERIR", kJan1}});
    // Managed and authorised by the secretary of finance, as the unit of finance.
    for (const char* table : {"VODAV_GESTOR", "VODAV_ORDENADOR"})
        m_w.insert(table, {{"CODIGO", 0},
                           {"CODIGO_AG", 13},
                           {"UNIDADE", QString::number(reserve.sagres())},
                           {"DTINI", QDate(2009, 1, 1)},
                           {"DTFIM", QVariant(QMetaType(QMetaType::QDate))}});
    m_w.insert("TABPROGRAMA", {{"PROGRAMA", QStringLiteral("9999")},
                               {"NOME", QStringLiteral("RESERVA DE CONTINGENCIA")},
                               {"DT_INSERIR", kJan1}});
    m_w.insert(
        "PPATABPROGRAMAS",
        {{"PROGRAMA", QStringLiteral("9999")},
         {"NOME", QStringLiteral("RESERVA DE CONTINGENCIA")},
         {"OBJETIVOS", QStringLiteral("ATENDER PASSIVOS CONTINGENTES E OUTROS RISCOS E EVENTOS FISCAIS "
                                      "IMPREVISTOS.")}});

    int ficha = 0;
    for (const Allocation& a : m_allocations)
        ficha = qMax(ficha, a.ficha);
    const double dotac = 85000.0;
    const QString fsp = QStringLiteral("99.999.9999");
    const QString projativ = QStringLiteral("9999");
    m_allocations.append({++ficha, reserve.empresa, reserve.codlo, fsp.left(2), fsp.mid(3, 3), fsp.mid(7, 4),
                          projativ, QStringLiteral("9.9.99.99"), dotac, QStringLiteral("001"),
                          QStringLiteral("001"), false, QStringLiteral("192110"), QString(), kJan1});
    const Allocation& a = m_allocations.last();
    insertBudgetAllocation(a, orgao, false);
    m_w.insert("DESORC", {{"CODLO", a.codlo},
                          {"PROJATIV", projativ},
                          {"EMPRESA", a.empresa},
                          {"PROGRAMA", a.programa},
                          {"VALOR", dotac}});
    entry(2, kJan1, a.empresa, QStringLiteral("121101"), QStringLiteral("212101"), dotac,
          QStringLiteral("ABERTURA DO ORCAMENTO - RESERVA DE CONTINGENCIA"));
}

void DemoData::moreAccountsAndExtraBudget() {
    DemoRandom rnd(0x3115312A);
    const QDate april(kYear, 4, 1);
    chartAccount(QStringLiteral("311500"), QStringLiteral("BANCOS CONTA ARRECADACAO"), QStringLiteral("D"),
                 april);
    chartAccount(QStringLiteral("311501"), QStringLiteral("BANCOS CONTA ARRECADACAO - TRIBUTOS"),
                 QStringLiteral("D"), april);
    chartAccount(QStringLiteral("312000"), QStringLiteral("VINCULADO EM CONTAS CORRENTES BANCARIAS"),
                 QStringLiteral("D"), april);
    chartAccount(QStringLiteral("312100"), QStringLiteral("RECURSOS VINCULADOS"), QStringLiteral("D"), april);
    chartAccount(QStringLiteral("312101"), QStringLiteral("RECURSOS VINCULADOS - PRECATORIOS"),
                 QStringLiteral("D"), april);
    chartAccount(QStringLiteral("324000"), QStringLiteral("DEBITOS DE TESOURARIA"), QStringLiteral("C"),
                 april);
    chartAccount(QStringLiteral("324100"), QStringLiteral("OPERACOES DE CREDITO POR ANTECIPACAO DA RECEITA"),
                 QStringLiteral("C"), april);
    chartAccount(QStringLiteral("324101"), QStringLiteral("ANTECIPACAO DA RECEITA ORCAMENTARIA - ARO"),
                 QStringLiteral("C"), april);

    const Account collection{"580110", "001", "0735", "BB ARRECADACAO", "311501", 1, "1", 0.0,
                             "001",    "001", april};
    const Account bound{"580128", "001", "0735", "PRECATORIOS", "312101", 1, "5", 0.0, "001", "001", april};
    for (const Account& a : {collection, bound}) {
        m_accounts.append(a);
        insertAccount(a);
    }

    // The share for court-ordered debts, moved every month from the main account.
    for (int m = 4; m <= 12; ++m) {
        const QDate moved = rnd.workday(kYear, m, 6, 9);
        const double value = cents(rnd.amount(4000, 9000));
        m_w.insert("ORDCAI", {{"CONTA", QStringLiteral("580012")},
                              {"DTLAN", moved},
                              {"NTRANSF", 100 + m},
                              {"NOME", QStringLiteral("TRANSFERENCIA PARA A CONTA DE PRECATORIOS")},
                              {"DEBIT", value},
                              {"CREDI", 0.0},
                              {"DTCONC", moved},
                              {"EMPRESA", 1}});
        m_w.insert("ORDCAI", {{"CONTA", bound.conta},
                              {"DTLAN", moved},
                              {"NTRANSF", 100 + m},
                              {"NOME", QStringLiteral("TRANSFERENCIA DA CONTA FPM")},
                              {"DEBIT", 0.0},
                              {"CREDI", value},
                              {"DTCONC", moved},
                              {"EMPRESA", 1}});
        entry(11, moved, 1, bound.balco, QStringLiteral("311201"), value,
              QStringLiteral("TRANSFERENCIA ENTRE CONTAS - PRECATORIOS"));
    }

    // The credit operation: an extra-budget revenue sheet and expense sheet on ledger 324101.
    m_w.insert("RECTAB", {{"CODRE", QStringLiteral("8003.01.00.00")},
                          {"NOMRE", QStringLiteral("OPERACOES DE CREDITO POR ANTECIPACAO DA RECEITA")}});
    int ficha = 0;
    for (const RevenueSheet& r : m_revenue)
        ficha = qMax(ficha, r.ficha);
    const RevenueSheet loan{
        ++ficha,          QStringLiteral("8003.01.00.00"), 1, true, QStringLiteral("324101"), 0.0,
        collection.conta, QStringLiteral("10000052")};
    m_revenue.append(loan);
    insertRevenueSheet(m_w, loan, collection);
    int seq = lastReceiptSeq(m_w);
    const QDate received = rnd.workday(kYear, 4, 11, 15);
    const double principal = 60000.0;
    m_w.insert("RECEIT", {{"SEQ", ++seq},
                          {"FICHA", loan.ficha},
                          {"DTLAN", received},
                          {"VAREC", principal},
                          {"CONTA", loan.conta},
                          {"HISTO", QStringLiteral("OPERACAO DE CREDITO POR ANTECIPACAO DA RECEITA - ARO")}});
    cashMovement(loan.conta, received, principal, 0, QStringLiteral("CREDITO ARO"), QString(), received);
    entry(10, received, 1, collection.balco, loan.balco, principal,
          QStringLiteral("OPERACAO DE CREDITO POR ANTECIPACAO DA RECEITA"));

    int expenseFicha = 0;
    for (const Allocation& a : m_allocations)
        expenseFicha = qMax(expenseFicha, a.ficha);
    m_allocations.append({++expenseFicha, 1, QStringLiteral("0200401"), QString(), QString(), QString(),
                          QString(), QString(), 0.0, collection.grupo, collection.codigo, true,
                          QStringLiteral("324101"), QStringLiteral("20000052"), april});
    const Allocation& repayment = m_allocations.last();
    m_w.insert("DESDIS", {{"FICHA", repayment.ficha},
                          {"EMPRESA", repayment.empresa},
                          {"PODER", repayment.codlo.left(2)},
                          {"ORGAO", repayment.codlo.mid(2, 3)},
                          {"UNIDADE", repayment.codlo.mid(5, 2)},
                          {"CODLO", repayment.codlo},
                          {"DOTAC", 0.0},
                          {"EXTRA", QStringLiteral("S")},
                          {"BALCO", repayment.balco},
                          {"VINGRUPO", repayment.grupo},
                          {"VINCODIGO", repayment.codigo},
                          {"COD_TCE", repayment.codTce},
                          {"EXP_TCE", QStringLiteral("S")},
                          {"DT_INSERIR", april}});
    int lender = 0;
    for (const Supplier& s : m_suppliers)
        if (!s.person && s.nome.contains(QLatin1String("BANCO")))
            lender = s.codif;
    for (const Supplier& s : m_suppliers)
        if (lender == 0 && !s.person)
            lender = s.codif;
    const QDate repaid = rnd.workday(kYear, 12, 5, 9);
    Commitment c =
        commit(repayment, lender, principal, repaid,
               QStringLiteral("LIQUIDACAO DA OPERACAO DE CREDITO POR ANTECIPACAO DA RECEITA CONTRATADA "
                              "EM ABRIL DE 2011."));
    const int numsub = settle(c, principal, repaid);
    pay(c, numsub, principal, repaid, collection.conta);
    // The commitment's and settlement's columns the suite keeps in step with them.
    m_w.exec(
        QStringLiteral("UPDATE DESPES P SET SUBEM = (SELECT COUNT(*) FROM DESSUB S WHERE S.PKEMP = P.PKEMP), "
                       "DTLIQ = (SELECT MIN(S.DATAE) FROM DESSUB S WHERE S.PKEMP = P.PKEMP AND S.VADEM > 0) "
                       "WHERE P.PKEMP = %1")
            .arg(c.pkemp));
    m_w.exec(QStringLiteral(
                 "UPDATE DESSUB S SET VAPAG = (SELECT COALESCE(SUM(R.VALOR), 0) FROM RATEIO_PAGAMENTO R "
                 "WHERE R.PKEMP = S.PKEMP AND R.NUMSUB = S.NUMSUB), DTPAG = (SELECT MAX(R.DTLAN) FROM "
                 "RATEIO_PAGAMENTO R WHERE R.PKEMP = S.PKEMP AND R.NUMSUB = S.NUMSUB) WHERE S.PKEMP = %1")
                 .arg(c.pkemp));

    for (const QString& conta : {QStringLiteral("580012"), collection.conta, bound.conta})
        updateAccountTotals(m_w, conta);
}

void DemoData::revenueDeduction() {
    // A discount granted on the property tax paid in a single instalment, deducted
    // from the revenue in March: a deduction classified under 95, not forecast.
    const struct {
        const char* code;
        const char* name;
    } levels[] = {{"9500.00.00.00", "DEDUCOES DA RECEITA - DESCONTOS CONCEDIDOS"},
                  {"9510.00.00.00", "DEDUCOES DA RECEITA TRIBUTARIA"},
                  {"9511.00.00.00", "DEDUCOES DA RECEITA DE IMPOSTOS"},
                  {"9511.12.00.00", "DEDUCOES DA RECEITA DE IMPOSTOS SOBRE O PATRIMONIO E A RENDA"},
                  {"9511.12.02.00", "DESCONTO CONCEDIDO SOBRE O IPTU"}};
    for (const auto& l : levels)
        m_w.insert("RECTAB",
                   {{"CODRE", QString::fromLatin1(l.code)}, {"NOMRE", QString::fromLatin1(l.name)}});
    DemoRandom rnd(0x95D1C0);
    int ficha = 0;
    for (const RevenueSheet& r : m_revenue)
        ficha = qMax(ficha, r.ficha);
    const RevenueSheet& tax = revenueSheet(QStringLiteral("1112.02.00.00"));
    const Account* bank = &m_accounts.first();
    for (const Account& a : m_accounts)
        if (a.conta == tax.conta)
            bank = &a;
    const RevenueSheet sheet{++ficha,   QStringLiteral("9511.12.02.00"), 1,
                             false,     QStringLiteral("111101"),        0.0,
                             tax.conta, QStringLiteral("95111202")};
    m_revenue.append(sheet);
    insertRevenueSheet(m_w, sheet, *bank);
    const QDate date = rnd.workday(kYear, 3, 10, 20);
    const double discount = cents(rnd.amount(300, 900));
    m_w.insert("RECEIT", {{"SEQ", lastReceiptSeq(m_w) + 1},
                          {"FICHA", sheet.ficha},
                          {"DTLAN", date},
                          {"VAREC", -discount},
                          {"CONTA", sheet.conta},
                          {"HISTO", QStringLiteral("DESCONTO CONCEDIDO NO IPTU PAGO EM COTA UNICA")}});
    entry(7, date, 1, QStringLiteral("211101"), QStringLiteral("112101"), discount,
          QStringLiteral("DEDUCAO DA RECEITA - DESCONTO DO IPTU"));
    // The tax was deposited whole; the taxpayer paid it less the discount, so
    // the account gives the discount back: the deduction reaches the bank as
    // every receipt does, and the financial statement still balances.
    cashMovement(sheet.conta, date, 0, discount,
                 QStringLiteral("DESCONTO CONCEDIDO NO IPTU PAGO EM COTA UNICA"), QString(), date);
    updateAccountTotals(m_w, sheet.conta);
}
