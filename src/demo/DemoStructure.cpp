// The demo's registers and budget structure: what exists before the first
// movement of the year.
#include "demo/DemoData.h"
#include "demo/DocumentNumbers.h"

namespace {

// City name written to CADCLI.CID.
const QString kCity = QStringLiteral("SERRA AZUL DO PIAUI");
// Insertion date for everything present when the year opens.
const QDate kJan1(DemoData::kYear, 1, 1);
// Insertion date for the unit, programme and action created mid-year. The March chart account and
// bank account use 15 March instead.
const QDate kMarch14(DemoData::kYear, 3, 14);

// One account of the chart. balco is the six-digit code, dc ("D" or "C") chooses the FUNCIONAMENTO
// wording in chartAccount, and march selects the 15 March insertion date.
struct ChartRow {
    const char* balco;
    const char* titco;
    const char* dc;
    bool march; // created in March
};

// Codes ending in "00" are treated as headers by chartAccount and get only a CONPLA row. All
// others also get a function text and one CONPLA_VELD row per entity. For example, "311100" is a
// header and "311101" is a leaf.
const ChartRow kChart[] = {
    {"100000", "SISTEMA ORCAMENTARIO", "D", false},
    {"110000", "RECEITA ORCAMENTARIA", "D", false},
    {"111000", "PREVISAO DA RECEITA", "D", false},
    {"111100", "PREVISAO INICIAL DA RECEITA", "D", false},
    {"111101", "PREVISAO INICIAL DA RECEITA ORCAMENTARIA", "D", false},
    {"112000", "EXECUCAO DA RECEITA", "D", false},
    {"112100", "RECEITA REALIZADA", "D", false},
    {"112101", "RECEITA ORCAMENTARIA REALIZADA", "D", false},
    {"120000", "DESPESA ORCAMENTARIA", "D", false},
    {"121000", "FIXACAO DA DESPESA", "D", false},
    {"121100", "DOTACAO ORCAMENTARIA", "D", false},
    {"121101", "DOTACAO INICIAL", "D", false},
    {"121102", "CREDITOS ADICIONAIS", "D", false},
    {"122000", "EXECUCAO DA DESPESA", "C", false},
    {"122100", "CREDITO EMPENHADO", "C", false},
    {"122101", "CREDITO EMPENHADO A LIQUIDAR", "C", false},
    {"122102", "CREDITO EMPENHADO LIQUIDADO", "C", false},
    {"200000", "SISTEMA ORCAMENTARIO - CONTROLE", "C", false},
    {"210000", "CONTROLE DA RECEITA", "C", false},
    {"211000", "RECEITA A REALIZAR", "C", false},
    {"211100", "RECEITA A REALIZAR", "C", false},
    {"211101", "RECEITA ORCAMENTARIA A REALIZAR", "C", false},
    {"212000", "CONTROLE DA DESPESA", "C", false},
    {"212100", "CREDITO DISPONIVEL", "C", false},
    {"212101", "CREDITO ORCAMENTARIO DISPONIVEL", "C", false},
    {"300000", "SISTEMA FINANCEIRO", "D", false},
    {"310000", "ATIVO FINANCEIRO", "D", false},
    {"311000", "DISPONIVEL", "D", false},
    {"311100", "CAIXA", "D", false},
    {"311101", "CAIXA", "D", false},
    {"311200", "BANCOS CONTA MOVIMENTO", "D", false},
    {"311201", "BANCOS CONTA MOVIMENTO - RECURSOS LIVRES", "D", false},
    {"311300", "BANCOS CONTAS VINCULADAS", "D", false},
    {"311301", "BANCOS CONTAS VINCULADAS", "D", false},
    {"311302", "BANCOS CONTAS VINCULADAS - CONVENIOS", "D", true},
    {"311400", "APLICACOES FINANCEIRAS", "D", false},
    {"311401", "APLICACOES FINANCEIRAS DE LIQUIDEZ IMEDIATA", "D", false},
    {"320000", "PASSIVO FINANCEIRO", "C", false},
    {"321000", "RESTOS A PAGAR", "C", false},
    {"321100", "RESTOS A PAGAR", "C", false},
    {"321101", "RESTOS A PAGAR PROCESSADOS", "C", false},
    {"321102", "RESTOS A PAGAR NAO PROCESSADOS", "C", false},
    {"322000", "CREDORES DA DESPESA", "C", false},
    {"322100", "FORNECEDORES", "C", false},
    {"322101", "FORNECEDORES E CREDORES A PAGAR", "C", false},
    {"323000", "DEPOSITOS", "C", false},
    {"323100", "CONSIGNACOES", "C", false},
    {"323101", "CONSIGNACOES - INSS", "C", false},
    {"323102", "CONSIGNACOES - EMPRESTIMOS BANCARIOS", "C", true},
    {"323700", "TRANSFERENCIAS FINANCEIRAS", "C", false},
    {"323701", "TRANSFERENCIAS FINANCEIRAS RECEBIDAS", "C", false},
    {"323702", "TRANSFERENCIAS CONCEDIDAS - CAMARA MUNICIPAL", "C", false},
    {"323703", "TRANSFERENCIAS CONCEDIDAS - FUNDO DE SAUDE", "C", false},
    {"323704", "TRANSFERENCIAS CONCEDIDAS - FUNDO DE ASSISTENCIA", "C", false},
    {"350000", "SALDO PATRIMONIAL", "C", false},
    {"351100", "ATIVO REAL LIQUIDO", "C", false},
    {"351101", "ATIVO REAL LIQUIDO", "C", false},
    {"360000", "PASSIVO REAL A DESCOBERTO", "D", false},
    {"361100", "PASSIVO REAL A DESCOBERTO", "D", false},
    {"361101", "PASSIVO REAL A DESCOBERTO", "D", false},
    {"390000", "RESULTADO PATRIMONIAL", "C", false},
    {"391100", "RESULTADO DO EXERCICIO", "C", false},
    {"391101", "RESULTADO PATRIMONIAL DO EXERCICIO", "C", false},
    {"400000", "SISTEMA DE RESULTADO", "D", false},
    {"410000", "RECEITAS", "C", false},
    {"411100", "RECEITAS CORRENTES", "C", false},
    {"411101", "RECEITA ORCAMENTARIA CORRENTE", "C", false},
    {"420000", "DESPESAS", "D", false},
    {"421100", "DESPESAS CORRENTES", "D", false},
    {"421101", "DESPESA ORCAMENTARIA CORRENTE", "D", false},
    {"422100", "DESPESAS DE CAPITAL", "D", false},
    {"422101", "DESPESA ORCAMENTARIA DE CAPITAL", "D", false},
    {"450000", "RESULTADO ECONOMICO", "C", false},
    {"451100", "SUPERAVIT ECONOMICO", "C", false},
    {"451101", "SUPERAVIT ECONOMICO DO EXERCICIO", "C", false},
    {"461100", "DEFICIT ECONOMICO", "D", false},
    {"461101", "DEFICIT ECONOMICO DO EXERCICIO", "D", false},
    {"490000", "APURACAO DO RESULTADO", "C", false},
    {"491100", "RESULTADO A APURAR", "C", false},
    {"491101", "RESULTADO ECONOMICO A APURAR", "C", false},
};

// A revenue code and its name. The table below is written to RECTAB by revenue() and searched by
// budgetRevenueCodes.
struct RevenueName {
    const char* code;
    const char* name;
};

// Names of every level of the revenue codes in use, and of the extra-budget
// receipt codes.
const RevenueName kRevenueNames[] = {
    {"1000.00.00.00", "RECEITAS CORRENTES"},
    {"1100.00.00.00", "RECEITA TRIBUTARIA"},
    {"1110.00.00.00", "IMPOSTOS"},
    {"1112.00.00.00", "IMPOSTOS SOBRE O PATRIMONIO E A RENDA"},
    {"1112.02.00.00", "IMPOSTO SOBRE A PROPRIEDADE PREDIAL E TERRITORIAL URBANA"},
    {"1112.04.00.00", "IMPOSTO SOBRE A RENDA E PROVENTOS DE QUALQUER NATUREZA"},
    {"1112.04.31.00", "IMPOSTO DE RENDA RETIDO NA FONTE - RENDIMENTOS DO TRABALHO"},
    {"1113.00.00.00", "IMPOSTOS SOBRE A PRODUCAO E A CIRCULACAO"},
    {"1113.05.00.00", "IMPOSTO SOBRE SERVICOS DE QUALQUER NATUREZA"},
    {"1120.00.00.00", "TAXAS"},
    {"1121.00.00.00", "TAXAS PELO EXERCICIO DO PODER DE POLICIA"},
    {"1121.25.00.00", "TAXA DE LICENCA PARA FUNCIONAMENTO"},
    {"1300.00.00.00", "RECEITA PATRIMONIAL"},
    {"1320.00.00.00", "RECEITAS DE VALORES MOBILIARIOS"},
    {"1325.00.00.00", "REMUNERACAO DE DEPOSITOS BANCARIOS"},
    {"1325.01.00.00", "REMUNERACAO DE DEPOSITOS DE RECURSOS VINCULADOS"},
    {"1700.00.00.00", "TRANSFERENCIAS CORRENTES"},
    {"1720.00.00.00", "TRANSFERENCIAS INTERGOVERNAMENTAIS"},
    {"1721.00.00.00", "TRANSFERENCIAS DA UNIAO"},
    {"1721.01.00.00", "PARTICIPACAO NA RECEITA DA UNIAO"},
    {"1721.01.02.00", "COTA-PARTE DO FUNDO DE PARTICIPACAO DOS MUNICIPIOS"},
    {"1721.01.05.00", "COTA-PARTE DO IMPOSTO SOBRE A PROPRIEDADE TERRITORIAL RURAL"},
    {"1721.33.00.00", "TRANSFERENCIAS DE RECURSOS DO SISTEMA UNICO DE SAUDE - SUS"},
    {"1721.34.00.00", "TRANSFERENCIAS DO FUNDO NACIONAL DE ASSISTENCIA SOCIAL"},
    {"1721.35.00.00", "TRANSFERENCIAS DE RECURSOS DO FNDE"},
    {"1722.00.00.00", "TRANSFERENCIAS DOS ESTADOS"},
    {"1722.01.00.00", "PARTICIPACAO NA RECEITA DOS ESTADOS"},
    {"1722.01.01.00", "COTA-PARTE DO ICMS"},
    {"1722.01.02.00", "COTA-PARTE DO IPVA"},
    {"1724.00.00.00", "TRANSFERENCIAS MULTIGOVERNAMENTAIS"},
    {"1724.01.00.00", "TRANSFERENCIAS DE RECURSOS DO FUNDEB"},
    {"1900.00.00.00", "OUTRAS RECEITAS CORRENTES"},
    {"1990.00.00.00", "RECEITAS DIVERSAS"},
    {"1990.99.00.00", "OUTRAS RECEITAS"},
    {"2000.00.00.00", "RECEITAS DE CAPITAL"},
    {"2400.00.00.00", "TRANSFERENCIAS DE CAPITAL"},
    {"2470.00.00.00", "TRANSFERENCIAS DE CONVENIOS"},
    {"2471.00.00.00", "TRANSFERENCIAS DE CONVENIOS DA UNIAO"},
    {"2471.99.00.00", "OUTRAS TRANSFERENCIAS DE CONVENIOS DA UNIAO"},
    {"9000.00.00.00", "DEDUCOES DA RECEITA"},
    {"9700.00.00.00", "DEDUCOES DA RECEITA PARA FORMACAO DO FUNDEB"},
    {"9720.00.00.00", "DEDUCOES DE TRANSFERENCIAS INTERGOVERNAMENTAIS"},
    {"9721.00.00.00", "DEDUCOES DE TRANSFERENCIAS DA UNIAO"},
    {"9721.01.00.00", "DEDUCAO DA PARTICIPACAO NA RECEITA DA UNIAO"},
    {"9721.01.02.00", "DEDUCAO DE RECEITA PARA FORMACAO DO FUNDEB - FPM"},
    {"9722.00.00.00", "DEDUCOES DE TRANSFERENCIAS DOS ESTADOS"},
    {"9722.01.00.00", "DEDUCAO DA PARTICIPACAO NA RECEITA DOS ESTADOS"},
    {"9722.01.01.00", "DEDUCAO DE RECEITA PARA FORMACAO DO FUNDEB - ICMS"},
    {"8001.01.00.00", "CONSIGNACOES - INSS"},
    {"8002.01.00.00", "TRANSFERENCIA FINANCEIRA RECEBIDA - DUODECIMO"},
    {"8002.02.00.00", "TRANSFERENCIA FINANCEIRA RECEBIDA - FUNDO DE SAUDE"},
    {"8002.03.00.00", "TRANSFERENCIA FINANCEIRA RECEBIDA - FUNDO DE ASSISTENCIA"},
};

// Keeps only the digit characters. For example, "1112.02.00.00" becomes "1112020000".
QString digits(const QString& text) {
    QString d;
    for (QChar c : text)
        if (c.isDigit())
            d += c;
    return d;
}

} // namespace

