// The demo's budget: allocations, suppliers, plans, laws and decrees.
#include "demo/DemoData.h"
#include "demo/DocumentNumbers.h"

namespace {

// January 1 of the demo year. Every row of kBudget and every extra-budget sheet created in
// allocations() takes it as its insertion date.
const QDate kJan1(DemoData::kYear, 1, 1);

// One row of the static budget table. In allocations(), add() splits its strings into the separate
// fields of an Allocation.
struct Alloc {
    const char* codlo;
    const char* projativ;
    // The three parts are cut at fixed offsets: left(2), mid(3,3) and mid(7,4). So "04.122.0002"
    // becomes funcao "04", subfuncao "122" and programa "0002". Any other layout would shift the
    // pieces.
    const char* fsp; // FF.SSS.PPPP
    const char* nature;
    // The initial amount of the sheet. allocations() also adds it to the DESORC total of its unit
    // and action pair.
    double dotac;
    // Split into grupo left(3) and codigo right(3), written as VINGRUPO and VINCODIGO. For
    // example, "002.003" gives grupo "002" and codigo "003".
    const char* link; // GGG.CCC
};

const Alloc kBudget[] = {
    {"0100101", "2001", "01.031.0001", "3.1.90.11", 480000, "001.001"},
    {"0100101", "2001", "01.031.0001", "3.1.90.13", 105000, "001.001"},
    {"0100101", "2001", "01.031.0001", "3.3.90.14", 30000, "001.001"},
    {"0100101", "2001", "01.031.0001", "3.3.90.30", 60000, "001.001"},
    {"0100101", "2001", "01.031.0001", "3.3.90.39", 90000, "001.001"},
    {"0100101", "2001", "01.031.0001", "3.3.90.36", 20000, "001.001"},
    {"0100101", "2001", "01.031.0001", "4.4.90.52", 25000, "001.001"},
    {"0200201", "2002", "04.122.0002", "3.1.90.11", 360000, "001.001"},
    {"0200201", "2002", "04.122.0002", "3.1.90.13", 80000, "001.001"},
    {"0200201", "2002", "04.122.0002", "3.3.90.14", 40000, "001.001"},
    {"0200201", "2002", "04.122.0002", "3.3.90.30", 70000, "001.001"},
    {"0200201", "2002", "04.122.0002", "3.3.90.39", 120000, "001.001"},
    {"0200301", "2003", "04.122.0002", "3.1.90.11", 720000, "001.001"},
    {"0200301", "2003", "04.122.0002", "3.1.90.13", 160000, "001.001"},
    {"0200301", "2003", "04.122.0002", "3.1.91.13", 90000, "001.001"},
    {"0200301", "2003", "04.122.0002", "3.3.90.30", 140000, "001.001"},
    {"0200301", "2003", "04.122.0002", "3.3.90.36", 50000, "001.001"},
    {"0200301", "2003", "04.122.0002", "3.3.90.39", 260000, "001.001"},
    {"0200301", "2003", "04.122.0002", "4.4.90.52", 60000, "001.001"},
    {"0200401", "2004", "04.123.0003", "3.1.90.11", 300000, "001.001"},
    {"0200401", "2004", "04.123.0003", "3.3.90.30", 40000, "001.001"},
    {"0200401", "2004", "04.123.0003", "3.3.90.39", 110000, "001.001"},
    {"0200501", "2005", "12.361.0004", "3.1.90.11", 800000, "002.003"},
    {"0200501", "2005", "12.361.0004", "3.3.90.30", 220000, "002.003"},
    {"0200501", "2005", "12.361.0004", "3.3.90.39", 300000, "002.003"},
    {"0200501", "2005", "12.306.0004", "3.3.90.30", 180000, "006.001"},
    {"0200501", "1002", "12.361.0004", "4.4.90.51", 450000, "005.001"},
    {"0200501", "2007", "12.365.0005", "3.3.90.30", 90000, "002.003"},
    {"0200501", "2007", "12.365.0005", "3.3.90.36", 40000, "005.002"},
    {"0200511", "2006", "12.361.0004", "3.1.90.11", 2500000, "002.001"},
    {"0200511", "2006", "12.361.0004", "3.1.90.13", 520000, "002.001"},
    {"0200511", "2005", "12.361.0004", "3.3.90.39", 600000, "002.002"},
    {"0200511", "2005", "12.361.0004", "3.3.90.30", 300000, "002.002"},
    {"0200701", "2008", "10.301.0006", "3.1.90.11", 900000, "003.001"},
    {"0200701", "2008", "10.301.0006", "3.3.90.30", 350000, "003.001"},
    {"0200701", "2008", "10.301.0006", "3.3.90.39", 280000, "003.002"},
    {"0200701", "2008", "10.301.0006", "3.3.90.36", 60000, "003.002"},
    {"0200701", "2009", "10.301.0006", "3.1.90.11", 600000, "003.001"},
    {"0200701", "2009", "10.301.0006", "3.3.90.30", 120000, "003.002"},
    {"0200801", "2010", "08.244.0007", "3.1.90.11", 240000, "004.001"},
    {"0200801", "2010", "08.244.0007", "3.3.90.30", 80000, "004.001"},
    {"0200801", "2010", "08.244.0007", "3.3.90.48", 120000, "001.001"},
    {"0200801", "2010", "08.244.0007", "3.3.90.39", 60000, "001.001"},
    {"0200901", "2011", "15.451.0008", "3.1.90.11", 260000, "001.001"},
    {"0200901", "2011", "15.451.0008", "3.3.90.30", 180000, "001.001"},
    {"0200901", "2011", "15.452.0008", "3.3.90.39", 240000, "001.001"},
    {"0200901", "1001", "15.451.0008", "4.4.90.51", 900000, "001.001"},
    {"0200901", "1001", "15.451.0008", "4.4.90.51", 300000, "005.001"},
    {"0201001", "2012", "20.606.0009", "3.1.90.11", 150000, "001.001"},
    {"0201001", "2012", "20.606.0009", "3.3.90.30", 90000, "001.001"},
    {"0201001", "2012", "20.606.0009", "3.3.90.39", 70000, "001.001"},
};

// A supplier seed used by suppliers(). Companies and people share the struct but are read from
// separate tables.
struct Named {
    const char* name;
    // A null city leaves the Supplier's cidade and uf empty and writes null CEPCI and UF columns
    // in DESFOR.
    const char* city; // nullptr: not registered (the municipality's own is used)
    bool person;
};

// Suppliers; the first groups are companies, then people.
const Named kCompanies[] = {
    {"COMERCIAL SANTOS E FILHOS LTDA", "SERRA AZUL DO PIAUI", false},
    {"DISTRIBUIDORA PIAUI DE ALIMENTOS LTDA", "TERESINA", false},
    {"PAPELARIA E LIVRARIA CENTRAL LTDA - ME", "PICOS", false},
    {"AUTO POSTO SERRA AZUL LTDA", "SERRA AZUL DO PIAUI", false},
    {"MEDICAMENTOS DO NORDESTE LTDA", "TERESINA", false},
    {"CONSTRUTORA TERRA FIRME LTDA", "TERESINA", false},
    {"INFORMATICA TECH PIAUI LTDA", "TERESINA", false},
    {"TRANSPORTES ESCOLARES BOM JESUS LTDA", "SERRA AZUL DO PIAUI", false},
    {"CLINICA SAO LUCAS LTDA", "PICOS", false},
    {"GRAFICA ESPERANCA LTDA - ME", nullptr, false},
    {"MADEIREIRA E MATERIAL DE CONSTRUCAO IMPERATRIZ LTDA", "FLORIANO", false},
    {"LIMPEZA URBANA NORDESTE LTDA", "TERESINA", false},
    {"CONSULTORIA CONTABIL ALFA S/S", "TERESINA", false},
    {"ASSESSORIA JURIDICA MOURA E LIMA S/S", "TERESINA", false},
    {"ELETRO PECAS PICOS LTDA", "PICOS", false},
    {"PANIFICADORA PAO NOSSO LTDA - ME", "SERRA AZUL DO PIAUI", false},
    {"J R CONSTRUCOES E SERVICOS LTDA", "FLORIANO", false},
    {"LOCADORA DE VEICULOS SERTAO LTDA", nullptr, false},
};
// Read after kCompanies. The shared base counter keeps running, so these ten people take bases 19
// to 28 and supplier codes 19 to 28.
const Named kPeople[] = {
    {"FRANCISCO DAS CHAGAS SILVA", "SERRA AZUL DO PIAUI", true},
    {"MARIA JOSE DE SOUSA", "SERRA AZUL DO PIAUI", true},
    {"ANTONIO FERREIRA LIMA", "SERRA AZUL DO PIAUI", true},
    {"RAIMUNDA NONATA OLIVEIRA", "SERRA AZUL DO PIAUI", true},
    {"JOSE RIBAMAR COSTA", "PICOS", true},
    {"LUCIANA ARAUJO PEREIRA", nullptr, true},
    {"PEDRO HENRIQUE ALVES", "SERRA AZUL DO PIAUI", true},
    {"FRANCISCA DAS DORES CARVALHO", "SERRA AZUL DO PIAUI", true},
    {"MANOEL MESSIAS RODRIGUES", "SERRA AZUL DO PIAUI", true},
    {"ANA CLAUDIA BARROS", "TERESINA", true},
};

} // namespace

