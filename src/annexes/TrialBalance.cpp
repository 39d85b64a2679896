/*
 * Computes the trial-balance annex in memory from the journal. trialBalance reads the CONDIA rows
 * into JournalEntry values and feeds each to TrialBalance::add. add records the account, filters
 * by ie, date and funding link, keeps a few raw balances for the closing simulation, and posts
 * cents into per-account, per-entity sums split at the start date. setChart supplies the chart
 * names and natures. lines() then posts the simulated closing entries to a copy of the sums,
 * builds one line per account and entity plus one for each synthetic chart account, and sorts
 * them. trialBalanceRows converts those lines into report rows in currency units.
 */
#include "annexes/TrialBalance.h"

#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>

namespace {

// Rounding to whole cents keeps sums of many entries exact; a null value reads as zero.
qint64 cents(const QVariant& v) {
    return v.isNull() ? 0 : qRound64(v.toDouble() * 100);
}

// A code whose fifth and sixth characters are 00 is synthetic. A code shorter than five characters
// never is, since mid then yields fewer than two characters.
bool synthetic(const QString& balco) {
    return balco.mid(4, 2) == QLatin1String("00");
}

// With the columns inverted, an amount is shown on the side where it is positive.
void invertSides(qint64& debit, qint64& credit) {
    // Example: debit 0 and credit -50 become debit 50 and credit 0. Debit 30 and credit 20 stay as
    // they are. Debit -10 and credit 20 become debit 0 and credit 20.
    const qint64 d = debit > 0 ? debit : (debit == 0 && credit < 0 ? -credit : 0);
    const qint64 c = credit > 0 ? credit : (credit == 0 && debit < 0 ? -debit : 0);
    debit = d;
    credit = c;
}

} // namespace

// m_d1 is 1 January of the fiscal year, the date used by the simulated opening offsets. The link
// codes are trimmed once here so that linkMatches can compare them as plain prefixes.
TrialBalance::TrialBalance(Setup setup) : m_setup(std::move(setup)), m_d1(m_setup.fiscalYear, 1, 1) {
    m_setup.vgrupo = m_setup.vgrupo.trimmed();
    m_setup.vcodigo = m_setup.vcodigo.trimmed();
}

// A blank selection code accepts any entry. Otherwise the entry's value must be present and start
// with the selection code, so a null link never matches.
bool TrialBalance::linkMatches(const JournalEntry& e) const {
    if (!m_setup.vgrupo.isEmpty() && !(e.hasVingrupo && e.vingrupo.startsWith(m_setup.vgrupo)))
        return false;
    if (!m_setup.vcodigo.isEmpty() && !(e.hasVincodigo && e.vincodigo.startsWith(m_setup.vcodigo)))
        return false;
    return true;
}

void TrialBalance::post(QMap<QString, QHash<int, Sums>>& totals, const QString& balco, int empresa,
                        const QDate& date, qint64 debit, qint64 credit) const {
    Sums& s = totals[balco][empresa];
    // Entries dated before dtIni go to the previous sums (pd, pc) and all others to the movement;
    // add has already dropped entries after dtFim.
    if (date < m_setup.dtIni) {
        s.pd += debit;
        s.pc += credit;
    } else {
        s.md += debit;
        s.mc += credit;
    }
}