// SAGRES code of entity 1, which entitiesAndUnits stores as its CODAUDESP.
int DemoData::cityHallCode() {
    return 207001;
}

// The generator is seeded with a fixed value, so repeated runs produce the same data. The size is
// clamped to at least 1, so a size of 0 or -3 becomes 1.
DemoData::DemoData(QSqlDatabase db, int size) : m_w(db), m_rnd(2011), m_size(qMax(1, size)) {
}

// Lists the SAGRES code and name of each non-extra revenue sheet, in ficha order. It is empty
// until revenue() has filled m_revenue.
CodeList DemoData::budgetRevenueCodes() const {
    CodeList codes;
    for (const RevenueSheet& r : m_revenue) {
        if (r.extra)
            continue;
        QString name;
        // A linear scan over kRevenueNames in which the last match wins. A code missing from the
        // table leaves the name empty.
        for (const RevenueName& n : kRevenueNames)
            if (r.codre == QLatin1String(n.code))
                name = QString::fromLatin1(n.name);
        codes.append({r.codTce, name});
    }
    return codes;
}

// Writes the single CADCLI row. MEXER holds the year as text, and CGC is the same number as entity
// 1's CGC.
void DemoData::client() {
    m_w.insert("CADCLI", {{"MEXER", QString::number(kYear)},
                          {"CLNT1", QStringLiteral("MUNICIPIO DE SERRA AZUL DO PIAUI")},
                          {"ENDERE", QStringLiteral("PRACA DA MATRIZ, 100 - CENTRO")},
                          {"CGC", demoCnpj(6553561)},
                          {"CID", kCity},
                          {"EST", QStringLiteral("PI")},
                          {"CEP", QStringLiteral("64780-000")},
                          {"FONE", QStringLiteral("(89) 3422-1100")},
                          {"AUTORIZN", QStringLiteral("JOSE RIBAMAR DE SOUSA")},
                          {"AUTORIZC", QStringLiteral("PREFEITO MUNICIPAL")},
                          {"CONN", QStringLiteral("MARIA DAS GRACAS LIMA")},
                          {"CON", QStringLiteral("CONTADORA - CRC-PI 4512/O-0")},
                          {"TESN", QStringLiteral("ANTONIO CARLOS PEREIRA")},
                          {"TES", QStringLiteral("TESOUREIRO")},
                          // The mayor signs the additional credits beside the accountant and treasurer.
                          {"PREN", QStringLiteral("JOSE RIBAMAR DE SOUSA")},
                          {"PRE", QStringLiteral("PREFEITO MUNICIPAL")},
                          {"BLOQBANCO", QStringLiteral("N")}});
}