// A budget allocation's row; `orgao` is the body, which the unit's code holds
// except for a body of its own such as the reserve of contingency.
void DemoData::insertBudgetAllocation(const Allocation& a, const QString& orgao, bool special) {
    // Rebuilt from the split parts so that CFPRO can append the action. For example, "04", "122",
    // "0002" and "2002" give "04.122.0002.2002".
    const QString fsp = a.funcao + QLatin1Char('.') + a.subfuncao + QLatin1Char('.') + a.programa;
    // PODER is codlo's first two characters and UNIDADE characters 5 and 6, so "0200301" gives
    // "02" and "01". ORGAO comes from the caller instead of codlo. `special` switches both CREDITO
    // (ES rather than OR) and ESPECIAL (S rather than N).
    m_w.insert("DESDIS", {{"FICHA", a.ficha},
                          {"EMPRESA", a.empresa},
                          {"PODER", a.codlo.left(2)},
                          {"ORGAO", orgao},
                          {"UNIDADE", a.codlo.mid(5, 2)},
                          {"CODLO", a.codlo},
                          {"FUNCAO", a.funcao},
                          {"SUBFUNCAO", a.subfuncao},
                          {"PROGRAMA", a.programa},
                          {"PROJATIV", a.projativ},
                          {"CFPRO", fsp + QLatin1Char('.') + a.projativ},
                          {"CATEGORIA", a.categoria()},
                          {"GRUPO", a.grupoDespesa()},
                          {"MODALIDADE", a.modalidade()},
                          {"ELEMENTO", a.elemento()},
                          {"CATEC", a.nature + QStringLiteral(".00")},
                          {"DOTAC", a.dotac},
                          {"CREDITO", special ? QStringLiteral("ES") : QStringLiteral("OR")},
                          {"ESPECIAL", special ? QStringLiteral("S") : QStringLiteral("N")},
                          {"EXTRA", QStringLiteral("N")},
                          {"BALCO", a.balco},
                          {"VINGRUPO", a.grupo},
                          {"VINCODIGO", a.codigo},
                          {"EXP_TCE", QStringLiteral("S")},
                          {"DT_INSERIR", a.inserted}});
}

