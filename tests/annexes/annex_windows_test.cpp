// The annex list and the annex windows, headless: the month check, the
// message rows, the funding-link fields, the window titles, printing.
#include "annexes/ui/TFAnexo_IX.h"
#include "annexes/ui/TFrmAnexo_III_Novo.h"
#include "annexes/ui/TFrmAnexo_VII_novo.h"
#include "annexes/ui/TfrmAnexo_I_Novo.h"
#include "annexes/ui/TfrmAnexosTCE.h"
#include "report/ReportViewer.h"

#include "DatabaseTestCase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Every test starts from the base database plus two TABEMPRESA rows, which the first test expects
// in the entity box as "01" and "02" after the "00 - CONSOLIDADO" entry.
class AnnexWindows : public DatabaseTestCase {
protected:
    void SetUp() override {
        DatabaseTestCase::SetUp();
        exec("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA MUNICIPAL')");
        exec("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (2, 'CAMARA MUNICIPAL')");
    }
    // Maps an annex code to its position in annexCatalog(), or -1 when no entry carries that code,
    // so clickRow and visited can be driven by code rather than by a fixed index.
    int row(const char* code) const {
        for (int i = 0; i < annexCatalog().size(); ++i)
            if (annexCatalog()[i].code == code)
                return i;
        return -1;
    }
};

TEST_F(AnnexWindows, ListAsksForTheMonthFirstAndShowsTheMessageRows) {
    TfrmAnexosTCE list(db, nullptr);
    QStringList opened;
    // The hook records the title of each window handed to it and returns 2, so the test can list
    // which windows a click opens without any of them blocking.
    list.runModal = [&](QWidget* w) {
        opened << w->windowTitle();
        return 2;
    };
    list.show();
    // The list must hold exactly 13 annex rows, and row() finds each code among them.
    ASSERT_EQ(list.annexList()->topLevelItemCount(), 13);
    EXPECT_EQ(list.entityBox()->itemText(0), "00 - CONSOLIDADO");
    EXPECT_EQ(list.entityBox()->itemText(2), "02 - CAMARA MUNICIPAL");

    // Before a month is chosen, a click only raises the month prompt: the row is not marked
    // visited and no window reaches runModal.
    list.clickRow(row("I"));
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.last().text, QString::fromUtf8("Escolha o Mês de Referência !"));
    EXPECT_FALSE(list.visited(row("I")));
    EXPECT_TRUE(opened.isEmpty());

    // Month 3 is March; the selection later reports its last day as '31.03.2011'.
    list.chooseMonth(3);
    // XI and XIII only show a message, yet both rows count as visited and still no window is
    // opened.
    list.clickRow(row("XI"));
    EXPECT_EQ(dialogs.last().title, QString::fromUtf8("Relatórios"));
    EXPECT_EQ(
        dialogs.last().text,
        QString::fromUtf8(
            "Emitir Relatório pelo Módulo ::CONTAS::\rMenu Relatórios> Opção> 18. Relação de Adiantamentos"));
    EXPECT_TRUE(list.visited(row("XI")));
    list.clickRow(row("XIII"));
    EXPECT_TRUE(dialogs.last().text.startsWith("EM DESENVOLVIMENTO"));
    EXPECT_TRUE(list.visited(row("XIII")));
    EXPECT_TRUE(opened.isEmpty());

    // Annex III shows the funding-link fields; what is typed there stays for Annex I.
    list.clickRow(row("III"));
    EXPECT_TRUE(list.linkVisible());
    list.pesquisarVinculo();
    EXPECT_EQ(opened.last(), QString::fromUtf8("Pesquisa de Vínculos"));
    opened.removeLast();
    list.setLink("001", "002");
    list.chooseEntity(1);
    list.clickRow(row("I"));
    EXPECT_FALSE(list.linkVisible());
    EXPECT_EQ(opened, (QStringList{QString::fromUtf8(" Demonstrativo Analítico - (Consolidado)"),
                                   QString::fromUtf8(" Conciliação Bancária - (Empresa: 01)")}));
    // sDtFim is quoted and written day.month.year; entityName comes from the TABEMPRESA row of
    // entity 1 seeded in SetUp.
    const AnnexSelection s = list.selection();
    EXPECT_EQ(s.VGRUPO, "001");
    EXPECT_EQ(s.VCODIGO, "002");
    EXPECT_EQ(s.entityName, "PREFEITURA MUNICIPAL");
    EXPECT_EQ(s.sDtFim, "'31.03.2011'");
    EXPECT_TRUE(list.visited(row("I")));

    // A look at the window when asked for (ANNEX_SHOTS=folder).
    if (const QString shots = qEnvironmentVariable("ANNEX_SHOTS"); !shots.isEmpty()) {
        list.clickRow(row("III"));
        list.resize(900, 560);
        list.grab().save(shots + "/anexos.png");
    }
}

