// The demo's unrelated items, related through the relationship logic, reach
// the next export: funding source in Empenhos, the three code lists in the
// relationship files, and moved insertion dates in the register files.
#include "DemoCopy.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "demo/DemoRelations.h"
#include "export/ExportRun.h"
#include "relations/FundingLinks.h"
#include "relations/GridSave.h"
#include "relations/InsertDates.h"
#include "relations/RevenueRelations.h"
#include "shell/FirebirdConnection.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Named connection that SetUp opens on the copied demo database and TearDown closes.
const QString connection = QStringLiteral("relations_demo");

class DemoRelations : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        dir = root.filePath(QStringLiteral("demo"));
        QString error;
        // Each test works on a fresh copy of the demo installation inside its temporary directory.
        // The relations it saves therefore never touch the shipped demo.
        ASSERT_TRUE(copyDemoInstallation(dir, &error)) << error.toStdString();
        ASSERT_TRUE(openFirebird(connection, {demoDatabasePath(dir), {}}, &error)) << error.toStdString();
        db = QSqlDatabase::database(connection);
    }
    void TearDown() override {
        // The fixture's handle is dropped first, so no copy of the connection is still held when
        // closeFirebird closes it.
        db = QSqlDatabase();
        closeFirebird(connection);
    }

    // One month's delivery of one entity (no pre-flight checks): file name -> lines.
    QMap<QString, QList<QByteArray>> deliver(int month, int entity, const QString& unit) {
        // The run counter keeps each delivery folder unique, so the before and after exports of
        // the same month and entity never overwrite each other.
        const QString out = root.filePath(QStringLiteral("out%1_%2_%3/").arg(month).arg(entity).arg(++runs));
        QDir().mkpath(out);
        ExportRun run(db, QStringLiteral("2011"));
        run.setLogPath(out + QStringLiteral("LOG_ERROS.XML"));
        ExportRequest r;
        r.chooseMonth(month);
        r.outputFolder = out;
        r.unit = unit;
        r.entity = QString::number(entity);
        r.consolidated = false;
        const ExportResult result = run.run(r);
        // On failure the message lists the texts of every dialog shown during the run.
        EXPECT_EQ(result.end, ExportEnd::Finished) << dialogs.texts().join(" / ").toStdString();
        QMap<QString, QList<QByteArray>> files;
        // Export names start with unit, two-digit month and year; for example, unit 207003 and
        // month 11 give "207003112011". The map keys are the rest of the name, such as
        // "Empenhos.txt".
        const QString prefix =
            unit + QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')) + QStringLiteral("2011");
        for (const QString& name : QDir(out).entryList({prefix + QStringLiteral("*.txt")})) {
            QFile f(out + name);
            f.open(QIODevice::ReadOnly);
            QList<QByteArray> lines = f.readAll().split('\n');
            // Empty pieces, such as the one after a trailing newline, are dropped so line counts
            // compare only real lines.
            lines.removeAll(QByteArray());
            files.insert(name.mid(prefix.size()), lines);
        }
        return files;
    }

    QTemporaryDir root{testRoot() + QStringLiteral("/relations-demo-XXXXXX")};
    QString dir;
    QSqlDatabase db;
    ScriptedDialogs dialogs;
    // scope is declared after dialogs, so it is built after the scripted dialogs exist and
    // destroyed before them.
    ScopedDialogs scope{dialogs};
    int runs = 0;
};

// Puts `code` and the export mark on the sheet of a relationship page and saves.
void relateSheet(QSqlDatabase db, RelationPage page, int ficha, const QString& code) {
    ClientDataset data;
    ASSERT_TRUE(openRelationPage(data, db, page));
    // Budget revenue sheets are passed no code and get it from the correction step. The later
    // check looks for "13250100" in that relationship file.
    if (page == RelationPage::BudgetRevenue)
        correctBudgetRevenueCodes(data); // the window's opening gives the code
    // An ASSERT failing inside this helper returns only from the helper; gtest still records the
    // failure.
    ASSERT_TRUE(data.locate(QStringLiteral("FICHA"), ficha));
    if (!code.isEmpty())
        data.setValue(QStringLiteral("COD_TCE"), code);
    data.setValue(QStringLiteral("EXP_TCE"), QStringLiteral("S"));
    ASSERT_TRUE(saveGrid(data, db, relationPageSpec(page).table));
}

} // namespace

