// More of the budget's execution, for the execution and financial statements:
// - in May a decree under a law of the year (not the budget law) opens credits
//   of every kind: an annulment (one sheet up, another down), a credit
//   operation, the reserve of contingency, and a reallocation between two
//   sheets; in June one under the budget law, by a credit operation;
// - from April on the city hall is reimbursed by the health fund for shared
//   services: intra-budget revenue (second level 7), classified seven levels
//   deep, not forecast, received into the city hall's bank account.
// Nothing here is dated in January or March and the new revenue sheet has no
// forecast, so those months' delivery files are unchanged.
#include "demo/DemoData.h"

#include <QSqlError>
#include <QSqlQuery>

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
    auto decree = [&](int number, const QString& law, const QDate& lawDate, int month,
                      const QList<Amendment>& amendments) {
        const QDate date = rnd.workday(kYear, month, 16, 27);
        m_w.insert("CADDECRETO", {{"DECRETO", number},
                                  {"LEI", law},
                                  {"DTLEI", lawDate},
                                  {"DTLAN", date},
                                  {"HISTO", QStringLiteral("ABRE CREDITOS ADICIONAIS")}});
        double value = 0;
        for (const Amendment& a : amendments) {
            // A pair (annulment, reallocation) moves one amount: the second member repeats it.
            if (a.sign > 0 || value == 0)
                value = cents(rnd.amount(1500, 12000));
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
    decree(first, QStringLiteral("471"), QDate(2011, 4, 26), 5,
           {{1, 1, 1}, {1, 2, -1}, {4, 3, 1}, {5, 0, 1}, {8, 2, 1}, {9, 3, -1}});
    decree(first + 1, QStringLiteral("452"), QDate(2010, 12, 20), 6, {{4, 1, 1}});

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
    m_w.insert("RECDIS", {{"FICHA", sheet.ficha},
                          {"CODRE", sheet.codre},
                          {"BALCO", sheet.balco},
                          {"EMPRESA", sheet.empresa},
                          {"EXTRA", QStringLiteral("N")},
                          {"TOTOR", 0.0},
                          {"VINGRUPO", bank->grupo},
                          {"VINCODIGO", bank->codigo},
                          {"COD_TCE", sheet.codTce},
                          {"EXP_TCE", QStringLiteral("S")}});
    // The receipts take the keys after the highest one: rows added before
    // with a key of their own did not move the key generator.
    int seq = 0;
    {
        QSqlQuery q(m_w.database());
        if (q.exec(QStringLiteral("SELECT MAX(SEQ) FROM RECEIT")) && q.next())
            seq = q.value(0).toInt();
        else
            m_w.fail(q.lastError().text());
    }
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
    // The account's totals, which the suite keeps in step with its movements.
    m_w.exec(
        QStringLiteral("UPDATE DESCON D SET CREDI = (SELECT COALESCE(SUM(O.CREDI), 0) FROM ORDCAI O "
                       "WHERE O.CONTA = D.CONTA), DEBIT = (SELECT COALESCE(SUM(O.DEBIT), 0) FROM ORDCAI O "
                       "WHERE O.CONTA = D.CONTA) WHERE D.CONTA = '%1'")
            .arg(sheet.conta));
    m_w.exec(QStringLiteral("UPDATE DESCON SET SALDO = CREDI - DEBIT WHERE CONTA = '%1'").arg(sheet.conta));
}