void TrialBalance::add(const JournalEntry& e) {
    // The account is recorded before the filters below. An account whose entries are all filtered
    // out still reaches lines(), where its all-zero line is dropped unless its code has one
    // character.
    if (!e.balco.isEmpty())
        m_accounts.insert({e.balco, e.empresa});
    // Entries with ie from 34 to 36, no valid date, a date after dtFim or a non-matching link are
    // neither posted nor fed to the simulation.
    if ((e.ie >= 34 && e.ie <= 36) || !e.date.isValid() || e.date > m_setup.dtFim || !linkMatches(e))
        return;
    // What the closing simulation reads, as stored.
    if (e.date == m_d1 && e.ie >= 1 && e.ie <= 3) {
        // Only 1 January entries with ie 1 to 3 feed these two balances: 351101 as debit minus
        // credit and 361101 as credit minus debit, so a credit excess on 361101 counts as
        // positive.
        if (e.balco == QLatin1String("351101"))
            m_s351 += e.debit - e.credit;
        else if (e.balco == QLatin1String("361101"))
            m_s361 += e.credit - e.debit;
    }
    // These three balances accumulate over every kept entry up to dtFim, whatever its date: 491101
    // as debit minus credit, 122101 from its credits only and 112101 from its debits only.
    if (e.balco == QLatin1String("491101"))
        m_s491 += e.debit - e.credit;
    else if (e.balco == QLatin1String("122101"))
        m_k += e.credit;
    else if (e.balco == QLatin1String("112101"))
        m_l += e.debit;

    qint64 debit = e.debit, credit = e.credit;
    // The balances above were taken before this adjustment, so the simulation sees the raw amounts
    // even when invert is set.
    if (m_setup.invert)
        invertSides(debit, credit);
    post(m_totals, e.balco, e.empresa, e.date, debit, credit);
}

void TrialBalance::setChart(QHash<QString, ChartEntry> general,
                            QHash<QPair<int, QString>, ChartEntry> perEntity) {
    m_general = std::move(general);
    m_perEntity = std::move(perEntity);
}

// Derives closing entries from the balances that add gathered; lines() posts them under entity 0.
// Each lambda appends one side of an entry with the given account, amount, ie, histo and date.
QList<TrialBalance::Simulated> TrialBalance::simulatedEntries() const {
    QList<Simulated> list;
    const QDate end = m_setup.dtFim;
    // An entry of no amount changes no sum and is left out.
    auto debit = [&](const char* balco, qint64 amount, int ie, int histo, const QDate& date) {
        if (amount != 0)
            list.append({QString::fromLatin1(balco), date, amount, 0, ie, histo});
    };
    auto credit = [&](const char* balco, qint64 amount, int ie, int histo, const QDate& date) {
        if (amount != 0)
            list.append({QString::fromLatin1(balco), date, 0, amount, ie, histo});
    };
    // Works on copies, so the members stay untouched and the method can be called any number of
    // times.
    qint64 s351 = m_s351, s361 = m_s361;
    // The offset of 1 January between the two results of the year before.
    if (s361 < s351 && s361 > 0) {
        credit("351101", s361, 1, 466, m_d1);
        debit("391101", s361, 1, 466, m_d1);
        debit("361101", s361, 1, 466, m_d1);
        credit("391101", s361, 1, 466, m_d1);
    } else if (s351 > 0) {
        debit("361101", s351, 1, 466, m_d1);
        credit("391101", s351, 1, 466, m_d1);
        credit("351101", s351, 1, 466, m_d1);
        debit("391101", s351, 1, 466, m_d1);
    }
    if (s361 >= s351)
        s351 = 0;
    else
        s361 = 0;

    // Patrimonial system: the period's result goes to the accumulated result.
    const qint64 s491 = m_s491;
    // y is a debit balance of 491101 and x a credit balance, so at most one of them is nonzero.
    // For example, s491 of -250 gives y 0 and x 250.
    const qint64 y = s491 >= 0 ? s491 : 0;
    const qint64 x = s491 >= 0 ? 0 : -s491;
    if (s361 > 0 && x != 0) {
        debit("391101", x, 35, 466, end);
        credit("361101", x, 35, 468, end);
    }
    if (s351 != 0 && x != 0) {
        // x is split against s351. Below s351, x goes in whole. Above it, s351 goes to 351101 and
        // the excess to 361101. When the two are equal, nothing is appended.
        if (x < s351) {
            debit("391101", x, 35, 496, end);
            credit("351101", x, 35, 467, end);
        } else if (x > s351) {
            debit("391101", s351, 35, 465, end);
            debit("391101", x - s351, 35, 466, end);
            credit("351101", s351, 35, 467, end);
            credit("361101", x - s351, 35, 482, end);
        }
    }
    if (s361 > 0 && y != 0) {
        // y is split against s361 the same way. Below s361 it goes in whole. Above it, s361 is
        // posted and the excess goes to 351101. When the two are equal, nothing is appended.
        if (y < s361) {
            credit("391101", y, 35, 484, end);
            debit("361101", y, 35, 494, end);
        } else if (y > s361) {
            credit("391101", s361, 35, 493, end);
            debit("361101", s361, 35, 495, end);
            credit("391101", y - s361, 35, 484, end);
            debit("351101", y - s361, 35, 482, end);
        }
    }
    if (s351 != 0 && y != 0) {
        credit("391101", y, 35, 484, end);
        debit("351101", y, 35, 482, end);
    }
    // When neither earlier result is left, the year's result goes straight to 351101 or 361101.
    if (s351 + s361 == 0) {
        if (y != 0) {
            credit("391101", y, 35, 484, end);
            debit("351101", y, 35, 482, end);
        }
        if (x != 0) {
            debit("391101", x, 35, 466, end);
            credit("361101", x, 35, 468, end);
        }
    }

    // Economic system: the result account is closed.
    if (s491 >= 0) {
        // 491101 is closed by its own balance, against 451101 or 461101 depending on its sign; a
        // zero balance appends nothing.
        credit("491101", s491, 35, 492, end);
        debit("451101", s491, 35, 491, end);
    } else {
        debit("491101", -s491, 35, 469, end);
        credit("461101", -s491, 35, 470, end);
    }

    // Financial offset of 1 January.
    if (m_k != 0 && m_l != 0) {
        // Only the smaller of the two amounts moves, dated 1 January. For example, with m_k 30 and
        // m_l 80, 30 is credited to 112101 and debited to 122101.
        if (m_l - m_k >= 0) {
            credit("112101", m_k, 36, 472, m_d1);
            debit("122101", m_k, 36, 472, m_d1);
        } else {
            debit("122101", m_l, 36, 472, m_d1);
            credit("112101", m_l, 36, 472, m_d1);
        }
    }
    return list;
}