void DemoData::entitiesAndUnits() {
    // m_entities must be filled before chartOfAccounts runs, because chartAccount writes one
    // CONPLA_VELD row per entity. An empty list at that point would produce no CONPLA_VELD rows.
    m_entities = {
        {1, QStringLiteral("PREFEITURA MUNICIPAL DE SERRA AZUL DO PIAUI"), cityHallCode(), demoCnpj(6553561)},
        {2, QStringLiteral("CAMARA MUNICIPAL DE SERRA AZUL DO PIAUI"), 107001, demoCnpj(41522012)},
        {3, QStringLiteral("FUNDO MUNICIPAL DE SAUDE DE SERRA AZUL DO PIAUI"), 207002, demoCnpj(11840331)},
        {4, QStringLiteral("FUNDO MUNICIPAL DE ASSISTENCIA SOCIAL DE SERRA AZUL"), 207003,
         demoCnpj(14235770)},
    };
    // CODAUDESP stores each entity's SAGRES code. Entity 1 takes it from cityHallCode().
    for (const Entity& e : m_entities)
        m_w.insert("TABEMPRESA",
                   {{"EMPRESA", e.empresa}, {"NOME", e.nome}, {"CGC", e.cnpj}, {"CODAUDESP", e.sagres}});

    // The power codes match the first two characters of each unit's codlo: "01" for the council,
    // "02" for the executive.
    m_w.insert("TABPODER", {{"PODER", QStringLiteral("01")}, {"NOME", QStringLiteral("PODER LEGISLATIVO")}});
    m_w.insert("TABPODER", {{"PODER", QStringLiteral("02")}, {"NOME", QStringLiteral("PODER EXECUTIVO")}});

    // A codlo has seven characters: two for the power, three for the organ and two for the unit.
    // The legislative branch has one unit, each fund has its own, and the environment unit dates
    // from 14 March.
    m_units = {
        {QStringLiteral("0100101"), QStringLiteral("CAMARA MUNICIPAL"), 2, kJan1},
        {QStringLiteral("0200201"), QStringLiteral("GABINETE DO PREFEITO"), 1, kJan1},
        {QStringLiteral("0200301"), QStringLiteral("SECRETARIA MUNICIPAL DE ADMINISTRACAO"), 1, kJan1},
        {QStringLiteral("0200401"), QStringLiteral("SECRETARIA MUNICIPAL DE FINANCAS"), 1, kJan1},
        {QStringLiteral("0200501"), QStringLiteral("SECRETARIA MUNICIPAL DE EDUCACAO"), 1, kJan1},
        {QStringLiteral("0200511"),
         QStringLiteral("FUNDO DE MANUTENCAO E DESENVOLVIMENTO DA EDUCACAO BASICA - FUNDEB"), 1, kJan1},
        {QStringLiteral("0200701"), QStringLiteral("FUNDO MUNICIPAL DE SAUDE"), 3, kJan1},
        {QStringLiteral("0200801"), QStringLiteral("FUNDO MUNICIPAL DE ASSISTENCIA SOCIAL"), 4, kJan1},
        {QStringLiteral("0200901"), QStringLiteral("SECRETARIA MUNICIPAL DE OBRAS E URBANISMO"), 1, kJan1},
        {QStringLiteral("0201001"), QStringLiteral("SECRETARIA MUNICIPAL DE AGRICULTURA"), 1, kJan1},
        {QStringLiteral("0201101"), QStringLiteral("SECRETARIA MUNICIPAL DE MEIO AMBIENTE"), 1, kMarch14},
    };
    // Organ prefixes (power + organ) already written, so that each TABORGAO row is inserted once.
    QStringList organs;
    for (const Unit& u : m_units) {
        // The organ row takes the name of the first unit seen with that prefix. For example,
        // "02005" gets "SECRETARIA MUNICIPAL DE EDUCACAO", and the FUNDEB unit "0200511" then adds
        // only its TABUNIDADE row.
        if (!organs.contains(u.codlo.left(5))) {
            organs << u.codlo.left(5);
            m_w.insert("TABORGAO",
                       {{"PODER", u.codlo.left(2)}, {"ORGAO", u.codlo.mid(2, 3)}, {"NOME", u.nome.left(60)}});
        }
        // The codlo is split again for each unit. For example, "0200801" gives power "02", organ
        // "008" and unit "01". Names are cut to 60 characters, so the 65-character FUNDEB name
        // loses its last five characters.
        m_w.insert("TABUNIDADE", {{"PODER", u.codlo.left(2)},
                                  {"ORGAO", u.codlo.mid(2, 3)},
                                  {"UNIDADE", u.codlo.mid(5, 2)},
                                  {"CODLO", u.codlo},
                                  {"NOME", u.nome.left(60)},
                                  {"CODAUDESP", u.sagres()},
                                  {"DT_INSERIR", u.inserted}});
    }
}

