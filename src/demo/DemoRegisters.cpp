// The module's own registers in the demo (political agents, authorisers and
// managers per unit, monthly statistics), the warehouse, and the look-ups the
// movements use.
#include "demo/DemoData.h"
#include "demo/DocumentNumbers.h"

namespace {

// One row of the political-agent register. Its position in the agents array, counted from 1,
// becomes its CODIGO, and the authoriser and manager periods below refer to agents by that number.
struct Agent {
    const char* nome;
    const char* tipo;
    const char* email; // empty: not given
    QDate data;
};

// The third of January of the demo year is the registration date shared by every agent except the
// last two.
const QDate kRegistered(DemoData::kYear, 1, 3);

} // namespace

// Inserts the agents first, then the authoriser and manager periods, then one statistics row for
// each of the twelve months.
void DemoData::registers() {
    const Agent agents[] = {
        {"JOSE RIBAMAR DE SOUSA", "1", "gabinete-prefeito@serraazul.pi.gov.br", kRegistered},
        {"ANTONIA MARIA DOS SANTOS", "2", "vice-prefeita@serraazul.pi.gov.br", kRegistered},
        {"FRANCISCO DAS CHAGAS ALVES", "4", "presidencia@camaraserraazul.pi.gov.br", kRegistered},
        {"JOAO BATISTA RODRIGUES", "3", "joao.batista@camaraserraazul.pi.gov.br", kRegistered},
        {"MARIA DO SOCORRO LIMA", "3", "socorro.lima@camaraserraazul.pi.gov.br", kRegistered},
        {"RAIMUNDO NONATO FERREIRA", "3", "raimundo.nonato@camaraserraazul.pi.gov.br", kRegistered},
        {"EDIVALDO PEREIRA DA SILVA", "3", "edivaldo@camaraserraazul.pi.gov.br", kRegistered},
        {"LUZIA HELENA CARVALHO", "3", "luzia.helena@camaraserraazul.pi.gov.br", kRegistered},
        {"CICERO ANTONIO MOURA", "3", "", kRegistered}, // registered without e-mail
        {"JOANA DARC SOARES", "3", "joana.darc@camaraserraazul.pi.gov.br", kRegistered},
        {"WELLINGTON DIAS COSTA", "3", "wellington@camaraserraazul.pi.gov.br", kRegistered},
        {"CARLOS EDUARDO MENDES", "5", "administracao@serraazul.pi.gov.br", kRegistered},
        {"SONIA REGINA ARAUJO", "5", "financas@serraazul.pi.gov.br", kRegistered},
        {"ROSILENE MARIA BARBOSA", "5", "educacao@serraazul.pi.gov.br", kRegistered},
        {"PAULO ROBERTO NASCIMENTO", "5", "saude@serraazul.pi.gov.br", kRegistered},
        {"TEREZINHA DE JESUS MACEDO", "5", "assistencia-social@serraazul.pi.gov.br", kRegistered},
        {"MARCOS AURELIO BRITO", "5", "obras@serraazul.pi.gov.br", kRegistered},
        {"GERALDO MAGELA TEIXEIRA", "5", "agricultura@serraazul.pi.gov.br", kRegistered},
        {"ELIANE CRISTINA VIEIRA", "5", "educacao@serraazul.pi.gov.br", QDate(kYear, 3, 1)},
        {"RODRIGO AUGUSTO PINHEIRO", "5", "meio-ambiente@serraazul.pi.gov.br", QDate(kYear, 3, 14)},
    };
    int codigo = 0;
    for (const Agent& a : agents) {
        // The counter is incremented before use, so the first agent gets 1 and the twentieth gets
        // 20, matching the agent numbers in the periods below.
        ++codigo;
        // CPF and RG are derived from the code, so each agent gets distinct and repeatable inputs:
        // agent 1 gets demoCpf(31254973) and RG 1845311, and agent 2 gets demoCpf(31264946) and RG
        // 1845622. An empty e-mail is stored as a null string variant, not as empty text.
        m_w.insert("VODAV_AGENTEPOLITICO", {{"CODIGO", codigo},
                                            {"CPF", demoCpf(31245000LL + 9973LL * codigo)},
                                            {"RG", QString::number(1845000 + 311 * codigo)},
                                            {"ORGAO", QStringLiteral("SSP/PI")},
                                            {"NOME", QString::fromLatin1(a.nome)},
                                            {"MUNICIPIO", QStringLiteral("SERRA AZUL DO PIAUI")},
                                            {"UF", QStringLiteral("PI")},
                                            {"EMAIL", QString::fromLatin1(a.email).isEmpty()
                                                          ? QVariant(QMetaType(QMetaType::QString))
                                                          : QVariant(QString::fromLatin1(a.email))},
                                            {"TIPO", QString::fromLatin1(a.tipo)},
                                            {"DATA", a.data}});
    }
    // Periods of the mandate started in 2009; the chamber's board took office in
    // 2011; education changed hands at the end of February.
    struct Period {
        // The unit code is kept as text and compared to other unit codes as a string.
        const char* unidade;
        // The agent's CODIGO, which is its 1-based position in agents.
        int agent;
        // An invalid, default-constructed `to` means the period is still open, and it is written
        // as a null DTFIM.
        QDate from, to;
    };
    const QDate mandate(2009, 1, 1), board(kYear, 1, 1), feb28(kYear, 2, 28), mar1(kYear, 3, 1);
    // Units 20050 and 20051 pass from agent 14 to agent 19: one period ends on 28 February and the
    // next starts on 1 March. Agents 19 and 20 start on the same day they were registered.
    const Period authorisers[] = {
        {"10010", 3, board, {}},       {"20020", 1, mandate, {}},     {"20030", 12, mandate, {}},
        {"20040", 13, mandate, {}},    {"20050", 14, mandate, feb28}, {"20050", 19, mar1, {}},
        {"20051", 14, mandate, feb28}, {"20051", 19, mar1, {}},       {"20070", 15, mandate, {}},
        {"20080", 16, mandate, {}},    {"20090", 17, mandate, {}},    {"20110", 20, QDate(kYear, 3, 14), {}},
        // 20100 (agriculture) has no authoriser registered.
    };
    // One manager per unit: two for the same unit would stop January's export.
    const Period managers[] = {
        {"10010", 3, board, {}},
        {"20020", 1, mandate, {}},
        {"20030", 12, mandate, {}},
        {"20040", 13, mandate, {}},
        {"20050", 14, mandate, {}},
        {"20051", 14, mandate, {}},
        {"20070", 15, mandate, {}},
        {"20080", 16, mandate, {}},
        {"20090", 17, mandate, {}},
        {"20100", 18, mandate, {}},
        {"20110", 20, QDate(kYear, 3, 14), {}},
    };
    // Writes one period row with CODIGO 0, the agent, the unit and the dates. The same row shape
    // serves both the authoriser table and the manager table.
    auto insert = [&](const char* table, const Period& p) {
        m_w.insert(table,
                   {{"CODIGO", 0},
                    {"CODIGO_AG", p.agent},
                    {"UNIDADE", QString::fromLatin1(p.unidade)},
                    {"DTINI", p.from},
                    {"DTFIM", p.to.isValid() ? QVariant(p.to) : QVariant(QMetaType(QMetaType::QDate))}});
    };
    // All authorisers go in before the managers, and within each table the rows keep the array
    // order.
    for (const Period& p : authorisers)
        insert("VODAV_ORDENADOR", p);
    for (const Period& p : managers)
        insert("VODAV_GESTOR", p);

    // One statistics row per month; only the first two counts change with the month.
    for (int m = 1; m <= 12; ++m) {
        // Integer division gives 0 for months 1 to 3, 1 for months 4 to 7, 2 for months 8 to 11
        // and 3 for December, so CAMPO_01 runs 812, 813, 814 and 815 over the year.
        const int grow = m / 4;
        const int counts[21] = {812 + grow, 1654 + grow, 233, 498, 41, 87, 4,  1, 6, 38, 96,
                                21,         34,          5,   3,   52, 27, 14, 6, 7, 19};
        // REFERENCIA is the month padded to two digits, a slash and the year, so month 3 gives
        // "03/" followed by kYear. The 21 counts fill CAMPO_01 to CAMPO_21 in order.
        m_w.insert("VODAV_ESTATISTICA",
                   {{"REFERENCIA", QStringLiteral("%1/%2").arg(m, 2, 10, QLatin1Char('0')).arg(kYear)},
                    {"CAMPO_01", counts[0]},
                    {"CAMPO_02", counts[1]},
                    {"CAMPO_03", counts[2]},
                    {"CAMPO_04", counts[3]},
                    {"CAMPO_05", counts[4]},
                    {"CAMPO_06", counts[5]},
                    {"CAMPO_07", counts[6]},
                    {"CAMPO_08", counts[7]},
                    {"CAMPO_09", counts[8]},
                    {"CAMPO_10", counts[9]},
                    {"CAMPO_11", counts[10]},
                    {"CAMPO_12", counts[11]},
                    {"CAMPO_13", counts[12]},
                    {"CAMPO_14", counts[13]},
                    {"CAMPO_15", counts[14]},
                    {"CAMPO_16", counts[15]},
                    {"CAMPO_17", counts[16]},
                    {"CAMPO_18", counts[17]},
                    {"CAMPO_19", counts[18]},
                    {"CAMPO_20", counts[19]},
                    {"CAMPO_21", counts[20]}});
    }
}

