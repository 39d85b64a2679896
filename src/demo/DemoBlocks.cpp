// The building blocks of the demo's movements: commitment, annulment,
// settlement, payment with withholdings, journal entry, bank movement.
#include "demo/DemoData.h"

namespace {

// Last day of the demo year. followUp stops settling, or skips paying, past it.
const QDate kDec31(DemoData::kYear, 12, 31);

// A QVariant built from a QMetaType alone is null but typed, so the writer gets a NULL string
// column rather than an invalid value.
QVariant nullText() {
    return QVariant(QMetaType(QMetaType::QString));
}
QVariant nullDate() {
    return QVariant(QMetaType(QMetaType::QDate));
}

} // namespace

// Posts a double entry as two CONDIA rows sharing one IMP: the debit side with SEQ 1, then the
// credit side with SEQ 2. HISTO is 100 + ie, and TIPO is 'A' for ie 1 to 3, else 'M'. For example,
// ie 4 gives HISTO 104 and TIPO 'M'.
void DemoData::entry(int ie, const QDate& date, int empresa, const QString& debit, const QString& credit,
                     double amount, const QString& text) {
    amount = cents(amount);
    // Amounts that round to zero, and dates outside the demo year, post nothing and take no entry
    // number. Negative amounts are still posted.
    if (amount == 0 || date.year() != kYear)
        return;
    // Entry numbers count per month of the date. The same counters feed annexJournal's January and
    // December entries.
    const int imp = ++m_entryNumber[date.month()];
    int seq = 0;
    for (const auto& side : {std::pair{debit, true}, std::pair{credit, false}})
        m_w.insert("CONDIA", {{"BALCO", side.first},
                              {"TITCO", m_chart.value(side.first)},
                              {"DATAE", date},
                              {"HISTO", 100 + ie},
                              {"DEBIT", side.second ? amount : 0.0},
                              {"CREDI", side.second ? 0.0 : amount},
                              {"IE", ie},
                              {"DISCRI", text.left(500)},
                              {"IMP", imp},
                              {"SEQ", ++seq},
                              {"TIPO", ie < 4 ? QStringLiteral("A") : QStringLiteral("M")},
                              {"AUTOMA", QStringLiteral("S")},
                              {"EMPRESA", empresa}});
}

// Writes one ORDCAI bank movement. A positive ordpg first takes the next CHEQORD number and links
// it to that payment order. Otherwise CHEQORD stays a typed null int.
void DemoData::cashMovement(const QString& conta, const QDate& date, double credi, double debit,
                            const QString& name, const QString& cheque, const QDate& cleared, int ordpg) {
    QVariant cheqord = QVariant(QMetaType(QMetaType::Int));
    if (ordpg > 0) {
        cheqord = m_nextCheqord;
        m_w.insert("CHEQORD", {{"CHEQORD", m_nextCheqord++}, {"ORDPG", ordpg}});
    }
    // The entity is that of the last account with this code, or 1 when no account matches.
    int empresa = 1;
    for (const Account& a : m_accounts)
        if (a.conta == conta)
            empresa = a.empresa;
    m_w.insert("ORDCAI", {{"CONTA", conta},
                          {"DTLAN", date},
                          {"ORDCRE", ordpg},
                          {"NTRANSF", 0},
                          {"CHEQN", cheque.isEmpty() ? nullText() : QVariant(cheque)},
                          {"NOME", name.left(100)},
                          {"DEBIT", debit},
                          {"CREDI", credi},
                          {"CHEQORD", cheqord},
                          {"DTCONC", cleared.isValid() ? QVariant(cleared) : nullDate()},
                          {"EMPRESA", empresa}});
}