TrialBalance::Sums TrialBalance::sumsFor(const QMap<QString, QHash<int, Sums>>& totals, const QString& balco,
                                         int empresa, QString* code) const {
    QString prefix;
    bool exact = true;
    // Worked codes: 341101 sums only its own key. 341000 strips to 341 and sums every key starting
    // with 341. 300000 strips to 3 and sums only the key 300000. *code receives 341101, 341 and 3
    // respectively.
    if (!synthetic(balco)) {
        *code = balco;
        prefix = balco;
    } else {
        QString c = balco;
        while (c.size() > 1 && c.endsWith(QLatin1Char('0')))
            c.chop(1);
        *code = c;
        exact = c.size() == 1;
        prefix = exact ? c + QStringLiteral("00000") : c;
    }
    Sums sum;
    for (auto it = totals.lowerBound(prefix); it != totals.cend() && it.key().startsWith(prefix); ++it) {
        if (exact && it.key() != prefix)
            break;
        // Entity 0 sums every entity of each key, including the simulated entity-0 postings. Any
        // other entity sums only its own values.
        if (empresa != 0)
            sum += it.value().value(empresa);
        else
            for (const Sums& s : it.value())
                sum += s;
    }
    return sum;
}

QList<TrialBalanceLine> TrialBalance::lines() const {
    // The simulation is posted to a copy, so lines() stays const and repeated calls never post it
    // twice.
    QMap<QString, QHash<int, Sums>> totals = m_totals;
    for (const Simulated& s : simulatedEntries())
        post(totals, s.balco, 0, s.date, s.debit, s.credit);

    QSet<QPair<QString, int>> accounts = m_accounts;
    // Every synthetic chart account gets an entity-0 line, even when it has no journal entry.
    for (auto it = m_general.cbegin(); it != m_general.cend(); ++it)
        if (synthetic(it.key()))
            accounts.insert({it.key(), 0});

    QList<TrialBalanceLine> lines;
    for (const auto& [balco, empresa] : accounts) {
        TrialBalanceLine l;
        const ChartEntry general = m_general.value(balco);
        const ChartEntry own = m_perEntity.value({empresa, balco});
        // For each field, the entity's own chart entry is used when it is not blank; otherwise the
        // general one is used.
        l.name = own.name.isEmpty() ? general.name : own.name;
        l.nature = own.nature.isEmpty() ? general.nature : own.nature;
        l.empresa = empresa;
        const Sums s = sumsFor(totals, balco, empresa, &l.code);
        l.devmov = s.md;
        l.cremov = s.mc;
        const bool debitNature = l.nature == QLatin1String("D");
        // The previous balance is kept only on the side of the account's nature and may be
        // negative there.
        if (debitNature)
            l.devant = s.pd - s.pc;
        else
            l.creant = s.pc - s.pd;
        // Without invert, the current balance also stays on the nature's side, with its sign.
        if (!m_setup.invert) {
            if (debitNature)
                l.devsal = l.devant + (s.md - s.mc);
            else
                l.cresal = l.creant + (s.mc - s.md);
        } else if (debitNature) {
            // With invert, a negative total moves to the other column as a positive amount, and so
            // does a negative previous balance: devant -40 becomes creant 40.
            const qint64 t = l.devant + (s.md - s.mc);
            (t >= 0 ? l.devsal : l.cresal) = t >= 0 ? t : -t;
            if (l.devant < 0) {
                l.creant = -l.devant;
                l.devant = 0;
            }
        } else {
            const qint64 t = l.creant + (s.mc - s.md);
            (t >= 0 ? l.cresal : l.devsal) = t >= 0 ? t : -t;
            if (l.creant < 0) {
                l.devant = -l.creant;
                l.creant = 0;
            }
        }
        // All-zero lines are dropped, except those whose code has one character.
        const bool zero = !l.devant && !l.creant && !l.devmov && !l.cremov && !l.devsal && !l.cresal;
        if (!zero || l.code.size() == 1)
            lines << l;
    }
    // Rows sort by ordem() first, then nature, code and entity, so the ORDEM group of the
    // declaration sees each group's rows together.
    std::sort(lines.begin(), lines.end(), [](const TrialBalanceLine& a, const TrialBalanceLine& b) {
        return std::tuple(a.ordem(), a.nature, a.code, a.empresa) <
               std::tuple(b.ordem(), b.nature, b.code, b.empresa);
    });
    return lines;
}

