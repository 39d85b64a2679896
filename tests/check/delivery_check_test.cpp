// The whole check on small deliveries written to a folder: a clean one, the
// trails resolved in earlier deliveries, the amounts that must add up, and a
// corrupted copy whose four faults are each found at their file and record.
#include "SmallDelivery.h"
#include "TestDatabase.h"
#include "check/DeliveryCheck.h"
#include "sagres/layouts/Layouts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace layouts;

namespace {

class DeliveryCheckTest : public ::testing::Test {
protected:
    QTemporaryDir root{testRoot() + QStringLiteral("/check-XXXXXX")};

    QString dir(const QString& name) const { return root.filePath(name); }

    CheckResult check(const SmallDelivery& d, QStringList earlier = {}) {
        EXPECT_TRUE(d.write(dir(QStringLiteral("03"))));
        return checkDelivery({dir(QStringLiteral("03")), {}, earlier});
    }

    static QStringList lines(const CheckResult& r) {
        QStringList out;
        for (const CheckFinding& f : r.findings)
            out << f.line();
        return out;
    }
};

TEST_F(DeliveryCheckTest, ACleanDeliveryHasNoFinding) {
    const CheckResult r = check(SmallDelivery());
    EXPECT_EQ(r.outcome, CheckOutcome::Clean) << lines(r).join('\n').toStdString();
    EXPECT_EQ(r.folder.prefix, SmallDelivery::prefix);
    EXPECT_EQ(r.folder.month, 3);
    EXPECT_EQ(r.folder.year, 2011);
}

TEST_F(DeliveryCheckTest, AMissingFileIsAFinding) {
    SmallDelivery d;
    ASSERT_TRUE(d.write(dir("03")));
    ASSERT_TRUE(QFile::remove(dir("03") + "/" + SmallDelivery::prefix + "Retencao.txt"));
    const CheckResult r = checkDelivery({dir("03"), {}, {}});
    ASSERT_EQ(r.findings.size(), 1);
    EXPECT_EQ(r.findings[0].file, QStringLiteral("Retencao.txt"));
    EXPECT_EQ(r.findings[0].record, 0);
}

TEST_F(DeliveryCheckTest, ReferencesResolveInEarlierDeliveries) {
    // February sent the structure, the creditor and commitment 1; March
    // settles and pays it, and sends commitment 2 only.
    SmallDelivery february;
    february.records[&Empenhos] = {SmallDelivery::commitment(1, 1000.0)};
    february.records.remove(&Liquidacao);
    february.records.remove(&Pagamentos);
    february.records.remove(&LancamentoContabil);
    february.records.remove(&LancamentoContabilItem);
    ASSERT_TRUE(february.write(dir("02"), "207001022011"));

    SmallDelivery march;
    march.records[&Empenhos] = {SmallDelivery::commitment(2, 1000.0)};
    for (const RecordLayout* l : {&UnidadeOrcamentaria, &Programas, &Acao, &ElencoContas, &CadastroContas})
        march.records.remove(l);

    const CheckResult alone = check(march);
    // Settlement and payment of commitment 1 (one line for the two payment
    // lines of one commitment), every unit/programme/action use, and the
    // trails whose target file is empty everywhere (one line each).
    QStringList trails;
    for (const CheckFinding& f : alone.findings) {
        EXPECT_EQ(f.rule, CheckRule::Trail) << f.line().toStdString();
        trails << f.file + QLatin1Char(':') + QString::number(f.record) + QLatin1Char(':') + f.field;
    }
    EXPECT_TRUE(trails.contains("Liquidacao.txt:1:UNIDADE"));
    EXPECT_TRUE(trails.contains("Pagamentos.txt:1:UNIDADE"));
    EXPECT_TRUE(trails.contains("Empenhos.txt:1:PROGRAMA"));
    EXPECT_TRUE(trails.contains("Pagamentos.txt:1:CONTA"));
    EXPECT_TRUE(trails.contains("LancamentoContabilItem.txt:1:CONTA"));
    EXPECT_EQ(trails.count("Pagamentos.txt:1:UNIDADE"), 2) << "the commitment, and the unit";

    const CheckResult resolved = checkDelivery({dir("03"), {}, {dir("02")}});
    EXPECT_EQ(resolved.outcome, CheckOutcome::Clean) << lines(resolved).join('\n').toStdString();
    ASSERT_EQ(resolved.earlier.size(), 1);
    EXPECT_EQ(resolved.earlier[0].month, 2);
}

TEST_F(DeliveryCheckTest, ZerosReferToNoAccountAndNoCreditor) {
    SmallDelivery d;
    QVariantMap cash = SmallDelivery::payment(1, 1, 800.0, QDate(2011, 3, 20));
    cash["CONTA"] = "000000000000";
    d.records[&Pagamentos] = {cash};
    QVariantMap payroll = SmallDelivery::commitment(2, 1000.0);
    payroll["CREDOR"] = "00000000000000";
    d.records[&Empenhos] = {SmallDelivery::commitment(1, 1000.0), payroll};
    const CheckResult r = check(d);
    EXPECT_EQ(r.outcome, CheckOutcome::Clean) << lines(r).join('\n').toStdString();
}

TEST_F(DeliveryCheckTest, AmountsMustAddUp) {
    SmallDelivery d;
    // Commitment 2 of 1000 is annulled by 300 and settled by 800: over by 100.
    d.records[&EmpenhoEstorno] = {{{"EXERCICIO", "2011"},
                                   {"UNIDADE", 20010},
                                   {"NUMEST", 2},
                                   {"NEMPG", 3},
                                   {"DATAE", QDate(2011, 3, 12)},
                                   {"VADEM", 300.0},
                                   {"HISTORICO", "ANULACAO"}}};
    d.records[&Liquidacao] << SmallDelivery::settlement(2, 1, 800.0);
    // Commitment 1 is settled by 800 and paid 800 on two lines (counted once)
    // then 900 more from the cash: paid 1700 over settled 800.
    QVariantMap cash = SmallDelivery::payment(1, 1, 900.0, QDate(2011, 3, 28));
    cash["CONTA"] = "000000000000";
    d.records[&Pagamentos] << cash;
    // An entry whose debits and credits differ.
    d.records[&LancamentoContabilItem][1]["VALOR"] = 240.0;

    const CheckResult r = check(d);
    QStringList amounts;
    for (const CheckFinding& f : r.findings)
        if (f.rule == CheckRule::Amount)
            amounts << f.file + QLatin1Char(':') + QString::number(f.record);
    EXPECT_EQ(amounts.size(), 3) << lines(r).join('\n').toStdString();
    EXPECT_TRUE(amounts.contains("Liquidacao.txt:2"));
    EXPECT_TRUE(amounts.contains("Pagamentos.txt:3"));
    EXPECT_TRUE(amounts.contains("LancamentoContabil.txt:1"));

    // Without the cash payment, the two bank lines of one settlement's total
    // count once: nothing is paid beyond the settlement.
    d.records[&Pagamentos].removeLast();
    d.records[&LancamentoContabilItem][1]["VALOR"] = 250.0;
    d.records[&Liquidacao].removeLast();
    EXPECT_EQ(check(d).outcome, CheckOutcome::Clean);
}

TEST_F(DeliveryCheckTest, AmountsAddUpOverTheEarlierDeliveries) {
    // February commits 1 and 3 and settles 800 of 1; it also settles 3 over
    // its commitment, which was reported with February.
    SmallDelivery february;
    february.records[&Empenhos] = {SmallDelivery::commitment(1, 1000.0), SmallDelivery::commitment(3, 100.0)};
    february.records[&Liquidacao] = {SmallDelivery::settlement(1, 1, 800.0),
                                     SmallDelivery::settlement(3, 1, 500.0)};
    february.records[&Pagamentos] = {SmallDelivery::payment(1, 1, 800.0, QDate(2011, 2, 20))};
    february.records.remove(&LancamentoContabil);
    february.records.remove(&LancamentoContabilItem);
    ASSERT_TRUE(february.write(dir("02"), "207001022011"));
    // March settles 300 more of commitment 1 (1100 of 1000) and pays 200 of
    // it, within the 1100 settled.
    SmallDelivery march;
    march.records[&Empenhos] = {SmallDelivery::commitment(2, 1000.0)};
    march.records[&Liquidacao] = {SmallDelivery::settlement(1, 2, 300.0)};
    march.records[&Pagamentos] = {SmallDelivery::payment(1, 2, 200.0, QDate(2011, 3, 20))};
    ASSERT_TRUE(march.write(dir("03")));

    const CheckResult r = checkDelivery({dir("03"), {}, {dir("02")}});
    QStringList amounts;
    for (const CheckFinding& f : r.findings)
        if (f.rule == CheckRule::Amount)
            amounts << f.file + QLatin1Char(':') + QString::number(f.record);
    EXPECT_EQ(amounts, QStringList{"Liquidacao.txt:1"}) << lines(r).join('\n').toStdString();
}

// A register or commitment sent twice in one delivery: each repeat names
// both records and what to fix.
TEST_F(DeliveryCheckTest, RecordsSentTwiceNameBothRecords) {
    SmallDelivery d;
    d.records[&Fornecedores] << d.records[&Fornecedores][0];
    d.records[&CadastroContas] << d.records[&CadastroContas][0];
    d.records[&Empenhos] << SmallDelivery::commitment(1, 500.0);
    const CheckResult r = check(d);
    QStringList repeats;
    for (const CheckFinding& f : r.findings)
        if (f.rule == CheckRule::Duplicate) {
            repeats << QStringLiteral("%1:%2:%3").arg(f.file).arg(f.record).arg(f.field);
            EXPECT_TRUE(f.message.contains(QStringLiteral("registros 1 e %1").arg(f.record)))
                << f.line().toStdString();
            EXPECT_TRUE(f.message.contains(QLatin1String("O que fazer:"))) << f.line().toStdString();
        }
    EXPECT_EQ(repeats, (QStringList{"Fornecedores.txt:2:INSMF", "CadastroContas.txt:2:CONTA",
                                    "Empenhos.txt:3:UNIDADE"}))
        << lines(r).join('\n').toStdString();
    EXPECT_EQ(checkRuleCaption(CheckRule::Duplicate), QStringLiteral("4. Registros enviados em dobro"));
}

TEST_F(DeliveryCheckTest, ACorruptedCopyShowsEachFaultAtItsRecord) {
    SmallDelivery d;
    d.records[&Liquidacao] << SmallDelivery::settlement(2, 1, 1500.0);                 // over its commitment
    d.records[&Pagamentos] << SmallDelivery::payment(99, 1, 50.0, QDate(2011, 3, 21)); // never committed
    ASSERT_TRUE(d.write(dir("03")));
    const QString prefix = dir("03") + "/" + SmallDelivery::prefix;

    // A record cut short: the first settlement loses five characters.
    QFile settlements(prefix + "Liquidacao.txt");
    ASSERT_TRUE(settlements.open(QIODevice::ReadWrite));
    QByteArray bytes = settlements.readAll();
    bytes.remove(20, 5);
    settlements.resize(0);
    settlements.seek(0);
    settlements.write(bytes);
    settlements.close();
    // A bad date: the second commitment dated 31 February.
    QFile commitments(prefix + "Empenhos.txt");
    ASSERT_TRUE(commitments.open(QIODevice::ReadWrite));
    bytes = patchField(commitments.readAll(), Empenhos, 1, "DATAE", "31022011");
    commitments.seek(0);
    commitments.write(bytes);
    commitments.close();

    const CheckResult r = checkDelivery({dir("03"), {}, {}});
    QStringList found;
    for (const CheckFinding& f : r.findings)
        found << QStringLiteral("%1 %2:%3:%4").arg(int(f.rule)).arg(f.file).arg(f.record).arg(f.field);
    EXPECT_EQ(r.outcome, CheckOutcome::Findings);
    EXPECT_EQ(found, (QStringList{"0 Empenhos.txt:2:DATAE", "0 Liquidacao.txt:1:",
                                  "1 Pagamentos.txt:3:UNIDADE", "2 Liquidacao.txt:2:"}))
        << lines(r).join('\n').toStdString();
}

TEST_F(DeliveryCheckTest, FoldersAndPrefixes) {
    EXPECT_EQ(checkDelivery({dir("none"), {}, {}}).outcome, CheckOutcome::Unreadable);
    QDir().mkpath(dir("empty"));
    EXPECT_EQ(checkDelivery({dir("empty"), {}, {}}).outcome, CheckOutcome::Unreadable);

    SmallDelivery d;
    ASSERT_TRUE(d.write(dir("two"), "207001032011"));
    ASSERT_TRUE(d.write(dir("two"), "207001042011"));
    EXPECT_EQ(checkDelivery({dir("two"), {}, {}}).outcome, CheckOutcome::BadRequest);
    EXPECT_EQ(checkDelivery({dir("two"), "207001032011", {}}).outcome, CheckOutcome::Clean);
    EXPECT_EQ(checkDelivery({dir("two"), "999999032011", {}}).outcome, CheckOutcome::Unreadable);
    // An "earlier" folder that holds a later month is refused.
    ASSERT_TRUE(d.write(dir("04"), "207001042011"));
    EXPECT_EQ(checkDelivery({dir("two"), "207001032011", {dir("04")}}).outcome, CheckOutcome::BadRequest);
}

} // namespace
