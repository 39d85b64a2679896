// Annex III: the simulated closing entries and the lines, on small journals;
// once through the database and the spreadsheet.
#include "annexes/TrialBalance.h"

#include "DatabaseTestCase.h"

#include <gtest/gtest.h>

namespace {

// Start of the year. Entries on this date default to IE 1 and form the opening figures, and
// entries on other dates default to IE 5.
const QDate kJan1(2011, 1, 1);

// "BALCO D|C amount" on a date; IE 1 for 1 January, else 5.
JournalEntry entry(const QString& spec, const QDate& date, int empresa = 1, int ie = 0) {
    const QStringList p = spec.split(' ');
    JournalEntry e;
    e.balco = p[0];
    e.date = date;
    e.ie = ie ? ie : (date == kJan1 ? 1 : 5);
    const qint64 cents = qRound64(p[2].toDouble() * 100);
    (p[1] == "D" ? e.debit : e.credit) = cents;
    e.empresa = empresa;
    e.hasEmpresa = empresa != 0;
    e.vingrupo = "001";
    e.hasVingrupo = true;
    return e;
}

// Flattens the simulated entries to "balco side amount ie histo dd/MM". The side is D when debit
// is non-zero, and the amount is debit plus credit, which equals one side's value only when the
// other side is zero.
QStringList simulated(const TrialBalance& b) {
    QStringList out;
    for (const auto& s : b.simulatedEntries())
        out << QStringLiteral("%1 %2 %3 %4 %5 %6")
                   .arg(s.balco, s.debit ? "D" : "C")
                   .arg((s.debit + s.credit) / 100.0, 0, 'f', 2)
                   .arg(s.ie)
                   .arg(s.histo)
                   .arg(s.date.toString("dd/MM"));
    return out;
}

// March 2011 with the given invert flag and the last two fields empty. The closing and Lines cases
// all run on this month.
TrialBalance::Setup march(bool invert = true) {
    return {QDate(2011, 3, 1), QDate(2011, 3, 31), 2011, invert, {}, {}};
}

struct ClosingCase {
    const char* name;
    QStringList journal; // "BALCO D|C amount" of 1 January (IE 1), or "... @MM" of that month
    QStringList expected;
};

class ClosingEntries : public ::testing::TestWithParam<ClosingCase> {};

// An entry with no '@' falls on 1 January with IE 1, while "@MM" puts it on the 10th of month MM
// with IE 5, so "491101 C 200 @2" is a February deficit that still counts up to March's end. In
// the expected lists the opening offset has IE 1 on 01/01, the period's closing has IE 35 on 31/03
// and the financial offset has IE 36. For example, a 1500 deficit against a 1000 surplus before
// splits into 391101 debits of 1000 and 500.
TEST_P(ClosingEntries, FollowTheResultsOfTheYear) {
    TrialBalance b(march());
    for (const QString& line : GetParam().journal) {
        const qsizetype at = line.indexOf('@');
        const QDate date = at < 0 ? kJan1 : QDate(2011, line.mid(at + 1).toInt(), 10);
        b.add(entry(line.left(at < 0 ? line.size() : at).trimmed(), date));
    }
    EXPECT_EQ(simulated(b), GetParam().expected);
}

// S351: debits less credits of 351101 on 1 January; S361: credits less debits of
// 361101; S491: debits less credits of 491101 up to the month's end.
INSTANTIATE_TEST_SUITE_P(
    Steps, ClosingEntries,
    ::testing::Values(
        ClosingCase{"OffsetBySurplusWhenNoDeficit",
                    {"351101 D 1000"},
                    {"361101 D 1000.00 1 466 01/01", "391101 C 1000.00 1 466 01/01",
                     "351101 C 1000.00 1 466 01/01", "391101 D 1000.00 1 466 01/01"}},
        ClosingCase{"OffsetByTheSmallerDeficit",
                    {"351101 D 1000", "361101 C 400"},
                    {"351101 C 400.00 1 466 01/01", "391101 D 400.00 1 466 01/01",
                     "361101 D 400.00 1 466 01/01", "391101 C 400.00 1 466 01/01"}},
        // Equal results: the offset uses S351 and S361 keeps its value (it takes the Y branch below).
        ClosingCase{"EqualResults",
                    {"351101 D 500", "361101 C 500", "491101 D 200 @3"},
                    {"361101 D 500.00 1 466 01/01", "391101 C 500.00 1 466 01/01",
                     "351101 C 500.00 1 466 01/01", "391101 D 500.00 1 466 01/01",
                     "391101 C 200.00 35 484 31/03", "361101 D 200.00 35 494 31/03",
                     "491101 C 200.00 35 492 31/03", "451101 D 200.00 35 491 31/03"}},
        ClosingCase{"DeficitOfThePeriodWithDeficitBefore",
                    {"361101 C 500", "491101 C 200 @2"},
                    {"391101 D 200.00 35 466 31/03", "361101 C 200.00 35 468 31/03",
                     "491101 D 200.00 35 469 31/03", "461101 C 200.00 35 470 31/03"}},
        ClosingCase{"DeficitBelowTheSurplusBefore",
                    {"351101 D 1000", "491101 C 300 @3"},
                    {"361101 D 1000.00 1 466 01/01", "391101 C 1000.00 1 466 01/01",
                     "351101 C 1000.00 1 466 01/01", "391101 D 1000.00 1 466 01/01",
                     "391101 D 300.00 35 496 31/03", "351101 C 300.00 35 467 31/03",
                     "491101 D 300.00 35 469 31/03", "461101 C 300.00 35 470 31/03"}},
        ClosingCase{"DeficitAboveTheSurplusBefore",
                    {"351101 D 1000", "491101 C 1500 @3"},
                    {"361101 D 1000.00 1 466 01/01", "391101 C 1000.00 1 466 01/01",
                     "351101 C 1000.00 1 466 01/01", "391101 D 1000.00 1 466 01/01",
                     "391101 D 1000.00 35 465 31/03", "391101 D 500.00 35 466 31/03",
                     "351101 C 1000.00 35 467 31/03", "361101 C 500.00 35 482 31/03",
                     "491101 D 1500.00 35 469 31/03", "461101 C 1500.00 35 470 31/03"}},
        // X equal to S351: neither alternative adds an entry.
        ClosingCase{"DeficitEqualToTheSurplusBefore",
                    {"351101 D 1000", "491101 C 1000 @3"},
                    {"361101 D 1000.00 1 466 01/01", "391101 C 1000.00 1 466 01/01",
                     "351101 C 1000.00 1 466 01/01", "391101 D 1000.00 1 466 01/01",
                     "491101 D 1000.00 35 469 31/03", "461101 C 1000.00 35 470 31/03"}},
        ClosingCase{"SurplusAboveTheDeficitBefore",
                    {"361101 C 500", "491101 D 800 @3"},
                    {"391101 C 500.00 35 493 31/03", "361101 D 500.00 35 495 31/03",
                     "391101 C 300.00 35 484 31/03", "351101 D 300.00 35 482 31/03",
                     "491101 C 800.00 35 492 31/03", "451101 D 800.00 35 491 31/03"}},
        ClosingCase{"SurplusWithSurplusBefore",
                    {"351101 D 1000", "491101 D 200 @3"},
                    {"361101 D 1000.00 1 466 01/01", "391101 C 1000.00 1 466 01/01",
                     "351101 C 1000.00 1 466 01/01", "391101 D 1000.00 1 466 01/01",
                     "391101 C 200.00 35 484 31/03", "351101 D 200.00 35 482 31/03",
                     "491101 C 200.00 35 492 31/03", "451101 D 200.00 35 491 31/03"}},
        ClosingCase{"SurplusWithNoResultBefore",
                    {"491101 D 200 @3"},
                    {"391101 C 200.00 35 484 31/03", "351101 D 200.00 35 482 31/03",
                     "491101 C 200.00 35 492 31/03", "451101 D 200.00 35 491 31/03"}},
        ClosingCase{"DeficitWithNoResultBefore",
                    {"491101 C 200 @3"},
                    {"391101 D 200.00 35 466 31/03", "361101 C 200.00 35 468 31/03",
                     "491101 D 200.00 35 469 31/03", "461101 C 200.00 35 470 31/03"}},
        // Entries after the month and the suite's own closing do not count.
        ClosingCase{"FinancialOffsetByTheCommitted",
                    {"122101 C 300 @2", "112101 D 500 @3", "112101 D 900 @4"},
                    {"112101 C 300.00 36 472 01/01", "122101 D 300.00 36 472 01/01"}},
        ClosingCase{"FinancialOffsetByTheRealised",
                    {"122101 C 500 @2", "112101 D 300 @3"},
                    {"122101 D 300.00 36 472 01/01", "112101 C 300.00 36 472 01/01"}}),
    [](const auto& info) { return std::string(info.param.name); });

// With vgrupo 001 in the setup, the 700 entry linked to 002 and the 900 entry with no link are
// left out. The IE 35 entry on 31 March, shaped like the suite's own closing, is left out too.
// Only the 200 debit of 5 March remains, which gives the same four entries as a plain surplus.
TEST(TrialBalanceTest, LeavesTheSuitesClosingEntriesAndOtherLinksOut) {
    TrialBalance::Setup setup = march();
    setup.vgrupo = "001";
    TrialBalance b(setup);
    b.add(entry("491101 D 200", QDate(2011, 3, 5)));
    b.add(entry("491101 C 200", QDate(2011, 3, 31), 1, 35));
    JournalEntry other = entry("491101 D 700", QDate(2011, 3, 5));
    other.vingrupo = "002";
    b.add(other);
    JournalEntry none = entry("491101 D 900", QDate(2011, 3, 5));
    none.hasVingrupo = false;
    none.vingrupo.clear();
    b.add(none);
    EXPECT_EQ(simulated(b), (QStringList{"391101 C 200.00 35 484 31/03", "351101 D 200.00 35 482 31/03",
                                         "491101 C 200.00 35 492 31/03", "451101 D 200.00 35 491 31/03"}));
}

// QString::arg(double) uses the shortest general format, so 10000 cents print as "100" and 12050
// as "120.5", with no trailing zeros.
QString amounts(const TrialBalanceLine& l) {
    return QStringLiteral("%1 %2 %3 %4 %5 %6")
        .arg(l.devant / 100.0)
        .arg(l.creant / 100.0)
        .arg(l.devmov / 100.0)
        .arg(l.cremov / 100.0)
        .arg(l.devsal / 100.0)
        .arg(l.cresal / 100.0);
}

// Keys are "code/entity", with entity 0 on synthetic lines. A second line with the same key would
// replace the first.
QMap<QString, QString> byCode(const QList<TrialBalanceLine>& lines) {
    QMap<QString, QString> m;
    for (const auto& l : lines)
        m.insert(l.code + "/" + QString::number(l.empresa), amounts(l));
    return m;
}

struct LineCase {
    const char* name;
    bool invert;
    QString nature;
    QStringList journal;  // "D|C amount @MM" on account 111101 of entity 1
    const char* expected; // DEVANT CREANT DEVMOV CREMOV DEVSAL CRESAL
};

class Lines : public ::testing::TestWithParam<LineCase> {};

// Every journal item must carry "@MM". Without it, section() yields an empty month and the date is
// invalid.
TEST_P(Lines, PutBalancesInTheirColumns) {
    const LineCase& c = GetParam();
    TrialBalance b(march(c.invert));
    for (const QString& j : c.journal)
        b.add(entry("111101 " + j.section('@', 0, 0).trimmed(), QDate(2011, j.section('@', 1).toInt(), 10)));
    // The account's nature comes only from this chart, and the per-entity map is left empty.
    b.setChart({{"111101", {"CONTA", c.nature}}}, {});
    const auto lines = byCode(b.lines());
    EXPECT_EQ(lines.value("111101/1"), QString::fromLatin1(c.expected));
}

// DebitNature: 100 in February before, 50 and 30 moved in March, 120 at the end on the debit side.
// CreditNatureShown: credit 100 before and a March debit of 150 leave -50 in the credit column,
// and inverted the same 50 goes to the debit column. The 900 of April is past March's end and
// never counted.
INSTANTIATE_TEST_SUITE_P(
    Natures, Lines,
    ::testing::Values(
        LineCase{"DebitNature", true, "D", {"D 100 @2", "D 50 @3", "C 30 @3"}, "100 0 50 30 120 0"},
        LineCase{"DebitNatureNegativeShown", false, "D", {"C 100 @2"}, "-100 0 0 0 -100 0"},
        LineCase{"DebitNatureNegativeInverted", true, "D", {"C 100 @2"}, "0 100 0 0 0 100"},
        LineCase{"CreditNatureShown", false, "C", {"C 100 @2", "D 150 @3"}, "0 100 150 0 0 -50"},
        LineCase{"CreditNatureInverted", true, "C", {"C 100 @2", "D 150 @3"}, "0 100 150 0 50 0"},
        LineCase{"CreditNatureNegativeBeforeInverted", true, "C", {"D 100 @2", "C 30 @3"}, "100 0 0 30 70 0"},
        // A negative debit goes to the credit side when inverted and stays as stored when shown.
        LineCase{"NegativeAmountInverted", true, "D", {"D -40 @3"}, "0 0 0 40 0 40"},
        LineCase{"NegativeAmountShown", false, "D", {"D -40 @3"}, "0 0 -40 0 -40 0"},
        LineCase{"EntriesAfterTheMonthLeftOut", true, "D", {"D 100 @3", "D 900 @4"}, "0 0 100 0 100 0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TrialBalanceTest, SyntheticLinesAddTheAccountsBelowAndEntityLinesLeaveTheSimulationOut) {
    // The month runs from 2 to 31 January, so the 100 on 1 January is an opening balance and the
    // 20 January entries are movement.
    TrialBalance b({QDate(2011, 1, 2), QDate(2011, 1, 31), 2011, true, {}, {}});
    b.add(entry("111101 D 100", kJan1, 1));
    b.add(entry("111102 D 50", QDate(2011, 1, 20), 2));
    b.add(entry("491101 D 70", QDate(2011, 1, 20), 1));
    b.add(entry("211101 C 10", QDate(2011, 1, 20), 3));
    // The second map, keyed by entity and code, gives entity 3's 211101 its own name in place of
    // the general chart's.
    b.setChart({{"100000", {"SISTEMA", "D"}},
                {"110000", {"GRUPO", "D"}},
                {"111000", {"SUBGRUPO", "D"}},
                {"111101", {"ANALITICA", "D"}},
                {"111102", {"OUTRA", "D"}},
                {"200000", {"SISTEMA 2", "C"}},
                {"210000", {"GRUPO 2", "C"}},
                {"220000", {"GRUPO VAZIO", "C"}},
                {"211101", {"GERAL", "C"}},
                {"391101", {"RESULTADO", "C"}},
                {"491101", {"RESULTADO DO PERIODO", "D"}}},
               {{{3, "211101"}, {"PROPRIA DA ENTIDADE", "C"}}});
    const QList<TrialBalanceLine> lines = b.lines();
    const auto m = byCode(lines);
    // January: the 1st is before the month (DtIni is the 2nd).
    EXPECT_EQ(m.value("111101/1"), "100 0 0 0 100 0");
    EXPECT_EQ(m.value("111102/2"), "0 0 50 0 50 0");
    EXPECT_EQ(m.value("111/0"), "100 0 50 0 150 0");
    EXPECT_EQ(m.value("11/0"), "100 0 50 0 150 0");
    // A level-1 line adds only its own account; it prints even when zero.
    EXPECT_EQ(m.value("1/0"), "0 0 0 0 0 0");
    EXPECT_EQ(m.value("2/0"), "0 0 0 0 0 0");
    EXPECT_EQ(m.value("21/0"), "0 0 0 10 0 10");
    EXPECT_FALSE(m.contains("22/0")) << "a synthetic line with nothing below is dropped";
    // The closing of the period's result (S491 = 70) shows on the entity-less
    // synthetic and simulated lines, not on the entity's own line.
    EXPECT_EQ(m.value("491101/1"), "0 0 70 0 70 0");
    // A missing key yields QString(), so this passes only when no 391101 line of entity 0 is
    // produced.
    EXPECT_EQ(m.value("391101/0"), QString());
    for (const auto& l : lines) {
        if (l.code == "211101") {
            EXPECT_EQ(l.name, "PROPRIA DA ENTIDADE");
        }
    }
    // Order: system, nature, code, entity.
    QStringList order;
    for (const auto& l : lines)
        order << l.code;
    // The empty group 22 is missing, and each synthetic line comes before the accounts under it.
    EXPECT_EQ(order, (QStringList{"1", "11", "111", "111101", "111102", "2", "21", "211101", "491101"}));
}

class TrialBalanceDatabase : public DatabaseTestCase {};

// The 31 December entry with IE 34 lies after March and must reach no column. The 250,50 entry
// belongs to entity 2, so it prints under the CONPLA_VELD name.
TEST_F(TrialBalanceDatabase, ReadsTheJournalOnceChangesNothingAndPrintsTheSameLinesAsTheSpreadsheet) {
    exec("INSERT INTO CONPLA (BALCO, TITCO, D_C) VALUES ('100000', 'SISTEMA FINANCEIRO', 'D')");
    exec("INSERT INTO CONPLA (BALCO, TITCO, D_C) VALUES ('110000', 'DISPONIVEL', 'D')");
    exec("INSERT INTO CONPLA (BALCO, TITCO, D_C) VALUES ('111101', 'BANCOS', 'D')");
    exec("INSERT INTO CONPLA (BALCO, TITCO, D_C) VALUES ('211101', 'FORNECEDORES', 'C')");
    exec(
        "INSERT INTO CONPLA_VELD (EMPRESA, BALCO, TITCO, D_C) VALUES (2, '111101', 'BANCOS DA CAMARA', 'D')");
    const char* insert = "INSERT INTO CONDIA (BALCO, DATAE, IE, DEBIT, CREDI, EMPRESA, VINGRUPO, VINCODIGO) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?)";
    exec(insert, {"111101", QDate(2011, 1, 1), 1, 1000.0, 0.0, 1, "001", "001"});
    exec(insert, {"111101", QDate(2011, 3, 5), 5, 250.5, 0.0, 2, "001", "002"});
    exec(insert, {"211101", QDate(2011, 3, 5), 5, 0.0, 1234.56, 1, "002", "001"});
    exec(insert, {"111101", QDate(2011, 12, 31), 34, 0.0, 1000.0, 1, "001", "001"});
    // Counted before building and compared at the end, to show the annex writes nothing to CONDIA.
    const int before = count("SELECT COUNT(*) FROM CONDIA");

    AnnexRequest r;
    r.db = db;
    r.selection = AnnexSelection::of(3, "2011");
    r.client.CLNT1 = "MUNICIPIO TESTE";
    // Negative balances move to the opposite column, as in the Lines cases with invert true.
    r.options = {{"negatives", "invert"}};
    AnnexReport report = buildAnnex(trialBalanceAnnex(), r);
    ASSERT_TRUE(report.error.isEmpty()) << report.error.toStdString();
    const AnnexOutput out = renderAnnex(report);
    ASSERT_TRUE(out.ok()) << out.document.error.toStdString();
    const QByteArray expected =
        "\xEF\xBB\xBF"
        "Contas Código;Contas Nome da Conta;Contas Ent.;Saldos Anteriores Devedores;Saldos Anteriores "
        "Credores;"
        "Movimento Débito;Movimento Crédito;Saldos Atuais Devedores;Saldos Atuais Credores\r\n"
        "1;SISTEMA FINANCEIRO;;;;;;;\r\n"
        "11;DISPONIVEL;;1000,00;;250,50;;1250,50;\r\n"
        "111101;BANCOS;1;1000,00;;;;1000,00;\r\n"
        "111101;BANCOS DA CAMARA;2;;;250,50;;250,50;\r\n"
        "TOTAL DO SISTEMA;;;1000,00;;250,50;;1250,50;\r\n"
        "211101;FORNECEDORES;1;;;;1234,56;;1234,56\r\n"
        "TOTAL DO SISTEMA;;;;;;1234,56;;1234,56\r\n";
    EXPECT_EQ(out.csv.bytes(), expected) << out.csv.bytes().toStdString();
    const QString page = out.document.pageText(0);
    EXPECT_TRUE(page.contains("BANCOS DA CAMARA")) << page.toStdString();
    // The page groups thousands with a dot, while the CSV writes 1250,50 without one.
    EXPECT_TRUE(page.contains("1.250,50"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM CONDIA"), before) << "the annex changes nothing";

    // One entity and a funding link: the other entity's lines and links are gone.
    r.selection.setEntity("01 - PREFEITURA");
    r.selection.VGRUPO = "002";
    // Inserted before the build so that the page heading can show "002-SAUDE".
    exec("INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('002', 'SAUDE')");
    AnnexReport one = buildAnnex(trialBalanceAnnex(), r);
    const AnnexOutput oneOut = renderAnnex(one);
    ASSERT_TRUE(oneOut.ok());
    QStringList codes;
    // Column 0 is the code and column 2 the entity, so totals and the level-1 line show an empty
    // entity.
    for (const QStringList& row : oneOut.csv.rows)
        codes << row[0] + "/" + row[2];
    EXPECT_EQ(codes, (QStringList{"1/", "TOTAL DO SISTEMA/", "211101/1", "TOTAL DO SISTEMA/"}))
        << codes.join(' ').toStdString();
    EXPECT_TRUE(oneOut.document.pageText(0).contains("002-SAUDE"));
}

} // namespace