// Amounts are divided by 100 to turn cents back into currency units. TIP is the code's second
// character, and GRUPO is always blank.
QList<QVariantMap> trialBalanceRows(const QList<TrialBalanceLine>& lines) {
    QList<QVariantMap> rows;
    rows.reserve(lines.size());
    for (const TrialBalanceLine& l : lines)
        rows << QVariantMap{
            {QStringLiteral("ORDEM"), l.ordem()},         {QStringLiteral("BALCO"), l.code},
            {QStringLiteral("NOME_CONTA"), l.name},       {QStringLiteral("D_C"), l.nature},
            {QStringLiteral("TIP"), l.code.mid(1, 1)},    {QStringLiteral("EMPRESA"), l.empresa},
            {QStringLiteral("DEVANT"), l.devant / 100.0}, {QStringLiteral("CREANT"), l.creant / 100.0},
            {QStringLiteral("DEVMOV"), l.devmov / 100.0}, {QStringLiteral("CREMOV"), l.cremov / 100.0},
            {QStringLiteral("DEVSAL"), l.devsal / 100.0}, {QStringLiteral("CRESAL"), l.cresal / 100.0},
            {QStringLiteral("GRUPO"), QString()}};
    return rows;
}

namespace {

const char* const kAmounts[] = {"DEVANT", "CREANT", "DEVMOV", "CREMOV", "DEVSAL", "CRESAL"};

QList<AnnexColumnDecl> columns() {
    const QString contas = QStringLiteral("Contas");
    const double a = 21.2; // amount column width
    // The six amount columns end at 199.9. With a at 21.2, x0 is 72.7. The name column therefore
    // runs from 12 with width 53.7 and ends at 65.7, where Ent. starts with width 6.
    const double x0 = 199.9 - 6 * a;
    QList<AnnexColumnDecl> c{
        annexColumn(QStringLiteral("Código"), 0, 12, {}, {annexValue("BALCO")}, AnnexTotal::None, contas),
        annexColumn(QStringLiteral("Nome da Conta"), 12, x0 - 19, {}, {annexValue("NOME_CONTA")},
                    AnnexTotal::None, contas),
        annexColumn(QStringLiteral("Ent."), x0 - 7, 6, Qt::AlignRight, {annexValue("EMPRESA").blankZero()},
                    AnnexTotal::None, contas)};
    const char* const headings[] = {"Saldos Anteriores", "Movimento", "Saldos Atuais"};
    const char* const titles[] = {"Devedores", "Credores", "Débito", "Crédito", "Devedores", "Credores"};
    // i / 2 sets the heading for each pair: columns 0 and 1 under Saldos Anteriores, 2 and 3 under
    // Movimento, 4 and 5 under Saldos Atuais.
    for (int i = 0; i < 6; ++i)
        c << annexColumn(QString::fromUtf8(titles[i]), x0 + i * a, a, Qt::AlignRight,
                         {annexValue(QString::fromLatin1(kAmounts[i])).amount(true)}, AnnexTotal::SumOrBlank,
                         QString::fromUtf8(headings[i / 2]));
    return c;
}

// A synthetic line (code of 2 to 5 digits) repeats what the lines below it
// hold: the system's total adds the accounts and the system's own line.
bool counted(const ReportRow& r) {
    // Codes of one character, or of six or more, are counted. With 341 and 341101 both present,
    // only 341101 enters the total.
    const qsizetype n = r.text(QStringLiteral("BALCO")).size();
    return n < 2 || n > 5;
}

AnnexBand systemTotal() {
    AnnexBand b = annexTotalLine(QStringLiteral("TOTAL DO SISTEMA"), 0, 2,
                                 {.height = 6, .y = 1, .textHeight = 4, .captionSize = 7, .valueSize = 6.5});
    // The row filter goes on the total line's last item.
    b.items.last().element.onlyRows(counted);
    return b;
}

AnnexData trialBalance(const AnnexRequest& request);

} // namespace

