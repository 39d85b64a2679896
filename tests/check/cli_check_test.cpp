// sagrespi-cli check: exit codes and output, and the demo year's March
// delivery checked with January and February.
#include "CliRun.h"
#include "SmallDelivery.h"
#include "TestDatabase.h"
#include "check/DeliveryCheck.h"
#include "demo/DemoInstallation.h"
#include "sagres/layouts/Layouts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Without an installation the command must not need one: it gets a folder that does not exist.
CliRun runCheck(const QStringList& args, const QString& installation = {}) {
    return runCli(args, installation.isEmpty() ? QStringLiteral("/nonexistent") : installation);
}

class CliCheck : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(root.isValid()); }
    QTemporaryDir root{testRoot() + QStringLiteral("/cli-check-XXXXXX")};
};

TEST_F(CliCheck, ExitCodes) {
    const QString clean = root.filePath("clean");
    ASSERT_TRUE(SmallDelivery().write(clean));
    CliRun r = runCheck({"check", clean});
    EXPECT_EQ(r.exitCode, 0) << r.output.toStdString();
    EXPECT_TRUE(r.output.contains(QLatin1String("Nenhum problema encontrado."))) << r.output.toStdString();

    SmallDelivery faulty;
    faulty.records[&layouts::Liquidacao] << SmallDelivery::settlement(5, 1, 10.0);
    const QString bad = root.filePath("bad");
    ASSERT_TRUE(faulty.write(bad));
    const QString pdf = root.filePath("achados.pdf");
    r = runCheck({"check", bad, "--report", pdf});
    EXPECT_EQ(r.exitCode, 3) << r.output.toStdString();
    EXPECT_TRUE(r.output.contains(QStringLiteral("2. Referências a registros enviados")))
        << r.output.toStdString();
    EXPECT_TRUE(r.output.contains(QLatin1String("Liquidacao.txt, registro 2, campo UNIDADE")))
        << r.output.toStdString();
    QFile report(pdf);
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    EXPECT_TRUE(report.read(4) == "%PDF");

    EXPECT_EQ(runCheck({"check", root.filePath("missing")}).exitCode, 1);
    EXPECT_EQ(runCheck({"check"}).exitCode, 2);
    EXPECT_EQ(runCheck({"check", clean, "--prefix"}).exitCode, 2);
    EXPECT_EQ(runCheck({"check", clean, "--earlier"}).exitCode, 2);
    EXPECT_EQ(runCheck({"check", clean, "--bogus"}).exitCode, 2);
    ASSERT_TRUE(SmallDelivery().write(clean, "207001042011"));
    EXPECT_EQ(runCheck({"check", clean}).exitCode, 2);
    EXPECT_EQ(runCheck({"check", clean, "--prefix", "207001042011", "--earlier", bad}).exitCode, 0);
}

// The demo year exported for January to March, then March checked with the
// two earlier months. What it finds are faults of the data or of the export
// itself, each listed here; anything else is a new fault of the export.
TEST_F(CliCheck, DemoMarchWithTheEarlierMonths) {
    const QString demo = root.filePath("demo");
    DemoResult created;
    QString error;
    ASSERT_TRUE(createDemoInstallation({demo, 1, false}, &created, &error)) << error.toStdString();
    QStringList folders;
    for (const QString month : {"01", "02", "03"}) {
        const QString out = root.filePath("sagres" + month) + "/";
        QDir().mkpath(out);
        QStringList args{"export", "--month", month, "--entity", "1", "--out", out, "--continue"};
        if (month == QLatin1String("01"))
            args << "--initial"
                 << "--chart";
        const CliRun r = runCheck(args, demo);
        ASSERT_TRUE(r.exitCode == 0 || r.exitCode == 3) << r.output.toStdString();
        folders << out;
    }
    const CheckResult r = checkDelivery({folders[2], {}, {folders[0], folders[1]}});
    // Known: the creditor registered without CPF/CNPJ is sent with its code
    // in the document fields; cheque fields keep the letters of the cheque
    // text ("DESCON" for a payment by discount, bank charges "TAR03");
    // carried-over settlements and payment reversals name the commitment by
    // its current budget unit, the inscription by its former one.
    const QStringList knownForm{"Empenhos.txt CREDOR", "Fornecedores.txt INSMF", "PagamentosRestos.txt CHEQN",
                                "ConciliacaoBancaria.txt CHEQN"};
    const QStringList knownTrail{"LiquidacaoResto.txt", "PagamentoRestoEstorno.txt"};
    bool creditorFound = false;
    for (const CheckFinding& f : r.findings) {
        // Every finding tells what to fix and where.
        EXPECT_TRUE(f.message.contains(QLatin1String("O que fazer:"))) << f.line().toStdString();
        if (f.rule == CheckRule::Form) {
            EXPECT_TRUE(knownForm.contains(f.file + " " + f.field)) << f.line().toStdString();
            creditorFound |= f.file == QLatin1String("Empenhos.txt") && f.field == QLatin1String("CREDOR");
        } else {
            EXPECT_EQ(f.rule, CheckRule::Trail) << f.line().toStdString();
            EXPECT_TRUE(knownTrail.contains(f.file)) << f.line().toStdString();
            // The inscription is found by its number under its former unit.
            EXPECT_TRUE(
                f.message.contains(QStringLiteral("RestosInscritos.txt tem o mesmo número com UNIDADE")))
                << f.line().toStdString();
        }
    }
    EXPECT_TRUE(creditorFound);
}

} // namespace