// Writes one DESPES commitment row. A nonzero pkempa marks an annulment: its key and number are
// read from the counters, not from c, so the caller must advance the counters afterwards. PROC
// still comes from c.pkemp, so an annulment shares its commitment's process number.
void DemoData::insertCommitment(const Commitment& c, double vadem, int pkempa, const QString& history) {
    const Allocation& o = *c.origin;
    // A carried commitment is an extra allocation whose account starts with 3211. Only these fill
    // the *_ANT and ANO_RESTO columns, and they get no CODOBRA.
    const bool carried = c.alloc->extra && c.alloc->balco.startsWith(QLatin1String("3211"));
    const QString e = o.elemento();
    QString licit, numlic;
    const QString year2 = QString::number(c.date.year()).right(2);
    // The first matching rule picks the procurement mode. For example, element 51 at 200000 gives
    // CONCORRENCIA PUBLICA with number (pkemp % 7 + 1), so pkemp 10 gives "04/" plus the year's
    // last two digits.
    if (o.grupoDespesa() == QLatin1String("1") || e == QLatin1String("36") || e == QLatin1String("14") ||
        e == QLatin1String("48") || c.alloc->extra) {
        licit = QStringLiteral("NAO SE APLICA");
    } else if (e == QLatin1String("51")) {
        licit =
            c.amount > 150000 ? QStringLiteral("CONCORRENCIA PUBLICA") : QStringLiteral("TOMADA DE PRECOS");
        numlic = QStringLiteral("%1/%2").arg(c.pkemp % 7 + 1, 2, 10, QLatin1Char('0')).arg(year2);
    } else if (c.amount < 8000) {
        licit = QStringLiteral("DISPENSA DE LICITACAO");
        // For example, pkemp 85 gives 85 % 40 + 1 = 6, which is "006/" plus two year digits. Only
        // the PREGAO number at 328 uses the four-digit year.
        numlic = QStringLiteral("%1/%2").arg(c.pkemp % 40 + 1, 3, 10, QLatin1Char('0')).arg(year2);
    } else if (e == QLatin1String("39") && c.codif >= 13 && c.codif <= 14) {
        licit = QStringLiteral("INEXIGIBILIDADE");
        numlic = QStringLiteral("%1/%2").arg(c.codif - 12, 3, 10, QLatin1Char('0')).arg(year2);
    } else if (c.amount > 40000) {
        licit = QStringLiteral("PREGAO PRESENCIAL");
        numlic = QStringLiteral("%1/%2").arg(c.pkemp % 12 + 1, 3, 10, QLatin1Char('0')).arg(c.date.year());
    } else {
        licit = QStringLiteral("CONVITE");
        numlic = QStringLiteral("%1/%2").arg(c.pkemp % 9 + 1, 2, 10, QLatin1Char('0')).arg(year2);
    }
    // The dotted classification is empty when the origin has no funcao. It is written only for
    // carried rows.
    const QString cfpro =
        o.funcao.isEmpty() ? QString()
                           : QStringLiteral("%1.%2.%3.%4").arg(o.funcao, o.subfuncao, o.programa, o.projativ);
    m_w.insert(
        "DESPES",
        {{"PKEMP", pkempa ? m_nextPkemp : c.pkemp},
         {"PKEMPA", pkempa ? QVariant(pkempa) : QVariant(QMetaType(QMetaType::Int))},
         {"NEMPG", pkempa ? m_nextNempg : c.nempg},
         {"EMPRESA", c.alloc->empresa},
         {"FICHA", c.alloc->ficha},
         {"CODIF", c.codif},
         {"VINGRUPO", o.grupo},
         {"VINCODIGO", o.codigo},
         {"CODOBRA",
          e == QLatin1String("51") && !carried ? QVariant(m_obra) : QVariant(QMetaType(QMetaType::Int))},
         {"CATEGORIA", o.categoria()},
         {"GRUPO", o.grupoDespesa()},
         {"MODALIDADE", o.modalidade()},
         {"ELEMENTO", o.elemento()},
         {"DESDOBRO", QStringLiteral("00")},
         {"CATEC", o.nature.isEmpty() ? nullText() : QVariant(o.nature + QStringLiteral(".00"))},
         {"LICIT", licit},
         {"NUMLIC", numlic.isEmpty() ? nullText() : QVariant(numlic)},
         {"TPEM", c.tpem},
         {"DATAE", c.date},
         {"VADEM", vadem},
         {"PRODU", history},
         {"CODLO_ANT", carried ? QVariant(o.codlo) : nullText()},
         {"CFPRO_ANT", carried ? QVariant(cfpro) : nullText()},
         {"CATEC_ANT", carried ? QVariant(o.nature + QStringLiteral(".00")) : nullText()},
         {"ANO_RESTO", carried ? QVariant(QStringLiteral("2010")) : nullText()},
         {"DOCUM", QStringLiteral("NE %1").arg(pkempa ? m_nextNempg : c.nempg)},
         {"PROC",
          QStringLiteral("%1/%2").arg(c.pkemp % 300 + 1, 3, 10, QLatin1Char('0')).arg(c.date.year())}});
}