// Writes programmes and their actions. Each programme goes to TABPROGRAMA with its date and to
// PPATABPROGRAMAS with its objectives.
void DemoData::programmes() {
    struct Prog {
        const char* code;
        const char* name;
        const char* goals;
        bool march;
    };
    // The march flag dates a programme 14 March instead of 1 January. The objectives of "0004"
    // contain CR-LF breaks, which are stored as they are.
    const Prog progs[] = {
        {"0001", "PROCESSO LEGISLATIVO",
         "Garantir o funcionamento do Poder Legislativo municipal, a fiscalizacao "
         "dos atos do Executivo e a participacao popular nas sessoes.",
         false},
        {"0002", "GESTAO ADMINISTRATIVA",
         "Manter os servicos administrativos da Prefeitura, a gestao de pessoas, "
         "patrimonio, compras e tecnologia da informacao.",
         false},
        {"0003", "GESTAO FINANCEIRA E TRIBUTARIA",
         "Modernizar a administracao tributaria, aumentar a arrecadacao "
         "propria e manter o equilibrio das contas publicas.",
         false},
        {"0004", "ENSINO FUNDAMENTAL",
         "Assegurar o acesso e a permanencia dos alunos no ensino fundamental,\r\nvalorizar os profissionais "
         "do "
         "magisterio com recursos do FUNDEB,\r\nmelhorar a infraestrutura das escolas da zona urbana e da "
         "zona rural, "
         "garantir o transporte escolar e a merenda escolar de qualidade\r\ne elevar o indice de "
         "desenvolvimento da "
         "educacao basica do municipio ate o final do plano plurianual.",
         false},
        {"0005", "EDUCACAO INFANTIL", "Ampliar o atendimento em creches e pre-escolas do municipio.", false},
        {"0006", "ATENCAO BASICA A SAUDE",
         "Garantir o atendimento basico de saude a populacao por meio das equipes "
         "de saude da familia e dos postos de saude.",
         false},
        {"0007", "PROTECAO SOCIAL BASICA",
         "Atender as familias em situacao de vulnerabilidade social por meio do CRAS.", false},
        {"0008", "INFRAESTRUTURA URBANA", "Pavimentar vias, manter a iluminacao publica e a limpeza urbana.",
         false},
        {"0009", "DESENVOLVIMENTO RURAL SUSTENTAVEL",
         "Apoiar o pequeno produtor rural com assistencia tecnica e "
         "distribuicao de sementes.",
         false},
        {"0010", "PRESERVACAO AMBIENTAL", "Recuperar areas degradadas e promover a educacao ambiental.",
         true},
    };
    for (const Prog& p : progs) {
        const QDate when = p.march ? kMarch14 : kJan1;
        m_w.insert("TABPROGRAMA", {{"PROGRAMA", QString::fromLatin1(p.code)},
                                   {"NOME", QString::fromLatin1(p.name)},
                                   {"DT_INSERIR", when}});
        // Objectives go only into PPATABPROGRAMAS, upper-cased there. toUpper leaves the CR-LF
        // breaks untouched.
        m_w.insert("PPATABPROGRAMAS", {{"PROGRAMA", QString::fromLatin1(p.code)},
                                       {"NOME", QString::fromLatin1(p.name)},
                                       {"OBJETIVOS", QString::fromLatin1(p.goals).toUpper()}});
    }
    struct Action {
        const char* code;
        const char* name;
        const char* tipo;
        bool march;
    };
    // Action codes are a separate set in TABPROJATIV from programme codes, so "0001" appears in
    // both lists without conflict. TIPO is "1" for the 1xxx codes, "2" for the 2xxx codes, "3" for
    // "0001" and "4" for "9999".
    const Action actions[] = {
        {"1001", "PAVIMENTACAO DE VIAS URBANAS", "1", false},
        {"1002", "CONSTRUCAO E AMPLIACAO DE UNIDADES ESCOLARES", "1", false},
        {"2001", "MANUTENCAO DAS ATIVIDADES DO PODER LEGISLATIVO", "2", false},
        {"2002", "MANUTENCAO DO GABINETE DO PREFEITO", "2", false},
        {"2003", "MANUTENCAO DA SECRETARIA DE ADMINISTRACAO", "2", false},
        {"2004", "MANUTENCAO DA SECRETARIA DE FINANCAS", "2", false},
        {"2005", "MANUTENCAO DO ENSINO FUNDAMENTAL", "2", false},
        {"2006", "REMUNERACAO DOS PROFISSIONAIS DO MAGISTERIO - FUNDEB 60%", "2", false},
        {"2007", "MANUTENCAO DA EDUCACAO INFANTIL", "2", false},
        {"2008", "MANUTENCAO DAS ACOES BASICAS DE SAUDE", "2", false},
        {"2009", "MANUTENCAO DO PROGRAMA SAUDE DA FAMILIA", "2", false},
        {"2010", "MANUTENCAO DO FUNDO MUNICIPAL DE ASSISTENCIA SOCIAL", "2", false},
        {"2011", "MANUTENCAO DA SECRETARIA DE OBRAS E URBANISMO", "2", false},
        {"2012", "APOIO AO PEQUENO PRODUTOR RURAL", "2", false},
        {"2013", "MANUTENCAO DA SECRETARIA DE MEIO AMBIENTE", "2", true},
        {"0001", "AMORTIZACAO E ENCARGOS DA DIVIDA CONTRATUAL", "3", false},
        {"9999", "RESERVA DE CONTINGENCIA", "4", false},
    };
    for (const Action& a : actions)
        m_w.insert("TABPROJATIV", {{"PROJATIV", QString::fromLatin1(a.code)},
                                   {"NOME", QString::fromLatin1(a.name)},
                                   {"TIPO", QString::fromLatin1(a.tipo)},
                                   {"DT_INSERIR", a.march ? kMarch14 : kJan1}});
}