TEST_F(AnnexWindows, AnnexIIIBeforeTwoThousandSevenWarnsThatItIsConsolidated) {
    // With CADCLI.MEXER set to '2006' and entity 2 chosen, a click on III must end with the
    // "Atenção" warning; the hook answers 2 so any window opened afterwards does not block.
    exec("UPDATE CADCLI SET MEXER = '2006'");
    TfrmAnexosTCE list(db, nullptr);
    list.runModal = [](QWidget*) { return 2; };
    list.chooseMonth(5);
    list.chooseEntity(2);
    list.clickRow(row("III"));
    ASSERT_FALSE(dialogs.shown.isEmpty());
    EXPECT_EQ(dialogs.last().text, QString::fromUtf8("Este Anexo será Emitido apenas Consolidado!"));
    EXPECT_EQ(dialogs.last().title, QString::fromUtf8("Atenção"));
}

TEST_F(AnnexWindows, DirectAnnexesAskTheirQuestionAndPrint) {
    // The scoped recording viewer captures every report shown while it lives, so the test reads
    // page text instead of opening a viewer.
    RecordingReportViewer viewer;
    ScopedReportViewer scope(viewer);
    TfrmAnexosTCE list(db, nullptr);
    list.chooseMonth(3);
    // Answers are queued before the click because the question is asked inside clickRow; Yes goes
    // to VIII's question and No to XII's, whose report then shows the year 2011.
    dialogs.answers.enqueue(BtnYes);
    list.clickRow(row("VIII"));
    ASSERT_FALSE(dialogs.shown.isEmpty());
    EXPECT_EQ(dialogs.last().text, "Deseja ocultar os Empenhos de Cancelamento (-) ?");
    EXPECT_EQ(dialogs.last().title, "Aviso");
    ASSERT_EQ(viewer.shown.size(), 1);
    EXPECT_TRUE(viewer.shown[0].doc.pageText(0).contains(QString::fromUtf8("RELAÇÃO DE EMPENHOS EMITIDOS")));
    dialogs.answers.enqueue(BtnNo);
    list.clickRow(row("XII"));
    EXPECT_EQ(dialogs.last().text,
              QString::fromUtf8("Deseja Relacionar Todos os Empenhos Independente do Exercício ?"));
    ASSERT_EQ(viewer.shown.size(), 2);
    EXPECT_TRUE(viewer.shown[1].doc.pageText(0).contains(QString::fromUtf8("Exercício : 2011")));
    EXPECT_TRUE(list.visited(row("VIII")));
    EXPECT_TRUE(list.visited(row("XII")));
}

TEST_F(AnnexWindows, AnnexWindowsPrintWithTheirOptions) {
    RecordingReportViewer viewer;
    ScopedReportViewer scope(viewer);
    AnnexSelection s = AnnexSelection::of(3, "2011");
    TFrmAnexo_III_Novo iii(*findAnnex("III"), db, s, nullptr);
    // The negatives option starts on its second choice, reported as "invert"; checking the first
    // choice switches the value to "show".
    EXPECT_TRUE(iii.control("negatives", 1)->isChecked());
    EXPECT_EQ(iii.options().value("negatives"), "invert");
    iii.control("negatives", 0)->setChecked(true);
    EXPECT_EQ(iii.options().value("negatives"), "show");
    iii.act();
    ASSERT_EQ(viewer.shown.size(), 1);
    EXPECT_TRUE(viewer.shown[0].doc.pageText(0).contains("ANEXO III"));

    // This DESCON row makes 0001-5 a known account, while 9999 stays unknown.
    exec("INSERT INTO DESCON (CONTA, BANCO) VALUES ('0001-5', '001')");
    TfrmAnexo_I_Novo i(*findAnnex("I"), db, s, nullptr);
    QStringList searches;
    // Records the class of each window run modally, which shows that an unknown account opens the
    // account search.
    i.runModal = [&](QWidget* w) {
        searches << w->metaObject()->className();
        return 2;
    };
    i.accountField()->setText("9999");
    i.checkAccount();
    EXPECT_TRUE(i.accountField()->text().isEmpty()) << "an unknown account is cleared";
    EXPECT_EQ(searches, QStringList{"TFrmpesqconta"}) << "and the account search opens";
    i.accountField()->setText("0001-5");
    i.checkAccount();
    EXPECT_EQ(i.options().value("account"), "0001-5");
    // ok prints a second report and accepts the dialog.
    i.ok();
    EXPECT_EQ(viewer.shown.size(), 2);
    EXPECT_EQ(i.result(), QDialog::Accepted);
    if (const QString shots = qEnvironmentVariable("ANNEX_SHOTS"); !shots.isEmpty()) {
        i.grab().save(shots + "/anexo_i.png");
        iii.grab().save(shots + "/anexo_iii.png");
    }
}

