// The annex list and the annex windows, headless: the month check, the
// message rows, the funding-link fields, the window titles, printing.
#include "annexes/ui/TFrmAnexo_III_Novo.h"
#include "annexes/ui/TfrmAnexo_I_Novo.h"
#include "annexes/ui/TfrmAnexosTCE.h"
#include "report/ReportViewer.h"

#include "DatabaseTestCase.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

class AnnexWindows : public DatabaseTestCase {
protected:
    void SetUp() override {
        DatabaseTestCase::SetUp();
        exec("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA MUNICIPAL')");
        exec("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (2, 'CAMARA MUNICIPAL')");
    }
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
    list.runModal = [&](QWidget* w) {
        opened << w->windowTitle();
        return 2;
    };
    list.show();
    ASSERT_EQ(list.annexList()->topLevelItemCount(), 13);
    EXPECT_EQ(list.entityBox()->itemText(0), "00 - CONSOLIDADO");
    EXPECT_EQ(list.entityBox()->itemText(2), "02 - CAMARA MUNICIPAL");

    list.clickRow(row("I"));
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.last().text, QString::fromUtf8("Escolha o Mês de Referência !"));
    EXPECT_FALSE(list.visited(row("I")));
    EXPECT_TRUE(opened.isEmpty());

    list.chooseMonth(3);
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
    RecordingReportViewer viewer;
    ScopedReportViewer scope(viewer);
    TfrmAnexosTCE list(db, nullptr);
    list.chooseMonth(3);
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
    EXPECT_TRUE(iii.invertNegatives()->isChecked());
    EXPECT_EQ(iii.options().value("negatives"), "invert");
    iii.showNegatives()->setChecked(true);
    EXPECT_EQ(iii.options().value("negatives"), "show");
    iii.imprimir();
    ASSERT_EQ(viewer.shown.size(), 1);
    EXPECT_TRUE(viewer.shown[0].doc.pageText(0).contains("ANEXO III"));

    exec("INSERT INTO DESCON (CONTA, BANCO) VALUES ('0001-5', '001')");
    TfrmAnexo_I_Novo i(*findAnnex("I"), db, s, nullptr);
    QStringList searches;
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
    i.ok();
    EXPECT_EQ(viewer.shown.size(), 2);
    EXPECT_EQ(i.result(), QDialog::Accepted);
    if (const QString shots = qEnvironmentVariable("ANNEX_SHOTS"); !shots.isEmpty()) {
        i.grab().save(shots + "/anexo_i.png");
        iii.grab().save(shots + "/anexo_iii.png");
    }
}

} // namespace