// Takes the next key and a number from the in-year counter, or from the carried counter for
// commitments dated in another year. The returned value keeps pointers to a and origin, so both
// must outlive it. origin defaults to a.
DemoData::Commitment DemoData::commit(const Allocation& a, int codif, double amount, const QDate& date,
                                      const QString& history, const QString& tpem, const Allocation* origin) {
    Commitment c;
    c.pkemp = m_nextPkemp++;
    c.nempg = date.year() == kYear ? m_nextNempg++ : m_nextCarriedNempg++;
    c.alloc = &a;
    c.origin = origin ? origin : &a;
    c.codif = codif;
    c.amount = cents(amount);
    c.date = date;
    c.tpem = tpem;
    insertCommitment(c, c.amount, 0, history);
    // Extra allocations get no journal entry when committed. The others debit 212101 and credit
    // 122101 with ie 4.
    if (!a.extra)
        entry(4, date, a.empresa, QStringLiteral("212101"), QStringLiteral("122101"), c.amount,
              QStringLiteral("EMPENHO N. %1").arg(c.nempg));
    return c;
}

void DemoData::annul(Commitment& c, double amount, const QDate& date) {
    // The annulment is capped at the unsettled part. For example, amount 1000 with 700 settled
    // allows at most 300 of a 500 request. Nothing happens when no part is left.
    amount = cents(qMin(amount, c.amount - c.settled));
    if (amount <= 0)
        return;
    // The annulment is a commitment row of its own (key and number from the
    // counters) pointing at the annulled one.
    Commitment a = c;
    a.date = date;
    const QString text =
        QStringLiteral("ANULACAO PARCIAL DO EMPENHO N. %1 POR NAO TER SIDO EXECUTADO O VALOR TOTAL "
                       "PREVISTO, CONFORME SOLICITACAO DO ORDENADOR DE DESPESA.")
            .arg(c.nempg);
    // The counters are advanced only after this insert, because insertCommitment reads them for
    // the new row.
    insertCommitment(a, -amount, c.pkemp, text);
    ++m_nextPkemp;
    ++m_nextNempg;
    // Reducing c.amount makes later annulments and followUp work on what remains.
    c.amount = cents(c.amount - amount);
    // In-year commitments reverse their ie 4 entry. Extra ones post a cancellation of carried
    // commitments from 321102 to 361101 instead.
    if (!c.alloc->extra)
        entry(4, date, c.alloc->empresa, QStringLiteral("122101"), QStringLiteral("212101"), amount,
              QStringLiteral("ANULACAO DO EMPENHO N. %1").arg(c.nempg));
    else
        entry(4, date, c.alloc->empresa, QStringLiteral("321102"), QStringLiteral("361101"), amount,
              QStringLiteral("CANCELAMENTO DE RESTOS A PAGAR - EMPENHO N. %1").arg(c.nempg));
}