// Writes the funding groups first and then the link codes that sit under them.
void DemoData::fundingLinks() {
    const QList<QPair<QString, QString>> groups = {
        {"001", "RECURSOS ORDINARIOS"}, {"002", "EDUCACAO"},  {"003", "SAUDE"},
        {"004", "ASSISTENCIA SOCIAL"},  {"005", "CONVENIOS"}, {"006", "FNDE"},
    };
    for (const auto& g : groups)
        m_w.insert("VINGRUPO", {{"VINGRUPO", g.first}, {"VINGRUPONOME", g.second}});
    // Each link is group, code, name and SAGRES code. An empty SAGRES code marks a link that has
    // no SAGRES relation.
    m_links = {
        {"001", "001", "RECURSOS PROPRIOS NAO VINCULADOS", "13"},
        {"002", "001", "FUNDEB 60% - MAGISTERIO", "05"},
        {"002", "002", "FUNDEB 40% - OUTRAS DESPESAS", "06"},
        {"002", "003", "MDE - 25% DOS IMPOSTOS", "17"},
        {"003", "001", "SUS - BLOCO DA ATENCAO BASICA", "09"},
        {"003", "002", "SAUDE - 15% DOS IMPOSTOS", "18"},
        {"004", "001", "FNAS - PROTECAO SOCIAL BASICA", "16"},
        {"005", "001", "CONVENIOS COM A UNIAO", "10"},
        // A state agreement the municipality has not related to SAGRES yet.
        {"005", "002", "CONVENIOS COM O ESTADO", QString()},
        {"006", "001", "FNDE - PNAE E PNATE", "15"},
    };
    // An empty tce is written as a null string variant, so the column holds NULL rather than "".
    // The state agreement 005.002 is the only link stored this way.
    for (const Link& l : m_links)
        m_w.insert("VINCODIGO",
                   {{"VINGRUPO", l.grupo},
                    {"VINCODIGO", l.codigo},
                    {"VINCODIGONOME", l.nome},
                    {"VINCODIGO_TCE", l.tce.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : l.tce}});
}