// Sets up two destinations with one cost centre each, five products, and for each month one entry
// and one exit requisition with a line per product. Dates and quantities come from m_rnd, so
// adding or reordering any draw here changes every value drawn after it.
void DemoData::stock() {
    // Destination 000000001 belongs to EMPRESA 1 and destination 000000002 to EMPRESA 3. The cost
    // centres below point at them by this padded text code.
    m_w.insert("DESTINO", {{"COD", QStringLiteral("000000001")},
                           {"DESTI", QStringLiteral("SECRETARIA MUNICIPAL DE EDUCACAO")},
                           {"RESP", QStringLiteral("ROSILENE MARIA BARBOSA")},
                           {"EMPRESA", 1}});
    m_w.insert("DESTINO", {{"COD", QStringLiteral("000000002")},
                           {"DESTI", QStringLiteral("FUNDO MUNICIPAL DE SAUDE")},
                           {"RESP", QStringLiteral("PAULO ROBERTO NASCIMENTO")},
                           {"EMPRESA", 3}});
    m_w.insert("CENTROCUSTO", {{"CODCCUSTO", 1},
                               {"DESTINO", QStringLiteral("000000001")},
                               {"DESCR", QStringLiteral("MERENDA ESCOLAR")}});
    m_w.insert("CENTROCUSTO", {{"CODCCUSTO", 2},
                               {"DESTINO", QStringLiteral("000000002")},
                               {"DESCR", QStringLiteral("FARMACIA BASICA")}});
    // centre links a product to CODCCUSTO 1 or 2, and price is used only to value entry lines.
    struct Product {
        const char* code;
        const char* name;
        const char* unit;
        int centre;
        double price;
    };
    const Product products[] = {
        {"00100100001", "ARROZ BRANCO TIPO 1", "KG", 1, 2.35},
        {"00100100002", "FEIJAO CARIOCA TIPO 1", "KG", 1, 4.10},
        {"00100100003", "LEITE EM PO INTEGRAL", "KG", 1, 11.90},
        {"00200100001", "DIPIRONA SODICA 500MG", "CX", 2, 6.80},
        {"00200100002", "PARACETAMOL 500MG", "CX", 2, 5.40},
    };
    // The product register receives only the code, name and unit; centre and price are used by the
    // movement lines.
    for (const Product& p : products)
        m_w.insert("CADEST", {{"CADPRO", QString::fromLatin1(p.code)},
                              {"DISC1", QString::fromLatin1(p.name)},
                              {"UNID1", QString::fromLatin1(p.unit)}});
    // Requisition numbers run from 1 to 24 over the year: month m's entry is 2m-1 and its exit is
    // 2m, so June's are 11 and 12.
    int requi = 0;
    for (int m = 1; m <= 12; ++m) {
        // The entry comes first and the exit second, so each month's stock comes in before it goes
        // out.
        for (const bool entrada : {true, false}) {
            // Entries fall on a weekday from the 2nd to the 9th and exits on a weekday from the
            // 10th to the 25th, so an exit is always dated after the same month's entry. If all
            // twenty draws land on a weekend, workday returns the first day of the range anyway.
            const QDate date = m_rnd.workday(kYear, m, entrada ? 2 : 10, entrada ? 9 : 25);
            ++requi;
            // DATAE and DTPAG take the same date. ENTR and SAID are opposite flags, with S on the
            // side that matches the movement's direction.
            m_w.insert("REQUI", {{"REQUI", requi},
                                 {"DATAE", date},
                                 {"DTPAG", date},
                                 {"ENTR", entrada ? QStringLiteral("S") : QStringLiteral("N")},
                                 {"SAID", entrada ? QStringLiteral("N") : QStringLiteral("S")},
                                 {"EMPRESA", 1}});
            for (const Product& p : products) {
                // Each product gets one quantity draw, taken in array order: 80 to 200 units for
                // an entry, 40 to 90 for an exit.
                const double qty = entrada ? m_rnd.between(80, 200) : m_rnd.between(40, 90);
                // The quantity goes in QUAN1 for an entry and QUAN2 for an exit, with the other
                // field set to zero. Only entries carry a value: for example, 100 KG of the first
                // product at 2.35 gives cents(235.0) in VATO1.
                m_w.insert("ICADREQ", {{"REQUI", requi},
                                       {"CADPRO", QString::fromLatin1(p.code)},
                                       {"QUAN1", entrada ? qty : 0.0},
                                       {"QUAN2", entrada ? 0.0 : qty},
                                       {"VATO1", entrada ? cents(qty * p.price) : 0.0},
                                       {"CODCCUSTO", p.centre}});
            }
        }
    }
}