int DemoData::settle(Commitment& c, double amount, const QDate& date, bool withInvoice) {
    amount = cents(amount);
    // Settlements and their reversals share one counter per commitment, so NUMSUB values never
    // repeat within it.
    const int numsub = ++c.settlements;
    // Gives a document number from 1000 to 9999. For example, pkemp 5 with numsub 1 gives 1000 +
    // (185 + 11) % 9000 = 1196, and the invoice becomes "NF-1196".
    const QString doc = QStringLiteral("%1").arg(1000 + (c.pkemp * 37 + numsub * 11) % 9000);
    m_w.insert("DESSUB", {{"PKEMP", c.pkemp},
                          {"NUMSUB", numsub},
                          {"DATAE", date},
                          {"VADEM", amount},
                          {"VAPAG", 0.0},
                          {"DOC", doc}});
    if (withInvoice)
        m_w.insert("NOTA", {{"PKEMP", c.pkemp},
                            {"NOTA", QStringLiteral("NF-") + doc},
                            {"SERIE", QStringLiteral("1")},
                            {"DATA", date},
                            {"VALOR", amount}});
    c.settled = cents(c.settled + amount);
    if (!c.alloc->extra) {
        entry(5, date, c.alloc->empresa, QStringLiteral("122101"), QStringLiteral("122102"), amount,
              QStringLiteral("LIQUIDACAO DO EMPENHO N. %1").arg(c.nempg));
        // The expense side is 422101 for origins of category "4" and 421101 otherwise.
        entry(5, date, c.alloc->empresa,
              c.origin->categoria() == QLatin1String("4") ? QStringLiteral("422101")
                                                          : QStringLiteral("421101"),
              QStringLiteral("322101"), amount,
              QStringLiteral("DESPESA LIQUIDADA - EMPENHO N. %1").arg(c.nempg));
    }
    // The caller passes this NUMSUB to pay so the payment rows point at this settlement.
    return numsub;
}

void DemoData::reverseSettlement(Commitment& c, int numsub, double amount, const QDate& date) {
    amount = cents(amount);
    const int reversal = ++c.settlements;
    // The reversal row has a negative VADEM and points back at the settlement. The UPDATE then
    // points the settlement at the reversal, so the two rows reference each other.
    m_w.insert("DESSUB", {{"PKEMP", c.pkemp},
                          {"NUMSUB", reversal},
                          {"NUMSUBA", numsub},
                          {"DATAE", date},
                          {"VADEM", -amount},
                          {"VAPAG", 0.0},
                          {"DOC", QStringLiteral("ESTORNO")}});
    m_w.exec(QStringLiteral("UPDATE DESSUB SET NUMSUBA = %1 WHERE PKEMP = %2 AND NUMSUB = %3")
                 .arg(reversal)
                 .arg(c.pkemp)
                 .arg(numsub));
    c.settled = cents(c.settled - amount);
    // Only in-year commitments get a journal reversal of the expense entry.
    if (!c.alloc->extra)
        entry(5, date, c.alloc->empresa, QStringLiteral("322101"), QStringLiteral("421101"), amount,
              QStringLiteral("ESTORNO DA LIQUIDACAO DO EMPENHO N. %1").arg(c.nempg));
}