// Everything appended to m_allocations here keeps ficha order. The table rows come first, then the
// March sheets, then the extra-budget sheets.
void DemoData::allocations() {
    // Shared by both lambdas, so numbering runs on without gaps. Table rows take 1 to 51, the
    // March sheets 52 to 54, and the extra-budget sheets 55 to 66.
    int ficha = 0;
    auto add = [&](const QString& codlo, const QString& projativ, const QString& fsp, const QString& nature,
                   double dotac, const QString& link, const QDate& inserted, bool special) {
        // The sheet's entity (empresa) comes from the unit registered under codlo, not from the
        // table row.
        const Unit& u = unit(codlo);
        // Every budget sheet here is ordinary rather than extra, uses balco "192110" and has no
        // TCE code. Extra-budget sheets set those three fields themselves.
        Allocation a{++ficha,
                     u.empresa,
                     codlo,
                     fsp.left(2),
                     fsp.mid(3, 3),
                     fsp.mid(7, 4),
                     projativ,
                     nature,
                     dotac,
                     link.left(3),
                     link.right(3),
                     false,
                     QStringLiteral("192110"),
                     QString(),
                     inserted};
        // Appended before the row is written, so m_allocations and DESDIS hold the same fichas in
        // the same order.
        m_allocations.append(a);
        // The body is codlo's characters 2 to 4, so "0200501" gives "005".
        insertBudgetAllocation(a, codlo.mid(2, 3), special);
    };
    // All 51 table rows are ordinary credits dated January 1.
    for (const Alloc& b : kBudget)
        add(QString::fromLatin1(b.codlo), QString::fromLatin1(b.projativ), QString::fromLatin1(b.fsp),
            QString::fromLatin1(b.nature), b.dotac, QString::fromLatin1(b.link), kJan1, false);
    // March: a sheet split off for seeds bought from farmers, and the special
    // credits opened for the new environment department.
    add(QStringLiteral("0201001"), QStringLiteral("2012"), QStringLiteral("20.606.0009"),
        QStringLiteral("3.3.90.36"), 15000, QStringLiteral("001.001"), QDate(kYear, 3, 15), false);
    // The two special sheets of unit "0201101" start at zero. This keeps them out of the `budget`
    // list in plansAndDecrees. They still produce a DESORC row worth 0, and their money arrives
    // later through decree IE 3.
    add(QStringLiteral("0201101"), QStringLiteral("2013"), QStringLiteral("18.541.0010"),
        QStringLiteral("3.3.90.30"), 0, QStringLiteral("001.001"), QDate(kYear, 3, 14), true);
    add(QStringLiteral("0201101"), QStringLiteral("2013"), QStringLiteral("18.541.0010"),
        QStringLiteral("3.3.90.39"), 0, QStringLiteral("001.001"), QDate(kYear, 3, 14), true);

    // DESORC: the budget of each action per unit.
    QMap<QPair<QString, QString>, double> byAction;
    // Remembers the first sheet of each action, which supplies empresa and programa for its DESORC
    // row. The pointers are taken only after the last budget append and are used before extra()
    // grows m_allocations.
    QMap<QPair<QString, QString>, const Allocation*> first;
    for (const Allocation& a : m_allocations) {
        // For example, key ("0200501","2005") sums 800000 + 220000 + 300000 + 180000 = 1500000.
        // The fourth row has subfuncao 306, yet it joins the same action.
        byAction[{a.codlo, a.projativ}] += a.dotac;
        if (!first.contains({a.codlo, a.projativ}))
            first[{a.codlo, a.projativ}] = &a;
    }
    // QMap iterates in key order, so DESORC rows come out sorted by codlo and then by projativ.
    for (auto it = byAction.cbegin(); it != byAction.cend(); ++it) {
        const Allocation* a = first.value(it.key());
        m_w.insert("DESORC", {{"CODLO", it.key().first},
                              {"PROJATIV", it.key().second},
                              {"EMPRESA", a->empresa},
                              {"PROGRAMA", a->programa},
                              {"VALOR", it.value()}});
    }

    // Extra-budget sheets: consignments, transfers to the other entities, and
    // the commitments carried over from 2010 (ledger accounts 3211...).
    auto extra = [&](int empresa, const QString& codlo, const QString& balco, const QString& tce,
                     const QString& link) {
        // Extra-budget sheets have no functional or economic classification and no amount. They
        // are flagged extra and carry their own ledger account (balco) and TCE code.
        Allocation a{++ficha,       empresa,   codlo,     QString(), QString(),
                     QString(),     QString(), QString(), 0.0,       link.left(3),
                     link.right(3), true,      balco,     tce,       kJan1};
        m_allocations.append(a);
        // Only the columns an extra-budget sheet has are written. The classification columns and
        // CREDITO/ESPECIAL are left out.
        m_w.insert("DESDIS", {{"FICHA", a.ficha},
                              {"EMPRESA", empresa},
                              {"PODER", codlo.left(2)},
                              {"ORGAO", codlo.mid(2, 3)},
                              {"UNIDADE", codlo.mid(5, 2)},
                              {"CODLO", codlo},
                              {"DOTAC", 0.0},
                              {"EXTRA", QStringLiteral("S")},
                              {"BALCO", balco},
                              {"VINGRUPO", a.grupo},
                              {"VINCODIGO", a.codigo},
                              {"COD_TCE", tce},
                              {"EXP_TCE", QStringLiteral("S")},
                              {"DT_INSERIR", kJan1}});
    };
    // The first four calls put one "323101" sheet on each of entities 1 to 4. The next three put
    // three ledger variants on unit "0200401". The last five are ledger "321101" sheets sharing
    // TCE code "20000010".
    extra(1, "0200301", "323101", "20000069", "001.001");
    extra(2, "0100101", "323101", "20000068", "001.001");
    extra(3, "0200701", "323101", "20000065", "003.002");
    extra(4, "0200801", "323101", "20000069", "001.001");
    extra(1, "0200401", "323702", "20000075", "001.001");
    extra(1, "0200401", "323703", "20000058", "001.001");
    extra(1, "0200401", "323704", "20000059", "001.001");
    extra(1, "0200301", "321101", "20000010", "001.001");
    extra(1, "0200511", "321101", "20000010", "002.001");
    extra(2, "0100101", "321101", "20000010", "001.001");
    extra(3, "0200701", "321101", "20000010", "003.001");
    extra(4, "0200801", "321101", "20000010", "004.001");
}