// The cash book stays open to print again; the payments window maps its two
// boxes to the kinds, names the commitments whose payment was not split,
// prints and closes.
TEST_F(AnnexWindows, CashBookAndPaymentsWindows) {
    RecordingReportViewer viewer;
    ScopedReportViewer scope(viewer);
    AnnexSelection s = AnnexSelection::of(3, "2011");
    // The entity text "01 - ..." is what puts "(Empresa: 01)" into the cash book title.
    s.setEntity("01 - PREFEITURA MUNICIPAL");
    TFrmAnexo_VII_novo vii(*findAnnex("VII"), db, s, nullptr);
    EXPECT_EQ(vii.windowTitle(), QString::fromUtf8(" Impressão de Livro Caixa - (Empresa: 01)"));
    // The cash-only option is empty until its second control is checked, which sets it to "1".
    EXPECT_TRUE(vii.options().value("cash-only").isEmpty());
    vii.control("cash-only", 1)->setChecked(true);
    EXPECT_EQ(vii.options().value("cash-only"), "1");
    // The window is shown before the click so that isVisible afterwards tells whether printing
    // closed it.
    vii.show();
    vii.findChild<QPushButton*>("btnAcao")->click();
    ASSERT_EQ(viewer.shown.size(), 1);
    EXPECT_TRUE(viewer.shown[0].doc.pageText(0).contains("DEMONSTRATIVO DA CONTA CAIXA"));
    EXPECT_TRUE(vii.isVisible()) << "the window stays open after printing";

    TFAnexo_IX ix(*findAnnex("IX"), db, AnnexSelection::of(3, "2011"), nullptr);
    EXPECT_EQ(ix.windowTitle(), "Pagementos Realizados - (Consolidado)");
    // Each row sets both kind boxes and names the value expected in the "kinds" option; with
    // neither checked the value is "none", not empty.
    const struct {
        bool budget, extra;
        const char* kinds;
    } boxes[] = {{true, false, "budget"},
                 {false, true, "extra"},
                 {true, true, "budget,extra"},
                 {false, false, "none"}};
    for (const auto& b : boxes) {
        ix.control("kinds", 0)->setChecked(b.budget);
        ix.control("kinds", 1)->setChecked(b.extra);
        EXPECT_EQ(ix.options().value("kinds"), b.kinds);
    }
    // Commitment 31 with a payment row in DESSUB makes act raise one extra dialog whose text ends
    // with that number, and the report is still printed.
    exec("INSERT INTO DESPES (PKEMP, NEMPG) VALUES (1, 31)");
    exec("INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG) VALUES (1, 1, '2011-03-01')");
    // Counting dialogs before act keeps the earlier ones out of the check.
    const qsizetype before = dialogs.shown.size();
    ix.act();
    ASSERT_EQ(dialogs.shown.size(), before + 1);
    EXPECT_TRUE(dialogs.last().text.startsWith(
        QString::fromUtf8("Foram encontrados alguns pagamentos sem especificação do empenho!")));
    EXPECT_TRUE(dialogs.last().text.endsWith("Empenhos: 31")) << dialogs.last().text.toStdString();
    ASSERT_EQ(viewer.shown.size(), 2) << "printed all the same";
    EXPECT_TRUE(
        viewer.shown[1].doc.pageText(0).contains(QString::fromUtf8("RELAÇÃO DE PAGAMENTOS REALIZADOS")));
    EXPECT_EQ(ix.result(), QDialog::Accepted);
    if (const QString shots = qEnvironmentVariable("ANNEX_SHOTS"); !shots.isEmpty()) {
        vii.grab().save(shots + "/anexo_vii.png");
        ix.grab().save(shots + "/anexo_ix.png");
    }
}

} // namespace