void DemoData::pay(Commitment& c, int numsub, double gross, const QDate& date, const QString& conta,
                   double inss, double iss, double irrf) {
    gross = cents(gross);
    inss = cents(inss);
    iss = cents(iss);
    irrf = cents(irrf);
    // For example, gross 1000 with INSS 110 and ISS 50 gives net 840.
    const double net = cents(gross - inss - iss - irrf);
    // Uses the last account with this code, falling back to the first account. Suppliers are
    // looked up by codif - 1, so codif counts from 1.
    const Account* account = &m_accounts.first();
    for (const Account& a : m_accounts)
        if (a.conta == conta)
            account = &a;
    const Supplier& s = m_suppliers[c.codif - 1];
    const int ordpg = m_nextOrdpg++;
    const QString cheque = QString::number(m_nextCheque++);
    const int empresa = c.alloc->empresa;
    m_w.insert("ORDPAG", {{"ORDPG", ordpg},
                          {"EMPRESA", empresa},
                          {"DTPAG", date},
                          {"COMP", QStringLiteral("S")},
                          {"VALOR", gross},
                          {"CONTA", conta},
                          {"CHEQN", cheque},
                          {"CODIF", c.codif},
                          {"HISTO", QStringLiteral("PAGAMENTO DO EMPENHO N. %1").arg(c.nempg)}});
    int item = 0;
    // Each share is one RATEIO_PAGAMENTO row. ITEM counts from 1 within this order and IDs come
    // from a global counter.
    auto share = [&](double value, const QString& chequeText, double desco) {
        m_w.insert("RATEIO_PAGAMENTO", {{"ID", m_nextPaymentId++},
                                        {"ORDPG", ordpg},
                                        {"ITEM", ++item},
                                        {"PKEMP", c.pkemp},
                                        {"NEMPG", c.nempg},
                                        {"NUMSUB", numsub},
                                        {"DESCO", desco},
                                        {"ANULA", QStringLiteral("N")},
                                        {"CONTA", conta},
                                        {"CHEQN", chequeText},
                                        {"VALOR", value},
                                        {"DTLAN", date},
                                        {"EMPRESA", empresa}});
    };
    // The first share is the net amount paid by cheque, carrying the total withheld in DESCO. Each
    // withholding then adds a "DESCONTO" share with DESCO 0.
    share(net, cheque, cents(inss + iss + irrf));
    // Cash accounts clear the same day, and bank cheques clear 1 to 9 days later.
    const QDate cleared = account->cash() ? date : date.addDays(m_rnd.between(1, 9));
    cashMovement(conta, date, 0, net, s.nome, cheque, cleared, ordpg);
    // Extra allocations pay out of their own account instead of 322101. Withholdings below use the
    // same debit side.
    const QString debitSide = c.alloc->extra ? c.alloc->balco : QStringLiteral("322101");
    entry(6, date, empresa, debitSide, account->balco, net,
          QStringLiteral("PAGAMENTO DO EMPENHO N. %1 - %2").arg(c.nempg).arg(s.nome));

    struct Withholding {
        double value;
        QString codre;
        int empresa;
    };
    // INSS is collected for the paying entity. ISS and IRRF always go to entity 1.
    const Withholding withheld[] = {
        {inss, QStringLiteral("8001.01.00.00"), empresa},
        {iss, QStringLiteral("1113.05.00.00"), 1},
        {irrf, QStringLiteral("1112.04.31.00"), 1},
    };
    for (const Withholding& w : withheld) {
        if (w.value <= 0)
            continue;
        share(w.value, QStringLiteral("DESCONTO"), 0);
        const RevenueSheet& r = revenueSheet(w.codre, w.empresa);
        m_w.insert("RECEIT",
                   {{"FICHA", r.ficha},
                    {"DTLAN", date},
                    {"VAREC", w.value},
                    {"PKEMP", c.pkemp},
                    {"NUMSUB", numsub},
                    {"CONTA", conta},
                    {"HISTO", QStringLiteral("RETENCAO NO PAGAMENTO DO EMPENHO N. %1").arg(c.nempg)}});
        // A withholding on an extra revenue sheet is posted as a consignation (ie 8) and added to
        // the INSS total for its month and entity. Otherwise it is posted as revenue for the
        // entity, and also realized under entity 1 (ie 7).
        if (r.extra) {
            entry(8, date, empresa, debitSide, r.balco, w.value,
                  QStringLiteral("CONSIGNACAO INSS - EMPENHO N. %1").arg(c.nempg));
            m_inssWithheld[{date.month(), empresa}] += w.value;
        } else {
            entry(7, date, empresa, debitSide, QStringLiteral("411101"), w.value,
                  QStringLiteral("RECEITA RETIDA - EMPENHO N. %1").arg(c.nempg));
            entry(7, date, 1, QStringLiteral("112101"), QStringLiteral("211101"), w.value,
                  QStringLiteral("REALIZACAO DA RECEITA RETIDA"));
        }
    }
    // paid grows by the gross amount, withholdings included.
    c.paid = cents(c.paid + gross);
}