// Searches the units linearly by code. An unknown code yields the first unit, so m_units must not
// be empty when this is called.
const DemoData::Unit& DemoData::unit(const QString& codlo) const {
    for (const Unit& u : m_units)
        if (u.codlo == codlo)
            return u;
    return m_units.first();
}

// First looks for a non-cash account of the company with the same group and code, inserted in
// January, whose balco does not start with 3114. Failing that, it takes any account of the company
// with balco 311201. Failing both, it returns the second account overall, so m_accounts needs at
// least two entries.
const DemoData::Account& DemoData::accountFor(int empresa, const QString& grupo,
                                              const QString& codigo) const {
    for (const Account& a : m_accounts)
        if (a.empresa == empresa && !a.cash() && a.grupo == grupo && a.codigo == codigo &&
            a.inserted.month() == 1 && !a.balco.startsWith(QLatin1String("3114")))
            return a;
    for (const Account& a : m_accounts)
        if (a.empresa == empresa && a.balco == QLatin1String("311201"))
            return a;
    return m_accounts[1];
}

// Returns the company's first cash account in list order, or the first account in the list when
// the company has none.
const DemoData::Account& DemoData::cashAccount(int empresa) const {
    for (const Account& a : m_accounts)
        if (a.empresa == empresa && a.cash())
            return a;
    return m_accounts.first();
}