TEST_F(DemoRelations, RelatedItemsReachTheNextExport) {
    using namespace demo_relations;
    // Baseline November delivery for entity 4 and unit 207003, taken before anything is related.
    const auto before = deliver(11, 4, QStringLiteral("207003"));

    // Funding source of the new link (from the window's grid).
    ClientDataset links;
    ASSERT_TRUE(openFundingLinks(links, db));
    ASSERT_TRUE(links.locate({QStringLiteral("VINGRUPO"), QStringLiteral("VINCODIGO")}, {"004", "002"}));
    // The new link starts without a valid related code, so its commitment cannot yet carry a
    // source.
    EXPECT_FALSE(isRelatedCodeValid(links.text(QStringLiteral("VINCODIGO_TCE")), nullptr));
    links.setValue(QStringLiteral("VINCODIGO_TCE"), QStringLiteral("16"));
    ASSERT_TRUE(saveGrid(links, db, QStringLiteral("VINCODIGO")));

    relateSheet(db, RelationPage::BudgetRevenue, budgetRevenueSheet, {});
    relateSheet(db, RelationPage::ExtraRevenue, extraRevenueSheet, QStringLiteral("10000056"));
    relateSheet(db, RelationPage::ExtraExpense, extraExpenseSheet, QStringLiteral("20000056"));

    const auto after = deliver(11, 4, QStringLiteral("207003"));
    // The new link's commitment now carries its source.
    const QList<QByteArray>& empenhos = after.value("Empenhos.txt");
    // The commitment file keeps its line count, and exactly one line, the new link's, must differ.
    ASSERT_EQ(empenhos.size(), before.value("Empenhos.txt").size());
    int changed = 0;
    for (int i = 0; i < empenhos.size(); ++i)
        if (empenhos[i] != before.value("Empenhos.txt")[i])
            ++changed;
    EXPECT_EQ(changed, 1);
    // One line more in each relationship file, with the code given.
    struct Case {
        const char* file;
        const char* code;
    };
    for (const Case& c : {Case{"RelacionamentoReceitaOrcamentaria.txt", "13250100"},
                          Case{"RelacionamentoReceitaExtra.txt", "10000056"},
                          Case{"RelacionamentoDespesaExtra.txt", "20000056"}}) {
        EXPECT_EQ(after.value(c.file).size(), before.value(c.file).size() + 1) << c.file;
        bool found = false;
        for (const QByteArray& line : after.value(c.file))
            found = found || (line.contains(c.code) && !before.value(c.file).contains(line));
        EXPECT_TRUE(found) << c.file;
    }
}

TEST_F(DemoRelations, MovedInsertionDatesAreSentInTheirMonth) {
    // April baseline for entity 1 and unit 207001, taken before any insertion date is moved.
    const auto before = deliver(4, 1, QStringLiteral("207001"));
    const QDate april(2011, 4, 1);
    EXPECT_EQ(setItemInsertDate(db, RegisterItem::Program, QStringLiteral("0002"), april),
              InsertDateOutcome::Done);
    EXPECT_EQ(setItemInsertDate(db, RegisterItem::Action, QStringLiteral("2001"), april),
              InsertDateOutcome::Done);
    EXPECT_EQ(setItemInsertDate(db, RegisterItem::BudgetUnit, QStringLiteral("0200301"), april),
              InsertDateOutcome::Done);
    ClientDataset ledger;
    ASSERT_TRUE(openLedgerAccounts(ledger, db));
    // The filter narrows the ledger to one account, so setInsertDateOfShownRows changes only that
    // row.
    filterLedgerAccounts(ledger, QStringLiteral("11110101"));
    ASSERT_EQ(ledger.recordCount(), 1);
    setInsertDateOfShownRows(ledger, april);
    ASSERT_TRUE(saveGrid(ledger, db, QStringLiteral("CONPLA_VELD")));
    ClientDataset banks;
    ASSERT_TRUE(openBankAccounts(banks, db, {}, 1));
    ASSERT_GT(banks.recordCount(), 0);
    // Only the first bank account shown gets the April date.
    banks.first();
    banks.setValue(QStringLiteral("DT_INSERIR"), april);
    ASSERT_TRUE(saveGrid(banks, db, QStringLiteral("DESCON")));

    const auto after = deliver(4, 1, QStringLiteral("207001"));
    // Each register file must gain lines once its items are dated in April.
    for (const char* file :
         {"Programas.txt", "Acao.txt", "UnidadeOrcamentaria.txt", "ElencoContas.txt", "CadastroContas.txt"})
        EXPECT_GT(after.value(file).size(), before.value(file).size()) << file;
}