const AnnexDeclaration& trialBalanceAnnex() {
    static const AnnexDeclaration d{
        .name = QStringLiteral("ANEXO III"),
        .title = QStringLiteral("DEMONSTRATIVO ANALÍTICO"),
        .page = {QPageSize::Letter, QPageLayout::Portrait, QMarginsF(8, 10, 8, 10)},
        .compute = trialBalance,
        .columns = columns(),
        .detail = {.height = 3.6, .size = 6.5},
        .groups = {{.column = QStringLiteral("ORDEM"), .footers = {systemTotal()}}},
    };
    return d;
}

namespace {

// A blank group gives no link line, even when a code is set.
QString linkLineOf(const QSqlDatabase& db, const AnnexSelection& s) {
    const QString group = s.VGRUPO.trimmed();
    const QString code = s.VCODIGO.trimmed();
    if (group.isEmpty())
        return {};
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT VINGRUPONOME FROM VINGRUPO WHERE VINGRUPO = ?"));
    q.addBindValue(group);
    QString line =
        group + QLatin1Char('-') + (q.exec() && q.next() ? q.value(0).toString().trimmed() : QString());
    if (!code.isEmpty()) {
        q.prepare(QStringLiteral("SELECT VINCODIGONOME FROM VINCODIGO WHERE VINGRUPO = ? AND VINCODIGO = ?"));
        q.addBindValue(group);
        q.addBindValue(code);
        if (q.exec() && q.next())
            line += QStringLiteral("/ ") + code + QLatin1Char('-') + q.value(0).toString().trimmed();
    }
    return line;
}

} // namespace