// Supplier codes (codif) are handed out in call order. Companies take 1 to 18 and people 19 to 28.
// INSS is 29, payroll 30 and the pension institute 31. One code follows for each further entity,
// then the undocumented creditor, then the duplicate.
void DemoData::suppliers() {
    int codif = 0;
    // Returns the new code so callers can keep particular suppliers in members.
    auto add = [&](const QString& nome, const QString& insmf, const char* city, bool person) {
        // A registered city always gets state "PI". A null city leaves both city and state empty.
        Supplier s{++codif,
                   nome,
                   insmf,
                   city ? QString::fromLatin1(city) : QString(),
                   city ? QStringLiteral("PI") : QString(),
                   person};
        m_suppliers.append(s);
        // INSMF is written as a typed null when the document is empty. The street number is codif
        // times 7, so codif 3 gets "RUA DO COMERCIO, 21". People get "RUA DA PAZ" instead.
        m_w.insert(
            "DESFOR",
            {{"CODIF", s.codif},
             {"NOME", nome},
             {"INSMF", insmf.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : insmf},
             {"ENDER", QStringLiteral("RUA %1, %2").arg(person ? "DA PAZ" : "DO COMERCIO").arg(codif * 7)},
             {"CEPCI", city ? QVariant(s.cidade) : QVariant(QMetaType(QMetaType::QString))},
             {"UF", city ? QVariant(s.uf) : QVariant(QMetaType(QMetaType::QString))},
             {"CEP", QStringLiteral("64780-000")}});
        return s.codif;
    };
    // Pre-incremented and never reset between the two loops. Company k gets demoCnpj(10234000 +
    // 7919*k). The first person gets demoCpf(20345000 + 104729*19) = demoCpf(22334851).
    int base = 0;
    for (const Named& n : kCompanies)
        add(QString::fromLatin1(n.name), demoCnpj(10234000 + 7919 * ++base), n.city, false);
    for (const Named& n : kPeople)
        add(QString::fromLatin1(n.name), demoCpf(20345000LL + 104729LL * ++base), n.city, true);
    // Its code (29) is kept for later use as the creditor of social security withholdings.
    m_inssSupplier = add(QStringLiteral("INSTITUTO NACIONAL DO SEGURO SOCIAL - INSS"), demoCnpj(29979036),
                         "TERESINA", false);
    // Reuses the first entity's CNPJ. This is why the loop over entities below starts at index 1.
    m_payrollSupplier = add(QStringLiteral("FOLHA DE PAGAMENTO - SERVIDORES MUNICIPAIS"), m_entities[0].cnpj,
                            "SERRA AZUL DO PIAUI", false);
    add(QStringLiteral("INSTITUTO DE PREVIDENCIA DOS SERVIDORES DE SERRA AZUL"), demoCnpj(7421300),
        "SERRA AZUL DO PIAUI", false);
    // Each other entity becomes a supplier under its own name and CNPJ, registered in the
    // municipality.
    for (int i = 1; i < m_entities.size(); ++i)
        add(m_entities[i].nome, m_entities[i].cnpj, "SERRA AZUL DO PIAUI", false);
    // Faults the accountants meet: a creditor registered without CPF/CNPJ and
    // a supplier registered twice.
    m_noDocumentSupplier = add(QStringLiteral("MERCEARIA SAO JOSE"), QString(), "SERRA AZUL DO PIAUI", false);
    // m_suppliers[2] is codif 3, the same company as kCompanies[2] because companies are appended
    // first. The new row repeats its name, document and city under a fresh code.
    add(QString::fromLatin1(kCompanies[2].name), m_suppliers[2].insmf, kCompanies[2].city, false);

    // Two public works of the demo year, numbered by SEQUENCIAL.
    m_w.insert("CADOBRA", {{"SEQUENCIAL", 1},
                           {"NUMERO", QStringLiteral("001")},
                           {"ANO", QString::number(kYear)},
                           {"DESCRICAO",
                            QStringLiteral("PAVIMENTACAO EM PARALELEPIPEDO DA RUA SAO JOSE E ADJACENCIAS")}});
    m_w.insert("CADOBRA",
               {{"SEQUENCIAL", 2},
                {"NUMERO", QStringLiteral("002")},
                {"ANO", QString::number(kYear)},
                {"DESCRICAO", QStringLiteral("AMPLIACAO DA ESCOLA MUNICIPAL PROFESSORA ANA NERY")}});
    // Points at work 1, the paving.
    m_obra = 1;
}