// Runs through kChart in order. Rows marked march get 15 March as their date, all others 1
// January.
void DemoData::chartOfAccounts() {
    for (const ChartRow& r : kChart)
        chartAccount(QString::fromLatin1(r.balco), QString::fromLatin1(r.titco), QString::fromLatin1(r.dc),
                     r.march ? QDate(kYear, 3, 15) : kJan1);
}

// Records one chart account in m_chart and CONPLA, and, for accounts that are not headers, also in
// CONPLA_FUNCAO and CONPLA_VELD.
void DemoData::chartAccount(const QString& balco, const QString& titco, const QString& dc,
                            const QDate& inserted) {
    // The code-to-title map is filled for headers too, before the early return below.
    m_chart.insert(balco, titco);
    m_w.insert("CONPLA", {{"BALCO", balco}, {"TITCO", titco}, {"D_C", dc}});
    // Header accounts stop after CONPLA, with no function text and no per-entity rows.
    if (balco.endsWith(QLatin1String("00")))
        return;
    // The function text lower-cases the title. For example, "CAIXA" gives "Registra os valores de
    // caixa.". Debit accounts get the debit wording and all others the credit wording.
    m_w.insert("CONPLA_FUNCAO",
               {{"BALCO", balco},
                {"FUNCAO", QStringLiteral("Registra os valores de ") + titco.toLower() + QStringLiteral(".")},
                {"FUNCIONAMENTO", dc == QLatin1String("D")
                                      ? QStringLiteral("Debita-se pelo registro e credita-se pela baixa.")
                                      : QStringLiteral("Credita-se pelo registro e debita-se pela baixa.")}});
    // One row per entity. With the four entities of entitiesAndUnits, each leaf account produces
    // four CONPLA_VELD rows carrying its insertion date.
    for (const Entity& e : m_entities)
        m_w.insert("CONPLA_VELD", {{"EMPRESA", e.empresa},
                                   {"BALCO", balco},
                                   {"TITCO", titco},
                                   {"D_C", dc},
                                   {"DT_INSERIR", inserted}});
}