// Code and company must match together. When no sheet matches the pair, the first sheet is
// returned without any signal.
const DemoData::RevenueSheet& DemoData::revenueSheet(const QString& codre, int empresa) const {
    for (const RevenueSheet& r : m_revenue)
        if (r.codre == codre && r.empresa == empresa)
            return r;
    return m_revenue.first();
}

// Only allocations flagged extra qualify. The fallback is the last allocation, whatever its flag.
const DemoData::Allocation& DemoData::extraSheet(int empresa, const QString& balco) const {
    for (const Allocation& a : m_allocations)
        if (a.extra && a.empresa == empresa && a.balco == balco)
            return a;
    return m_allocations.last();
}

// Chooses a supplier code from the allocation's element and function. Every path makes exactly one
// m_rnd draw, so the number of draws per call does not depend on the branch taken.
int DemoData::supplierFor(const Allocation& a) {
    const QString e = a.elemento();
    // Companies 0..17, people 18..27 in m_suppliers.
    auto company = [&](std::initializer_list<int> which) {
        // Draws a uniform index into the candidate list: {6, 14} draws 0 or 1 and returns the
        // codif of supplier 6 or 14.
        const int pick = m_rnd.between(0, int(which.size()) - 1);
        return m_suppliers[*(which.begin() + pick)].codif;
    };
    // Elements 36, 14 and 48 pick one of the ten people, at indices 18 to 27.
    if (e == QLatin1String("36") || e == QLatin1String("14") || e == QLatin1String("48"))
        return m_suppliers[18 + m_rnd.between(0, 9)].codif;
    if (e == QLatin1String("51"))
        return company({5, 10, 16});
    if (e == QLatin1String("52"))
        return company({6, 14});
    // Element 39 splits by function 10, function 12 or any other function, and each case has its
    // own set of companies.
    if (e == QLatin1String("39")) {
        if (a.funcao == QLatin1String("10"))
            return company({8, 11});
        if (a.funcao == QLatin1String("12"))
            return company({7, 9, 17});
        return company({6, 9, 11, 12, 13, 17});
    }
    // Any remaining element is split the same way by function, using smaller company lists.
    if (a.funcao == QLatin1String("10"))
        return company({4, 0});
    if (a.funcao == QLatin1String("12"))
        return company({1, 15, 2});
    return company({0, 2, 3, 14});
}