QString trialBalanceJournalQuery(const AnnexSelection& s, QVariantList* values) {
    // Before 2007 the condition stays empty, so every entity is read. values receives the
    // condition's bind values in their order.
    SqlCondition entity;
    // Before 2007 the journal had no reliable entity: the annex is consolidated.
    if (s.fiscalYear() >= 2007)
        entity = s.entityCondition(QStringLiteral("EMPRESA"));
    *values = entity.values;
    return QStringLiteral("SELECT BALCO, DATAE, IE, DEBIT, CREDI, EMPRESA, VINGRUPO, VINCODIGO FROM CONDIA "
                          "WHERE 1 = 1") +
           entity.text;
}

namespace {

AnnexData trialBalance(const AnnexRequest& request) {
    const AnnexSelection& s = request.selection;
    TrialBalance::Setup setup;
    setup.dtIni = s.DtIni;
    setup.dtFim = s.DtFim;
    setup.fiscalYear = s.fiscalYear();
    // Any value of negatives other than show turns invert on.
    setup.invert = request.option(QStringLiteral("negatives")) != QLatin1String("show");
    setup.vgrupo = s.VGRUPO;
    setup.vcodigo = s.VCODIGO;
    TrialBalance balance(setup);

    QSqlQuery q(request.db);
    q.setForwardOnly(true);
    QVariantList values;
    q.prepare(trialBalanceJournalQuery(s, &values));
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec())
        return AnnexData::failed(q.lastError().text());
    // A single JournalEntry is reused, and each field set below is overwritten for every row.
    JournalEntry e;
    while (q.next()) {
        e.balco = q.value(0).toString().trimmed();
        e.date = q.value(1).toDate();
        e.ie = q.value(2).toInt();
        e.debit = cents(q.value(3));
        e.credit = cents(q.value(4));
        const QVariant empresa = q.value(5);
        e.hasEmpresa = !empresa.isNull();
        e.empresa = empresa.toInt();
        const QVariant group = q.value(6), code = q.value(7);
        e.hasVingrupo = !group.isNull();
        e.vingrupo = group.toString();
        e.hasVincodigo = !code.isNull();
        e.vincodigo = code.toString();
        balance.add(e);
    }
    // A fetch error ends the loop as the last row would, so it is checked before the chart is
    // read.
    if (q.lastError().isValid())
        return AnnexData::failed(q.lastError().text());

    QHash<QString, ChartEntry> general;
    QHash<QPair<int, QString>, ChartEntry> perEntity;
    // The same query object is reused for the chart reads once the journal loop has finished.
    if (!q.exec(QStringLiteral("SELECT BALCO, TITCO, D_C FROM CONPLA")))
        return AnnexData::failed(q.lastError().text());
    while (q.next())
        general.insert(q.value(0).toString().trimmed(),
                       {q.value(1).toString().trimmed(), q.value(2).toString().trimmed()});
    if (!q.exec(QStringLiteral("SELECT EMPRESA, BALCO, TITCO, D_C FROM CONPLA_VELD")))
        return AnnexData::failed(q.lastError().text());
    while (q.next())
        perEntity.insert({q.value(0).toInt(), q.value(1).toString().trimmed()},
                         {q.value(2).toString().trimmed(), q.value(3).toString().trimmed()});
    balance.setChart(std::move(general), std::move(perEntity));

    AnnexData data;
    data.link = linkLineOf(request.db, s);
    // setChart has to come before lines(), which reads the chart for the names, the natures and
    // the synthetic accounts.
    data.rows = std::make_unique<ListCursor>(trialBalanceRows(balance.lines()));
    return data;
}

} // namespace