void DemoData::reversePayment(Commitment& c, int numsub, double net, const QDate& date,
                              const QString& conta) {
    const int ordpg = m_nextOrdpg++;
    const int empresa = c.alloc->empresa;
    // Reuses the number of the cheque issued last, with no new cheque taken.
    const QString cheque = QString::number(m_nextCheque - 1);
    m_w.insert("ORDPAG", {{"ORDPG", ordpg},
                          {"EMPRESA", empresa},
                          {"DTPAG", date},
                          {"COMP", QStringLiteral("S")},
                          {"VALOR", -net},
                          {"CONTA", conta},
                          {"CHEQN", cheque},
                          {"CODIF", c.codif},
                          {"HISTO", QStringLiteral("ESTORNO DO PAGAMENTO DO EMPENHO N. %1").arg(c.nempg)}});
    m_w.insert("RATEIO_PAGAMENTO", {{"ID", m_nextPaymentId++},
                                    {"ORDPG", ordpg},
                                    {"ITEM", 1},
                                    {"PKEMP", c.pkemp},
                                    {"NEMPG", c.nempg},
                                    {"NUMSUB", numsub},
                                    {"DESCO", 0.0},
                                    {"ANULA", QStringLiteral("S")},
                                    {"CONTA", conta},
                                    {"CHEQN", cheque},
                                    {"VALOR", -net},
                                    {"DTLAN", date},
                                    {"EMPRESA", empresa}});
    const Account* account = &m_accounts.first();
    for (const Account& a : m_accounts)
        if (a.conta == conta)
            account = &a;
    // The returned cheque comes back as a credit of the net amount, cleared on the same day.
    cashMovement(conta, date, net, 0, QStringLiteral("ESTORNO DE PAGAMENTO - CHEQUE NAO COMPENSADO"), cheque,
                 date, ordpg);
    // Mirrors pay's net entry, with the bank account now debited. paid drops by the net amount
    // only.
    entry(6, date, empresa, account->balco, c.alloc->extra ? c.alloc->balco : QStringLiteral("322101"), net,
          QStringLiteral("ESTORNO DO PAGAMENTO DO EMPENHO N. %1").arg(c.nempg));
    c.paid = cents(c.paid - net);
}

void DemoData::followUp(Commitment& c, bool payIt) {
    const Allocation& o = *c.origin;
    const QString e = o.elemento();
    // GL commitments are settled in 2 or 3 parts, and all others in one.
    const int parts = c.tpem == QLatin1String("GL") ? m_rnd.between(2, 3) : 1;
    QDate when = c.date;
    double left = c.amount;
    // The loop also ends once nothing is left, for example after an annulment left c.amount at
    // zero.
    for (int part = 1; part <= parts && left > 0; ++part) {
        // The first part comes 1 to 12 days after the commitment. Each later part comes 20 to 40
        // days after the previous one.
        when = when.addDays(part == 1 ? m_rnd.between(1, 12) : m_rnd.between(20, 40));
        if (when > kDec31)
            return;
        // Each part is the share of the commitment's current amount, and the last part takes the
        // remainder. For example, 1000 in 3 parts gives 333.33, 333.33 and 333.34.
        const double amount = part == parts ? left : cents(c.amount / parts);
        left = cents(left - amount);
        const bool goods = e == QLatin1String("30") || e == QLatin1String("39") || e == QLatin1String("51") ||
                           e == QLatin1String("52");
        const int numsub = settle(c, amount, when, goods);
        if (!payIt)
            continue;
        const QDate paid = when.addDays(m_rnd.between(0, 15));
        // A payment falling after 31 December is skipped, but later parts are still settled if
        // their dates allow.
        if (paid > kDec31)
            continue;
        double inss = 0, iss = 0;
        // ISS is 5% for elements 39 and 51. Element 36 also withholds 11% INSS, so 1000 gives ISS
        // 50 and INSS 110. IRRF is never withheld here.
        if (e == QLatin1String("39") || e == QLatin1String("51"))
            iss = amount * 0.05;
        if (e == QLatin1String("36")) {
            iss = amount * 0.05;
            inss = amount * 0.11;
        }
        QString conta = accountFor(c.alloc->empresa, o.grupo, o.codigo).conta;
        // Payments under 600 for entities 1 and 2 may go through the entity's cash account
        // instead, with a chance given by 40 / m_size.
        if (amount < 600 && c.alloc->empresa <= 2 && m_rnd.chance(40 / m_size))
            conta = cashAccount(c.alloc->empresa).conta;
        pay(c, numsub, amount, paid, conta, inss, iss, 0);
    }
}