// Builds the history text from the supplier's name, a description chosen by the element and the
// unit's name.
QString DemoData::history(const Allocation& a, const Supplier& s) {
    const QString e = a.elemento();
    // An unknown unit code falls back to the first unit's name through unit().
    const QString who = unit(a.codlo).nome;
    QString what;
    // Only elements 30 and 39 draw from m_rnd, each picking one of four descriptions. The other
    // elements use fixed text, so the number of draws here depends on the element.
    if (e == QLatin1String("30"))
        what = m_rnd.pick(QStringList{QStringLiteral("AQUISICAO DE MATERIAL DE EXPEDIENTE"),
                                      QStringLiteral("AQUISICAO DE GENEROS ALIMENTICIOS"),
                                      QStringLiteral("AQUISICAO DE COMBUSTIVEL E LUBRIFICANTES"),
                                      QStringLiteral("AQUISICAO DE MATERIAL DE LIMPEZA E HIGIENE")});
    else if (e == QLatin1String("39"))
        what = m_rnd.pick(QStringList{QStringLiteral("PRESTACAO DE SERVICOS DE MANUTENCAO DE VEICULOS"),
                                      QStringLiteral("PRESTACAO DE SERVICOS GRAFICOS"),
                                      QStringLiteral("PRESTACAO DE SERVICOS DE CONSULTORIA E ASSESSORIA"),
                                      QStringLiteral("LOCACAO DE VEICULOS PARA TRANSPORTE")});
    else if (e == QLatin1String("36"))
        what = QStringLiteral("PRESTACAO DE SERVICOS DE PESSOA FISICA");
    else if (e == QLatin1String("14"))
        what = QStringLiteral("PAGAMENTO DE DIARIAS PARA VIAGEM A TERESINA A SERVICO DO MUNICIPIO");
    else if (e == QLatin1String("48"))
        what = QStringLiteral("CONCESSAO DE AUXILIO FINANCEIRO A FAMILIA CARENTE");
    else if (e == QLatin1String("51"))
        what = QStringLiteral("EXECUCAO DE OBRA CONFORME CONTRATO E MEDICAO");
    else
        what = QStringLiteral("AQUISICAO DE EQUIPAMENTOS E MATERIAL PERMANENTE");
    // %1 takes the supplier's name, %2 the description and %3 the unit's name, filled in that
    // order by the multi-argument arg.
    return QStringLiteral(
               "VALOR QUE SE EMPENHA EM FAVOR DE %1, REFERENTE A %2 PARA ATENDER AS NECESSIDADES DA %3.")
        .arg(s.nome, what, who);
}