// Bank "000" (TESOURARIA) is the code used by the cash accounts. The banks are inserted before the
// accounts that refer to them.
void DemoData::bankAccounts() {
    m_w.insert("BANCOS", {{"BANCO", QStringLiteral("000")}, {"NOME", QStringLiteral("TESOURARIA")}});
    m_w.insert("BANCOS",
               {{"BANCO", QStringLiteral("001")}, {"NOME", QStringLiteral("BANCO DO BRASIL S.A.")}});
    m_w.insert("BANCOS",
               {{"BANCO", QStringLiteral("104")}, {"NOME", QStringLiteral("CAIXA ECONOMICA FEDERAL")}});
    // m_accounts must be filled before revenue(), which looks up each sheet's account to choose
    // its funding link. Every entity has at least one account here.
    m_accounts = {
        {"CAIXA1", "000", "", "CAIXA GERAL", "311101", 1, "", 8540.35, "001", "001", kJan1},
        {"580012", "001", "0735", "FPM - MOVIMENTO", "311201", 1, "1", 385432.17, "001", "001", kJan1},
        {"580020", "001", "0735", "FUNDEB 60%", "311301", 1, "5", 45210.50, "002", "001", kJan1},
        {"580039", "001", "0735", "FUNDEB 40%", "311301", 1, "5", 32876.30, "002", "002", kJan1},
        {"580047", "001", "0735", "MDE - EDUCACAO", "311301", 1, "5", 40311.00, "002", "003", kJan1},
        {"600601", "104", "0611", "REC PROPRIAS", "311201", 1, "1", 63400.00, "001", "001", kJan1},
        {"580055", "001", "0735", "FPM - APLICACAO", "311401", 1, "2", 150000.00, "001", "001", kJan1},
        {"580063", "001", "0735", "PNAE - FNDE", "311301", 1, "5", 18000.00, "006", "001", kJan1},
        {"580071", "001", "0735", "CONVENIO OBRAS", "311301", 1, "5", 120000.00, "005", "001", kJan1},
        {"580080", "001", "0735", "CONVENIO ESTADO", "311301", 1, "5", 30000.00, "005", "002", kJan1},
        // Opened in March; its SAGRES type was not filled in.
        {"600628", "104", "0611", "CONV MEIO AMB", "311302", 1, "", 0.0, "005", "001", QDate(kYear, 3, 15)},
        {"CAIXA2", "000", "", "CAIXA DA CAMARA", "311101", 2, "", 1200.00, "001", "001", kJan1},
        {"590015", "001", "0735", "CAMARA DUODECIMO", "311201", 2, "1", 41500.00, "001", "001", kJan1},
        {"610011", "001", "0735", "FMS - PAB FIXO", "311301", 3, "5", 60000.00, "003", "001", kJan1},
        {"610020", "001", "0735", "FMS REC PROPRIOS", "311201", 3, "1", 45000.00, "003", "002", kJan1},
        {"620017", "001", "0735", "FMAS - FNAS", "311301", 4, "5", 28000.00, "004", "001", kJan1},
        {"620025", "001", "0735", "FMAS - PROPRIOS", "311201", 4, "1", 15000.00, "001", "001", kJan1},
    };
    // Each account goes through insertAccount, which works out CONTAC and TIPO.
    for (const Account& a : m_accounts)
        insertAccount(a);
}

void DemoData::insertAccount(const Account& a) {
    // For accounts that cash() reports, CONTAC is a null string and TIPO is "CX". Other accounts
    // get agency and account number joined by a hyphen, and TIPO "CC".
    m_w.insert("DESCON", {{"CONTA", a.conta},
                          {"BANCO", a.banco},
                          {"AGENCIA", a.agencia},
                          {"RECUR", a.recur},
                          {"BALCO", a.balco},
                          {"EMPRESA", a.empresa},
                          {"CONTAC", a.cash() ? QString() : a.agencia + QLatin1Char('-') + a.conta},
                          {"CLASSPI", a.classpi},
                          {"TIPO", a.cash() ? QStringLiteral("CX") : QStringLiteral("CC")},
                          {"SALDOINICIAL", a.saldo},
                          {"VINGRUPO", a.grupo},
                          {"VINCODIGO", a.codigo},
                          {"DT_INSERIR", a.inserted}});
}