// Reads m_allocations, so the budget sheets must already be built. Writes the plan and guidelines
// laws, the budget law's parameters, and 24 supplementation decrees with their DESALD rows and
// ledger entries.
void DemoData::plansAndDecrees() {
    m_w.insert("PPA_CADASTRO", {{"MODULO", QStringLiteral("PPA")},
                                {"TIPO_LANC", QStringLiteral("NV")},
                                {"LEI", QStringLiteral("398")},
                                {"DTAPROV", QDate(2009, 12, 18)},
                                {"DESCRICAO", QStringLiteral("PLANO PLURIANUAL 2010-2013")}});
    m_w.insert("PPA_CADASTRO", {{"MODULO", QStringLiteral("LDO")},
                                {"TIPO_LANC", QStringLiteral("NV")},
                                {"LEI", QStringLiteral("441")},
                                {"DTAPROV", QDate(2010, 6, 28)},
                                {"DESCRICAO", QStringLiteral("LEI DE DIRETRIZES ORCAMENTARIAS 2011")}});
    // The budget law number and date here match the LEI and DTLEI that the decrees cite.
    m_w.insert("PARAMORC", {{"LEI", QStringLiteral("452")}, {"DTLEI", QDate(2010, 12, 20)}, {"PERCE", 30.0}});

    // Two decrees a month: supplementation by annulment of other sheets of the
    // same entity and by excess revenue; in March also the special credits of
    // the new department (by the surplus of 2010). March's first decree names
    // no law of its own (the budget law stands in).
    QList<const Allocation*> budget;
    // Keeps the 52 positive ordinary sheets and skips extra-budget and zero-amount ones. Since the
    // table is inserted in order, indexes 0 to 15 are fichas 1 to 16.
    for (const Allocation& a : m_allocations)
        if (!a.extra && a.dotac > 0)
            budget << &a;
    // Decrees are numbered 1 to 24 in date order: month m gets 2m-1 and 2m.
    int decreto = 0;
    for (int m = 1; m <= 12; ++m) {
        for (int k = 0; k < 2; ++k) {
            // The first decree of a month draws its date from the 3rd to the 14th and the second
            // from the 15th to the 28th, so they cannot cross.
            const QDate date = m_rnd.workday(kYear, m, k == 0 ? 3 : 15, k == 0 ? 14 : 28);
            ++decreto;
            // Only decree 5 (March, first) is written with a null LEI.
            const bool ownLaw = !(m == 3 && k == 0);
            m_w.insert("CADDECRETO", {{"DECRETO", decreto},
                                      {"LEI", ownLaw ? QVariant(QStringLiteral("452"))
                                                     : QVariant(QMetaType(QMetaType::QString))},
                                      {"DTLEI", QDate(2010, 12, 20)},
                                      {"DTLAN", date},
                                      {"HISTO", QStringLiteral("ABRE CREDITO ADICIONAL SUPLEMENTAR")}});
            // The first decree of each month supplements by annulment. It makes up to two pairs of
            // increase and decrease.
            if (k == 0) {
                for (int pair = 0; pair < 2; ++pair) {
                    const Allocation* to = m_rnd.pick(budget);
                    const Allocation* from = m_rnd.pick(budget);
                    // Re-draws the source up to 50 times until it is a different sheet of the same
                    // entity. If that fails, the pair is skipped, so a decree may carry zero, one
                    // or two pairs.
                    for (int tries = 0; (from == to || from->empresa != to->empresa) && tries < 50; ++tries)
                        from = m_rnd.pick(budget);
                    if (from == to || from->empresa != to->empresa)
                        continue;
                    // One amount serves both rows, so each pair nets to zero across the two
                    // sheets.
                    const double value = cents(m_rnd.amount(2000, 25000));
                    m_w.insert("DESALD", {{"FICHA", to->ficha},
                                          {"DECRETO", decreto},
                                          {"IE", 1},
                                          {"VALOR", value},
                                          {"DTLAN", date}});
                    m_w.insert("DESALD", {{"FICHA", from->ficha},
                                          {"DECRETO", decreto},
                                          {"IE", 1},
                                          {"VALOR", -value},
                                          {"DTLAN", date}});
                    // A single entry per pair, for the supplemented amount; the matching decrease
                    // gets no entry of its own.
                    entry(4, date, to->empresa, QStringLiteral("121102"), QStringLiteral("212101"), value,
                          QStringLiteral("SUPLEMENTACAO POR ANULACAO - DECRETO %1").arg(decreto));
                }
            } else {
                // Excess revenue goes to sheets numbered like the revenue sheet
                // that produced it (the first sheets of the budget).
                const Allocation* to = budget[m_rnd.between(0, 15)];
                // Drawn independently of the annulment amounts and posted with IE 2 to one of
                // fichas 1 to 16.
                const double value = cents(m_rnd.amount(5000, 40000));
                m_w.insert("DESALD", {{"FICHA", to->ficha},
                                      {"DECRETO", decreto},
                                      {"IE", 2},
                                      {"VALOR", value},
                                      {"DTLAN", date}});
                entry(4, date, to->empresa, QStringLiteral("121102"), QStringLiteral("212101"), value,
                      QStringLiteral("SUPLEMENTACAO POR EXCESSO DE ARRECADACAO - DECRETO %1").arg(decreto));
                // March's second decree (number 6) also opens the special credits, under IE 3.
                if (m == 3) {
                    for (const Allocation& a : m_allocations)
                        if (a.codlo == QLatin1String("0201101")) {
                            // Picks the amount from the sheet's element: "30" gets 50000 and any
                            // other gets 30000, so the two sheets of unit "0201101" receive
                            // different amounts.
                            const double special = a.elemento() == QLatin1String("30") ? 50000.0 : 30000.0;
                            m_w.insert("DESALD", {{"FICHA", a.ficha},
                                                  {"DECRETO", decreto},
                                                  {"IE", 3},
                                                  {"VALOR", special},
                                                  {"DTLAN", date}});
                            // Each special credit gets its own ledger entry, posted with the same
                            // accounts as the supplementations.
                            entry(4, date, a.empresa, QStringLiteral("121102"), QStringLiteral("212101"),
                                  special, QStringLiteral("CREDITO ESPECIAL - DECRETO %1").arg(decreto));
                        }
                }
            }
        }
    }
}
