// A year of movements of the demo municipality: revenue, transfers, payroll,
// purchases, consignments, commitments carried over from 2010, bank fees.
#include "demo/DemoData.h"
#include "demo/DemoRelations.h"

#include <algorithm>

namespace {

// Opening balances, budget opening entries and carried-over registrations are all dated on this
// day.
const QDate kJan1(DemoData::kYear, 1, 1);

// These are indexed by `m - 1` for `m` from 1 to 12 and go into the histories in upper case
// without accents.
const char* const kMonths[] = {"JANEIRO", "FEVEREIRO", "MARCO",    "ABRIL",   "MAIO",     "JUNHO",
                               "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};

// A typed null date, so that DTBAIXA is written as NULL of date type rather than as an untyped
// value.
QVariant nullDate() {
    return QVariant(QMetaType(QMetaType::QDate));
}

// Steps back from the month's last day past Saturday (6) and Sunday (7). For example, April 2011
// ends on Saturday the 30th, so the result is Friday the 29th.
QDate lastWorkday(int year, int month) {
    QDate d(year, month, QDate(year, month, 1).daysInMonth());
    while (d.dayOfWeek() > 5)
        d = d.addDays(-1);
    return d;
}

// Returns the day after `d`, skipping the weekend. For example, Friday 4 March 2011 gives Monday 7
// March.
QDate nextWorkday(QDate d) {
    d = d.addDays(1);
    while (d.dayOfWeek() > 5)
        d = d.addDays(1);
    return d;
}

} // namespace

// The structure comes first because every movement looks up accounts, sheets and suppliers in the
// lists it builds. The months run in order after the opening balances and the carried-over
// commitments. Writer errors are not checked step by step: `m_w` keeps its state, and only the end
// result is reported.
bool DemoData::fill(QString* error) {
    client();
    entitiesAndUnits();
    programmes();
    fundingLinks();
    chartOfAccounts();
    bankAccounts();
    revenue();
    allocations();
    suppliers();
    registers();
    stock();
    openingBalances();
    plansAndDecrees();
    carriedOver();
    for (int m = 1; m <= 12; ++m)
        month(m);
    // Columns the suite keeps in step with the movements.
    m_w.exec(QStringLiteral(
        "UPDATE DESPES P SET SUBEM = (SELECT COUNT(*) FROM DESSUB S WHERE S.PKEMP = P.PKEMP), "
        "DTLIQ = (SELECT MIN(S.DATAE) FROM DESSUB S WHERE S.PKEMP = P.PKEMP AND S.VADEM > 0)"));
    // VAPAG is the sum of the payment splits of each settlement, or 0 when there are none. DTPAG
    // is the latest split date, or NULL when there are none.
    m_w.exec(QStringLiteral(
        "UPDATE DESSUB S SET VAPAG = (SELECT COALESCE(SUM(R.VALOR), 0) FROM RATEIO_PAGAMENTO R "
        "WHERE R.PKEMP = S.PKEMP AND R.NUMSUB = S.NUMSUB), "
        "DTPAG = (SELECT MAX(R.DTLAN) FROM RATEIO_PAGAMENTO R WHERE R.PKEMP = S.PKEMP AND R.NUMSUB = "
        "S.NUMSUB)"));
    // Each bank or cash account's totals are recomputed from all of its ORDCAI rows. The balance
    // below depends on these totals, so it must run after them.
    m_w.exec(
        QStringLiteral("UPDATE DESCON D SET CREDI = (SELECT COALESCE(SUM(O.CREDI), 0) FROM ORDCAI O "
                       "WHERE O.CONTA = D.CONTA), DEBIT = (SELECT COALESCE(SUM(O.DEBIT), 0) FROM ORDCAI O "
                       "WHERE O.CONTA = D.CONTA)"));
    // A positive balance means more came in (CREDI) than went out (DEBIT).
    m_w.exec(QStringLiteral("UPDATE DESCON SET SALDO = CREDI - DEBIT"));
    // These steps run after the recomputed totals. The DESCON figures above cover only the rows
    // written up to this point.
    addUnrelatedRelationItems(m_w);
    annexJournal();
    warehouseFlow();
    paymentsWithoutSplit();
    budgetExecutionYear();
    // `error` is set only on failure and may be null.
    if (!m_w.ok() && error)
        *error = m_w.error();
    return m_w.ok();
}

// Each account with a nonzero opening balance gets a January 1 movement, cleared the same day, and
// journal entry 1 against 351101. Accounts with a zero balance are skipped.
void DemoData::openingBalances() {
    for (const Account& a : m_accounts) {
        if (a.saldo == 0)
            continue;
        cashMovement(a.conta, kJan1, a.saldo, 0, QStringLiteral("SALDO DO EXERCICIO ANTERIOR"), QString(),
                     kJan1);
        entry(1, kJan1, a.empresa, a.balco, QStringLiteral("351101"), a.saldo,
              QStringLiteral("ABERTURA DO EXERCICIO - SALDO DAS DISPONIBILIDADES"));
    }
    // Totals are kept per entity. QMap visits entities in ascending order, so entries 2 and 3 come
    // out in entity order. The forecast leaves out extra-budget sheets and sheets with no positive
    // forecast.
    QMap<int, double> dotac, forecast;
    for (const Allocation& a : m_allocations)
        dotac[a.empresa] += a.dotac;
    for (const RevenueSheet& r : m_revenue)
        if (!r.extra && r.totor > 0)
            forecast[r.empresa] += r.totor;
    for (auto it = dotac.cbegin(); it != dotac.cend(); ++it)
        entry(2, kJan1, it.key(), QStringLiteral("121101"), QStringLiteral("212101"), it.value(),
              QStringLiteral("ABERTURA DO ORCAMENTO - DOTACAO INICIAL"));
    for (auto it = forecast.cbegin(); it != forecast.cend(); ++it)
        entry(3, kJan1, it.key(), QStringLiteral("111101"), QStringLiteral("211101"), it.value(),
              QStringLiteral("ABERTURA DO ORCAMENTO - PREVISAO DA RECEITA"));
}

// Creates 2010 commitments that are still open at the start of the year. They are classified by a
// regular sheet, the `origin`, but charged to the entity's extra-budget sheet with BALCO 321101.
void DemoData::carriedOver() {
    // Templates leave out extra-budget sheets, sheets without appropriation and the expense group
    // 1 sheets that `payroll` handles.
    QList<const Allocation*> templates;
    for (const Allocation& a : m_allocations)
        if (!a.extra && a.dotac > 0 && a.grupoDespesa() != QLatin1String("1"))
            templates << &a;
    const int count = 18 * m_size;
    for (int i = 0; i < count; ++i) {
        const Allocation* origin = m_rnd.pick(templates);
        const Allocation* sheet = nullptr;
        // A later candidate replaces the chosen sheet only when its funding link matches the
        // origin's. So the last matching sheet wins, and without a match the first 321101 sheet of
        // the entity stays.
        for (const Allocation& a : m_allocations)
            if (a.extra && a.balco == QLatin1String("321101") && a.empresa == origin->empresa &&
                (!sheet || (a.grupo == origin->grupo && a.codigo == origin->codigo)))
                sheet = &a;
        const int codif = supplierFor(*origin);
        // Dates fall in June through December 2010.
        const QDate date = m_rnd.workday(2010, m_rnd.between(6, 12));
        // Element 51 ranges up to 60000 and the others up to 12000, divided by `size`. With `size`
        // 2 a drawn 10000 becomes 5000.
        const double amount =
            cents(m_rnd.amount(800, origin->elemento() == QLatin1String("51") ? 60000 : 12000) / m_size);
        // Commitment `i == 3` is of type EX and all others OR. Passing `origin` keeps the 2010
        // classification apart from the sheet charged.
        Commitment c = commit(*sheet, codif, amount, date, history(*origin, m_suppliers[codif - 1]),
                              i == 3 ? QStringLiteral("EX") : QStringLiteral("OR"), origin);
        // Most were settled in 2010 (processed); the others wait for the goods.
        const bool processed = i % 5 < 3;
        if (processed) {
            QDate settled = date.addDays(m_rnd.between(3, 20));
            // A settlement that would fall in 2011 is pulled back to 30 December. For example, a
            // date of 20 December plus 15 days gives 4 January, which becomes 30 December.
            if (settled.year() > 2010)
                settled = QDate(2010, 12, 30);
            settle(c, c.amount, settled, true);
        }
        // Processed commitments are registered against 321101 and the unprocessed ones against
        // 321102, both on January 1.
        entry(1, kJan1, sheet->empresa, QStringLiteral("361101"),
              processed ? QStringLiteral("321101") : QStringLiteral("321102"), c.amount,
              QStringLiteral("INSCRICAO EM RESTOS A PAGAR - EMPENHO N. %1").arg(c.nempg));
        m_carried.append(c);
    }
}

// Revenue arrives before the month's spending. Consignments collect the INSS withheld by the
// previous month's payments, and March alone adds the reversal cases.
void DemoData::month(int m) {
    monthRevenue(m);
    transfers(m);
    payroll(m);
    purchases(m);
    travelAllowances(m);
    consignments(m);
    carriedOverMonth(m);
    bankFees(m);
    if (m == 3)
        marchReversals();
}

// Each regular revenue sheet with a positive forecast is received several times in the month: 3
// times for FPM, 4 for ICMS and FUNDEB, 2 for own revenue (11 or 19) and once otherwise.
void DemoData::monthRevenue(int m) {
    const double fpmShare = 0.2;
    for (const RevenueSheet& r : m_revenue) {
        if (r.extra || r.totor <= 0)
            continue;
        const QString& code = r.codre;
        const bool fpm = code.startsWith(QLatin1String("1721.01.02"));
        const bool icms = code.startsWith(QLatin1String("1722.01.01"));
        const bool fundeb = code.startsWith(QLatin1String("1724"));
        const bool own = code.startsWith(QLatin1String("11")) || code.startsWith(QLatin1String("19"));
        const int receipts = fpm ? 3 : icms || fundeb ? 4 : own ? 2 : 1;
        // Agreements pay in a few instalments only.
        if (code.startsWith(QLatin1String("2471")) && m % 4 != 2)
            continue;
        const double monthly = code.startsWith(QLatin1String("2471")) ? r.totor / 3 : r.totor / 12;
        for (int k = 0; k < receipts; ++k) {
            // The month is split into windows of days. With 3 receipts they are days 1–9, 10–18
            // and 19–28, since the last window's extra 3 days are capped at 28.
            const QDate date = m_rnd.workday(kYear, m, 1 + k * 28 / receipts,
                                             qMin(28, (k + 1) * 28 / receipts + (k + 1 == receipts ? 3 : 0)));
            // Gross is the share of the month's forecast scaled by 0.85 plus `between(0, 30)`
            // hundredths.
            const double gross = cents(monthly / receipts * (0.85 + m_rnd.between(0, 30) / 100.0));
            QString conta = r.conta;
            // Some receipts of 1121 codes, when `chance(30)` holds, go to entity 1's cash account
            // instead of the sheet's account.
            if (code.startsWith(QLatin1String("1121")) && m_rnd.chance(30))
                conta = cashAccount(1).conta;
            double net = gross;
            // FPM and ICMS lose 20% to FUNDEB. This is a negative RECEIT row on the deduction
            // sheet plus entry 7. For example, gross 10000 gives 2000 retained and 8000 net.
            if (fpm || icms) {
                const RevenueSheet& deduction =
                    revenueSheet(fpm ? QStringLiteral("9721.01.02.00") : QStringLiteral("9722.01.01.00"));
                const double retained = cents(gross * fpmShare);
                net = cents(gross - retained);
                m_w.insert("RECEIT", {{"FICHA", deduction.ficha},
                                      {"DTLAN", date},
                                      {"VAREC", -retained},
                                      {"CONTA", conta},
                                      {"HISTO", QStringLiteral("DEDUCAO PARA FORMACAO DO FUNDEB")}});
                entry(7, date, 1, QStringLiteral("211101"), QStringLiteral("112101"), retained,
                      QStringLiteral("DEDUCAO DA RECEITA PARA O FUNDEB"));
            }
            // Own revenue deposited in a bank clears on the next workday. Cash receipts and all
            // other revenue clear on the day received.
            const bool deposit = own && conta != cashAccount(1).conta;
            const QDate cleared = deposit ? nextWorkday(date) : date;
            // Each receipt writes a RECEIT row, a bank or cash movement and two entries. The
            // entry's debit account is the BALCO of the receiving account, found by a loop where
            // the last match wins and the first account is the fallback.
            auto receive = [&](const QString& account, double value) {
                m_w.insert(
                    "RECEIT",
                    {{"FICHA", r.ficha},
                     {"DTLAN", date},
                     {"VAREC", value},
                     {"CONTA", account},
                     {"HISTO",
                      QStringLiteral("ARRECADACAO DO MES DE %1").arg(QString::fromLatin1(kMonths[m - 1]))}});
                cashMovement(account, date, value, 0, QStringLiteral("RECEITA - ") + code, QString(),
                             cleared);
                const Account* acc = &m_accounts.first();
                for (const Account& a : m_accounts)
                    if (a.conta == account)
                        acc = &a;
                entry(7, date, r.empresa, acc->balco, QStringLiteral("411101"), value,
                      QStringLiteral("RECEITA ARRECADADA - %1").arg(code));
                entry(7, date, r.empresa, QStringLiteral("112101"), QStringLiteral("211101"), value,
                      QStringLiteral("REALIZACAO DA RECEITA - %1").arg(code));
            };
            // FUNDEB is split 70/30 between two accounts. The second share is gross minus the
            // first, so the parts add up to gross exactly; for example, 1000 gives 700 and 300.
            if (fundeb) {
                const double sixty = cents(gross * 0.7);
                receive(QStringLiteral("580020"), sixty);
                receive(QStringLiteral("580039"), cents(gross - sixty));
            } else if (fpm || icms) {
                // The FUNDEB share is retained at source: the bank gets the net.
                m_w.insert("RECEIT", {{"FICHA", r.ficha},
                                      {"DTLAN", date},
                                      {"VAREC", gross},
                                      {"CONTA", conta},
                                      {"HISTO", QStringLiteral("TRANSFERENCIA CONSTITUCIONAL")}});
                // The bank is credited the net amount while RECEIT and the revenue realisation
                // carry the gross. These entries always go to entity 1.
                cashMovement(conta, date, net, 0,
                             QStringLiteral("CREDITO ") +
                                 (fpm ? QStringLiteral("FPM") : QStringLiteral("ICMS")),
                             QString(), date);
                entry(7, date, 1, QStringLiteral("311201"), QStringLiteral("411101"), net,
                      QStringLiteral("RECEITA ARRECADADA - %1").arg(code));
                entry(7, date, 1, QStringLiteral("112101"), QStringLiteral("211101"), gross,
                      QStringLiteral("REALIZACAO DA RECEITA - %1").arg(code));
            } else {
                receive(conta, gross);
            }
        }
    }
}

void DemoData::transfers(int m) {
    // The education share of the taxes (MDE) moves from the main account to
    // its own account every month.
    const QDate moved = m_rnd.workday(kYear, m, 10, 14);
    // The amount is 118000 plus up to 12000 in cents. The two ORDCAI rows share NTRANSF `m`, which
    // pairs the debit on 580012 with the credit on 580047.
    const double mde = cents(118000 + m_rnd.between(0, 1200000) / 100.0);
    m_w.insert("ORDCAI", {{"CONTA", QStringLiteral("580012")},
                          {"DTLAN", moved},
                          {"NTRANSF", m},
                          {"NOME", QStringLiteral("TRANSFERENCIA PARA A CONTA MDE")},
                          {"DEBIT", mde},
                          {"CREDI", 0.0},
                          {"DTCONC", moved},
                          {"EMPRESA", 1}});
    m_w.insert("ORDCAI", {{"CONTA", QStringLiteral("580047")},
                          {"DTLAN", moved},
                          {"NTRANSF", m},
                          {"NOME", QStringLiteral("TRANSFERENCIA DA CONTA FPM")},
                          {"DEBIT", 0.0},
                          {"CREDI", mde},
                          {"DTCONC", moved},
                          {"EMPRESA", 1}});
    entry(11, moved, 1, QStringLiteral("311301"), QStringLiteral("311201"), mde,
          QStringLiteral("TRANSFERENCIA ENTRE CONTAS - MDE"));

    struct Transfer {
        int to;
        const char* balco;
        const char* codre;
        double value;
    };
    // Entity 1 commits, settles and pays each fixed amount on the same day from 580012 on the
    // extra-budget sheet with that BALCO. The receiving entity then books the amount on its own
    // revenue sheet for that code, with entry 10.
    const Transfer list[] = {
        {2, "323702", "8002.01.00.00", 67500.00},
        {3, "323703", "8002.02.00.00", 95000.00},
        {4, "323704", "8002.03.00.00", 12000.00},
    };
    for (const Transfer& t : list) {
        const QDate date = m_rnd.workday(kYear, m, 18, 22);
        const Allocation& sheet = extraSheet(1, QString::fromLatin1(t.balco));
        // The supplier is the one whose name equals the receiving entity's name, with the last
        // match winning. It stays 0 when no name matches.
        int supplier = 0;
        for (const Supplier& s : m_suppliers)
            if (s.nome == m_entities[t.to - 1].nome)
                supplier = s.codif;
        Commitment c = commit(sheet, supplier, t.value, date,
                              QStringLiteral("REPASSE FINANCEIRO DO MES DE %1 A %2")
                                  .arg(QString::fromLatin1(kMonths[m - 1]), m_entities[t.to - 1].nome));
        const int numsub = settle(c, t.value, date);
        pay(c, numsub, t.value, date, QStringLiteral("580012"));
        const RevenueSheet& r = revenueSheet(QString::fromLatin1(t.codre), t.to);
        m_w.insert("RECEIT", {{"FICHA", r.ficha},
                              {"DTLAN", date},
                              {"VAREC", t.value},
                              {"CONTA", r.conta},
                              {"HISTO", QStringLiteral("REPASSE RECEBIDO DA PREFEITURA MUNICIPAL")}});
        cashMovement(r.conta, date, t.value, 0, QStringLiteral("REPASSE DA PREFEITURA"), QString(), date);
        entry(10, date, t.to, QStringLiteral("311201"), QStringLiteral("323701"), t.value,
              QStringLiteral("TRANSFERENCIA FINANCEIRA RECEBIDA"));
    }
}

// Each regular expense group 1 sheet gets a monthly commitment of type ES. For example,
// appropriation 120000 gives a gross between 9500 and 9900, settled on days 20–25 and paid on the
// month's last workday.
void DemoData::payroll(int m) {
    for (const Allocation& a : m_allocations) {
        if (a.extra || a.grupoDespesa() != QLatin1String("1"))
            continue;
        const Unit& u = unit(a.codlo);
        const QDate date = m_rnd.workday(kYear, m, 1, 5);
        const double gross = cents(a.dotac / 12.0 * (0.95 + m_rnd.between(0, 4) / 100.0));
        const bool salaries = a.elemento() == QLatin1String("11");
        int codif = m_payrollSupplier;
        // Salaries (element 11) go to the payroll supplier. Other sheets go to the supplier after
        // it when the modality is 91, and to the INSS supplier otherwise.
        if (!salaries)
            codif = a.modalidade() == QLatin1String("91") ? m_payrollSupplier + 1 : m_inssSupplier;
        const QString text =
            salaries ? QStringLiteral("FOLHA DE PAGAMENTO DOS SERVIDORES LOTADOS NA %1, REFERENTE AO MES DE "
                                      "%2 DE %3.")
                           .arg(u.nome, QString::fromLatin1(kMonths[m - 1]))
                           .arg(kYear)
                     : QStringLiteral("OBRIGACOES PATRONAIS SOBRE A FOLHA DE PAGAMENTO DA %1, COMPETENCIA "
                                      "%2 DE %3.")
                           .arg(u.nome, QString::fromLatin1(kMonths[m - 1]))
                           .arg(kYear);
        Commitment c = commit(a, codif, gross, date, text, QStringLiteral("ES"));
        const QDate settled = m_rnd.workday(kYear, m, 20, 25);
        const int numsub = settle(c, gross, settled);
        const QDate paid = lastWorkday(kYear, m);
        const QString conta = accountFor(a.empresa, a.grupo, a.codigo).conta;
        // Salaries withhold 11% INSS and, in entity 1 only, 3% in the last withholding argument.
        // For example, gross 10000 withholds 1100 and 300.
        if (salaries)
            pay(c, numsub, gross, paid, conta, gross * 0.11, 0, a.empresa == 1 ? gross * 0.03 : 0);
        else
            pay(c, numsub, gross, paid, conta);
    }
}

void DemoData::purchases(int m) {
    QList<const Allocation*> open;
    for (const Allocation& a : m_allocations) {
        // Purchases draw only from regular sheets outside group 1 that already exist in month `m`.
        // Sheets without appropriation are skipped, except 0201101 from March on.
        if (a.extra || a.grupoDespesa() == QLatin1String("1") || a.inserted.month() > m)
            continue;
        if (a.dotac <= 0 && !(a.codlo == QLatin1String("0201101") && m >= 3))
            continue;
        open << &a;
    }
    // The count scales with `size`. Sorting by date and then by sheet number makes the commitments
    // in date order, and `index` then counts from 1 in that order.
    const int count = m_rnd.between(12, 16) * m_size;
    QList<QPair<QDate, const Allocation*>> planned;
    for (int i = 0; i < count; ++i)
        planned.append({m_rnd.workday(kYear, m, 1, 28), m_rnd.pick(open)});
    std::sort(planned.begin(), planned.end(), [](const auto& x, const auto& y) {
        return x.first < y.first || (x.first == y.first && x.second->ficha < y.second->ficha);
    });
    int index = 0;
    for (const auto& [date, planned_alloc] : planned) {
        ++index;
        const Allocation* a = planned_alloc;
        const QString e = a->elemento();
        // The range depends on the element, with 100–500 for any element not listed.
        double amount = e == QLatin1String("51")   ? m_rnd.amount(15000, 90000)
                        : e == QLatin1String("52") ? m_rnd.amount(2000, 20000)
                        : e == QLatin1String("30") ? m_rnd.amount(800, 14000)
                        : e == QLatin1String("39") ? m_rnd.amount(1500, 18000)
                        : e == QLatin1String("36") ? m_rnd.amount(600, 4000)
                        : e == QLatin1String("14") ? m_rnd.amount(150, 900)
                                                   : m_rnd.amount(100, 500);
        // A bigger year has more, smaller purchases: the same money moves.
        amount = cents(qMax(50.0, amount / m_size));
        int codif = supplierFor(*a);
        QString text = history(*a, m_suppliers[codif - 1]);
        // March brings the faults the error log shows: a creditor without
        // CPF/CNPJ and a history too short for the court.
        if (m == 3 && index == 1) {
            for (const Allocation& x : m_allocations)
                if (x.codlo == QLatin1String("0201001") && x.elemento() == QLatin1String("30"))
                    a = &x;
            codif = m_noDocumentSupplier;
            amount = 1280.50;
            text = history(*a, m_suppliers[codif - 1]);
        } else if (m == 3 && index == 4) {
            text = QStringLiteral("MATERIAL DE LIMPEZA");
        }
        // Element 51 is always GL, and element 39 is GL when `chance(20)` holds. Otherwise
        // `chance(10)` gives ES and the rest are OR.
        const QString tpem = e == QLatin1String("51") || (e == QLatin1String("39") && m_rnd.chance(20))
                                 ? QStringLiteral("GL")
                             : m_rnd.chance(10) ? QStringLiteral("ES")
                                                : QStringLiteral("OR");
        Commitment c = commit(*a, codif, amount, date, text, tpem);
        // The month's second purchase is always partly annulled, by 10–30% within three days.
        // Others are annulled only when `chance(8)` holds.
        if (index == 2 || m_rnd.chance(8))
            annul(c, c.amount * m_rnd.between(10, 30) / 100.0, date.addDays(m_rnd.between(0, 3)));
        // About the `chance(8)` share of purchases goes through `followUp` with `pay` false.
        followUp(c, !m_rnd.chance(8));
    }
}

// For each element-14 sheet of the two units, 700 moves from the entity's 001/001 account to its
// cash account. A commitment of 180–650 is then settled that day and paid from cash the next day.
// NTRANSF `100 + m` keeps these pairs apart from the MDE pair numbered `m`.
void DemoData::travelAllowances(int m) {
    // Travel allowances of the mayor's office and of the chamber, paid in cash.
    for (const QString& codlo : {QStringLiteral("0200201"), QStringLiteral("0100101")}) {
        for (const Allocation& a : m_allocations) {
            if (a.extra || a.codlo != codlo || a.elemento() != QLatin1String("14"))
                continue;
            const QDate date = m_rnd.workday(kYear, m, 5, 20);
            // The cash is supplied from the entity's main account first.
            const QString bank = accountFor(a.empresa, QStringLiteral("001"), QStringLiteral("001")).conta;
            const QString cash = cashAccount(a.empresa).conta;
            m_w.insert("ORDCAI", {{"CONTA", bank},
                                  {"DTLAN", date},
                                  {"NTRANSF", 100 + m},
                                  {"NOME", QStringLiteral("SUPRIMENTO DE CAIXA")},
                                  {"DEBIT", 700.0},
                                  {"CREDI", 0.0},
                                  {"DTCONC", date},
                                  {"EMPRESA", a.empresa}});
            m_w.insert("ORDCAI", {{"CONTA", cash},
                                  {"DTLAN", date},
                                  {"NTRANSF", 100 + m},
                                  {"NOME", QStringLiteral("SUPRIMENTO DE CAIXA")},
                                  {"DEBIT", 0.0},
                                  {"CREDI", 700.0},
                                  {"DTCONC", date},
                                  {"EMPRESA", a.empresa}});
            entry(11, date, a.empresa, QStringLiteral("311101"), QStringLiteral("311201"), 700.0,
                  QStringLiteral("SUPRIMENTO DE CAIXA"));
            const int codif = supplierFor(a);
            Commitment c = commit(a, codif, m_rnd.amount(180, 650), date, history(a, m_suppliers[codif - 1]));
            const int numsub = settle(c, c.amount, date);
            pay(c, numsub, c.amount, date.addDays(1), cash);
        }
    }
}

// From February on, each entity pays the previous month's INSS withholdings, as kept in
// `m_inssWithheld`, through its extra-budget sheet 323101. December's withholdings are not
// collected within the year.
void DemoData::consignments(int m) {
    if (m == 1)
        return;
    for (const Entity& e : m_entities) {
        const double value = cents(m_inssWithheld.value({m - 1, e.empresa}));
        if (value <= 0)
            continue;
        const QDate date = m_rnd.workday(kYear, m, 15, 20);
        const Allocation& sheet = extraSheet(e.empresa, QStringLiteral("323101"));
        Commitment c =
            commit(sheet, m_inssSupplier, value, date,
                   QStringLiteral("RECOLHIMENTO AO INSS DAS CONSIGNACOES RETIDAS NA COMPETENCIA %1/%2.")
                       .arg(m - 1, 2, 10, QLatin1Char('0'))
                       .arg(kYear));
        const int numsub = settle(c, value, date);
        pay(c, numsub, value, date, accountFor(e.empresa, sheet.grupo, sheet.codigo).conta);
    }
}

// Carried-over commitments are worked only in months 1 to 8. With `i % 6 + 1` no turn falls in
// July or August, and indexes 0–4 all take March.
void DemoData::carriedOverMonth(int m) {
    if (m > 8)
        return;
    for (int i = 0; i < m_carried.size(); ++i) {
        Commitment& c = m_carried[i];
        // Each carried-over commitment has its turn in one of the first months;
        // the first five show in March what can happen to them.
        const int turn = i < 5 ? 3 : i % 6 + 1;
        if (turn != m)
            continue;
        // Commitments already fully paid are skipped.
        const double owed = cents(c.amount - c.paid);
        if (owed <= 0)
            continue;
        const QString conta = accountFor(c.alloc->empresa, c.alloc->grupo, c.alloc->codigo).conta;
        const QDate date = m_rnd.workday(kYear, m, 3, 25);
        // Indexes with `i % 7 == 6` are annulled in full outside March and go no further. In March
        // the annulment takes only 40%, and the rest is settled and paid.
        if (i % 7 == 6 || (m == 3 && i == 3)) {
            annul(c, owed * (m == 3 ? 0.4 : 1.0), date);
            if (m != 3)
                continue;
        }
        // The unsettled remainder is settled with an invoice. Index 4 in March is reversed the
        // next day and settled again two days after, and is not paid in this run.
        if (c.settled < c.amount) {
            const double toSettle = cents(c.amount - c.settled);
            const int numsub = settle(c, toSettle, date, true);
            if (m == 3 && i == 4) {
                // Settled against the wrong invoice: reversed and settled again.
                reverseSettlement(c, numsub, toSettle, date.addDays(1));
                settle(c, toSettle, date.addDays(2), true);
                continue;
            }
        }
        // Recomputed after any annulment and settlement above.
        const double gross = cents(c.amount - c.paid);
        if (gross <= 0)
            continue;
        const QDate paid = date.addDays(3);
        const bool services = c.origin->elemento() == QLatin1String("39");
        const bool withholds = services || (m == 3 && i == 0);
        // Services (element 39), and index 0 in March, withhold 5% ISS. The payment covers the
        // latest settlement, numbered `c.settlements`.
        pay(c, c.settlements, gross, paid, conta, 0, withholds ? gross * 0.05 : 0, 0);
        // The net amount that comes back and is paid again is gross less the ISS. For example,
        // gross 1000 gives 950.
        if (m == 3 && i == 0) {
            // The cheque was lost and a new one was issued.
            const double net = cents(gross - (withholds ? cents(gross * 0.05) : 0));
            reversePayment(c, c.settlements, net, paid.addDays(1), conta);
            pay(c, c.settlements, net, paid.addDays(2), conta);
        }
    }
}

// The fee is 18.50 plus up to 20.00, listed on 580012 on the last workday and booked on the 5th of
// the next month with a movement and entry 11. December's fee keeps a null DTBAIXA and has no
// movement.
void DemoData::bankFees(int m) {
    const QDate charged = lastWorkday(kYear, m);
    const double fee = cents(18.5 + m_rnd.between(0, 2000) / 100.0);
    // For example, March's fee (DOCUM TAR03) is booked on 5 April.
    const QDate booked = m == 12 ? QDate() : QDate(kYear, m + 1, 5);
    m_w.insert("CONCBANCO", {{"CONTA", QStringLiteral("580012")},
                             {"DTLAN", charged},
                             {"NOME", QStringLiteral("TARIFA DE MANUTENCAO DE CONTA")},
                             {"DOCUM", QStringLiteral("TAR%1").arg(m, 2, 10, QLatin1Char('0'))},
                             {"CREDI", 0.0},
                             {"DEBIT", fee},
                             {"DTBAIXA", booked.isValid() ? QVariant(booked) : nullDate()}});
    if (booked.isValid()) {
        cashMovement(QStringLiteral("580012"), booked, 0, fee,
                     QStringLiteral("TARIFA BANCARIA DO MES ANTERIOR"),
                     QStringLiteral("TAR%1").arg(m, 2, 10, QLatin1Char('0')), booked);
        entry(11, booked, 1, QStringLiteral("421101"), QStringLiteral("311201"), fee,
              QStringLiteral("TARIFA BANCARIA"));
    }
    // In March, June, September and December an unidentified credit of 40–240 appears on 600601
    // and is booked the next month as revenue 1990.99.00.00. December's credit stays unbooked.
    if (m % 3 == 0) {
        const double credit = cents(40 + m_rnd.between(0, 20000) / 100.0);
        m_w.insert("CONCBANCO", {{"CONTA", QStringLiteral("600601")},
                                 {"DTLAN", charged},
                                 {"NOME", QStringLiteral("CREDITO NAO IDENTIFICADO")},
                                 {"DOCUM", QStringLiteral("DOC%1").arg(m, 2, 10, QLatin1Char('0'))},
                                 {"CREDI", credit},
                                 {"DEBIT", 0.0},
                                 {"DTBAIXA", booked.isValid() ? QVariant(booked) : nullDate()}});
        if (booked.isValid()) {
            const RevenueSheet& r = revenueSheet(QStringLiteral("1990.99.00.00"));
            m_w.insert("RECEIT", {{"FICHA", r.ficha},
                                  {"DTLAN", booked},
                                  {"VAREC", credit},
                                  {"CONTA", QStringLiteral("600601")},
                                  {"HISTO", QStringLiteral("CREDITO BANCARIO IDENTIFICADO")}});
            cashMovement(QStringLiteral("600601"), booked, credit, 0, QStringLiteral("CREDITO IDENTIFICADO"),
                         QString(), booked);
            entry(7, booked, 1, QStringLiteral("311201"), QStringLiteral("411101"), credit,
                  QStringLiteral("OUTRAS RECEITAS"));
        }
    }
}

// Uses the first two regular element-30 sheets of entity 1 with appropriation. The first
// commitment (3450.00) is settled on 14 March, reversed on the 16th, settled again on the 18th and
// paid on the 22nd.
void DemoData::marchReversals() {
    // A settlement made against the wrong invoice is reversed and made
    // again; a cheque that was not cashed is cancelled and issued again.
    QList<const Allocation*> services;
    for (const Allocation& a : m_allocations)
        if (!a.extra && a.elemento() == QLatin1String("30") && a.empresa == 1 && a.dotac > 0)
            services << &a;
    const Allocation& first = *services[0];
    const int firstSupplier = supplierFor(first);
    Commitment c = commit(first, firstSupplier, 3450.00, QDate(kYear, 3, 9),
                          history(first, m_suppliers[firstSupplier - 1]));
    int numsub = settle(c, 3450.00, QDate(kYear, 3, 14), true);
    reverseSettlement(c, numsub, 3450.00, QDate(kYear, 3, 16));
    numsub = settle(c, 3450.00, QDate(kYear, 3, 18), true);
    const QString conta = accountFor(first.empresa, first.grupo, first.codigo).conta;
    pay(c, numsub, 3450.00, QDate(kYear, 3, 22), conta);

    // The second commitment (2180.40) is paid on 17 March, given back on the 21st and paid again
    // on the 23rd, all from the first sheet's account `conta`.
    const Allocation& second = *services[1];
    const int secondSupplier = supplierFor(second);
    Commitment d = commit(second, secondSupplier, 2180.40, QDate(kYear, 3, 10),
                          history(second, m_suppliers[secondSupplier - 1]));
    numsub = settle(d, 2180.40, QDate(kYear, 3, 15), true);
    pay(d, numsub, 2180.40, QDate(kYear, 3, 17), conta);
    reversePayment(d, numsub, 2180.40, QDate(kYear, 3, 21), conta);
    pay(d, numsub, 2180.40, QDate(kYear, 3, 23), conta);
}