// Writes every revenue name to RECTAB, then builds m_revenue from the budget and extra-budget
// lists and writes one RECDIS row per sheet.
void DemoData::revenue() {
    for (const RevenueName& n : kRevenueNames)
        m_w.insert("RECTAB",
                   {{"CODRE", QString::fromLatin1(n.code)}, {"NOMRE", QString::fromLatin1(n.name)}});
    struct Sheet {
        const char* codre;
        int empresa;
        double totor;
        const char* conta;
    };
    // The two deduction codes have negative estimates and no account, so their RECDIS rows fall
    // back to link 001.001.
    const Sheet budget[] = {
        {"1112.02.00.00", 1, 85000, "600601"},   {"1112.04.31.00", 1, 120000, "600601"},
        {"1113.05.00.00", 1, 210000, "600601"},  {"1121.25.00.00", 1, 30000, "600601"},
        {"1325.01.00.00", 1, 24000, "580055"},   {"1721.01.02.00", 1, 9600000, "580012"},
        {"1721.01.05.00", 1, 12000, "580012"},   {"1721.35.00.00", 1, 180000, "580063"},
        {"1722.01.01.00", 1, 2400000, "580012"}, {"1722.01.02.00", 1, 90000, "580012"},
        {"1724.01.00.00", 1, 4500000, "580020"}, {"1990.99.00.00", 1, 15000, "600601"},
        {"2471.99.00.00", 1, 800000, "580071"},  {"9721.01.02.00", 1, -1920000, ""},
        {"9722.01.01.00", 1, -480000, ""},       {"1721.33.00.00", 3, 1800000, "610011"},
        {"1721.34.00.00", 4, 360000, "620017"},
    };
    // Fichas are numbered in one run across both lists. The 17 budget sheets take 1 to 17 and the
    // 7 extra sheets take 18 to 24, well below the 9101 to 9104 used by DemoRelations.
    int ficha = 0;
    for (const Sheet& s : budget) {
        const QString codre = QString::fromLatin1(s.codre);
        // Budget sheets use account 111101 and take their SAGRES code from the first eight digits
        // of the revenue code. For example, "1112.02.00.00" gives "11120200".
        m_revenue.append({++ficha, codre, s.empresa, false, QStringLiteral("111101"), s.totor,
                          QString::fromLatin1(s.conta), digits(codre).left(8)});
    }
    struct Extra {
        const char* codre;
        int empresa;
        const char* balco;
        const char* tce;
        const char* conta;
    };
    // Code 8001.01.00.00 appears once for each entity, so the revenue code alone does not identify
    // a sheet. Extra sheets carry an explicit SAGRES code and an estimate of 0.
    const Extra extra[] = {
        {"8001.01.00.00", 1, "323101", "10000069", "580012"},
        {"8001.01.00.00", 2, "323101", "10000068", "590015"},
        {"8001.01.00.00", 3, "323101", "10000065", "610020"},
        {"8001.01.00.00", 4, "323101", "10000069", "620025"},
        {"8002.01.00.00", 2, "323701", "10000075", "590015"},
        {"8002.02.00.00", 3, "323701", "10000058", "610020"},
        {"8002.03.00.00", 4, "323701", "10000059", "620025"},
    };
    for (const Extra& s : extra)
        m_revenue.append({++ficha, QString::fromLatin1(s.codre), s.empresa, true,
                          QString::fromLatin1(s.balco), 0.0, QString::fromLatin1(s.conta),
                          QString::fromLatin1(s.tce)});
    // A linear scan of m_accounts by account number, in which the last match wins. An empty conta
    // finds nothing.
    for (const RevenueSheet& r : m_revenue) {
        const Account* acc = nullptr;
        for (const Account& a : m_accounts)
            if (a.conta == r.conta)
                acc = &a;
        // The funding link comes from the matched account, and defaults to 001.001 when no account
        // matches. Every sheet written here has EXP_TCE "S", unlike the unmarked sheets added in
        // DemoRelations.
        m_w.insert("RECDIS", {{"FICHA", r.ficha},
                              {"CODRE", r.codre},
                              {"BALCO", r.balco},
                              {"EMPRESA", r.empresa},
                              {"EXTRA", r.extra ? QStringLiteral("S") : QStringLiteral("N")},
                              {"TOTOR", r.totor},
                              {"VINGRUPO", acc ? acc->grupo : QStringLiteral("001")},
                              {"VINCODIGO", acc ? acc->codigo : QStringLiteral("001")},
                              {"COD_TCE", r.codTce},
                              {"EXP_TCE", QStringLiteral("S")}});
    }
}
