// Annex II over a small warehouse: two destinations of two entities, a
// product issued to both in March, a namesake product, a requisition dated in
// February and delivered in March, another dated in March and delivered in
// April, and an open requisition (neither entry nor exit). The stock a month
// closes with is the stock the next month opens with.
#include "AnnexTestRequest.h"
#include "annexes/StockFlow.h"
#include "annexes/ui/TFAnexo_II_Novo.h"
#include "annexes/ui/TfrmAnexosTCE.h"
#include "relations/ui/TFrmPesqDestino.h"
#include "report/ReportViewer.h"
#include "shell/ui/ModalBackdrop.h"

#include "CliRun.h"
#include "DatabaseTestCase.h"
#include "TestDatabase.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Seed rows for every test here: two entities, one destination and one cost centre each, two
// products named ARROZ under different codes and units, and eight requisitions. Requisitions
// flagged ENTR carry quantities in QUAN1, those flagged SAID in QUAN2. Requisition 3 has neither
// flag and no DTPAG, requisition 4 is dated in February with DTPAG in March, requisition 7 is
// dated in March with DTPAG in April, and requisition 8 has the exit flag but no DTPAG. Items
// point at a cost centre, and the expected lines name it by its DESCR.
const char* const kWarehouse[] = {
    "INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA MUNICIPAL')",
    "INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (2, 'FUNDO MUNICIPAL DE SAUDE')",
    "INSERT INTO DESTINO (COD, DESTI, RESP, EMPRESA) VALUES ('000000001', 'ESCOLA A', 'ANA', 1)",
    "INSERT INTO DESTINO (COD, DESTI, RESP, EMPRESA) VALUES ('000000002', 'POSTO B', 'RUI', 2)",
    "INSERT INTO CENTROCUSTO (CODCCUSTO, DESTINO, DESCR) VALUES (1, '000000001', 'MERENDA')",
    "INSERT INTO CENTROCUSTO (CODCCUSTO, DESTINO, DESCR) VALUES (2, '000000002', 'COZINHA DO POSTO')",
    "INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('00100100001', 'ARROZ', 'KG')",
    "INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('00100100002', 'FEIJAO', 'KG')",
    "INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('00100100009', 'ARROZ', 'SC')",
    "INSERT INTO REQUI (REQUI, DATAE, DTPAG, ENTR, SAID) VALUES (1, '10.02.2011', '10.02.2011', 'S', 'N')",
    "INSERT INTO REQUI (REQUI, DATAE, DTPAG, ENTR, SAID) VALUES (2, '20.02.2011', '20.02.2011', 'N', 'S')",
    "INSERT INTO REQUI (REQUI, DATAE, DTPAG, ENTR, SAID) VALUES (3, '15.02.2011', NULL, 'N', 'N')",
    "INSERT INTO REQUI (REQUI, DATAE, DTPAG, ENTR, SAID) VALUES (4, '25.02.2011', '02.03.2011', 'N', 'S')",
    "INSERT INTO REQUI (REQUI, DATAE, DTPAG, ENTR, SAID) VALUES (5, '05.03.2011', '05.03.2011', 'S', 'N')",
    "INSERT INTO REQUI (REQUI, DATAE, DTPAG, ENTR, SAID) VALUES (6, '10.03.2011', '10.03.2011', 'N', 'S')",
    "INSERT INTO REQUI (REQUI, DATAE, DTPAG, ENTR, SAID) VALUES (7, '28.03.2011', '04.04.2011', 'S', 'N')",
    "INSERT INTO REQUI (REQUI, DATAE, DTPAG, ENTR, SAID) VALUES (8, '11.04.2011', NULL, 'N', 'S')",
    "INSERT INTO ICADREQ (SEQ, REQUI, CADPRO, QUAN1, QUAN2, VATO1, CODCCUSTO) VALUES "
    "(1, 1, '00100100001', 100, 0, 250, 1)",
    "INSERT INTO ICADREQ (SEQ, REQUI, CADPRO, QUAN1, QUAN2, VATO1, CODCCUSTO) VALUES "
    "(2, 1, '00100100002', 50, 0, 150, 2)",
    "INSERT INTO ICADREQ (SEQ, REQUI, CADPRO, QUAN1, QUAN2, VATO1, CODCCUSTO) VALUES "
    "(3, 1, '00100100009', 30, 0, 90, 1)",
    "INSERT INTO ICADREQ (SEQ, REQUI, CADPRO, QUAN1, QUAN2, VATO1, CODCCUSTO) VALUES "
    "(4, 2, '00100100001', 0, 30, 0, 1)",
    "INSERT INTO ICADREQ (SEQ, REQUI, CADPRO, QUAN1, QUAN2, VATO1, CODCCUSTO) VALUES "
    "(5, 3, '00100100001', 999, 0, 0, 1)",
    "INSERT INTO ICADREQ (SEQ, REQUI, CADPRO, QUAN1, QUAN2, VATO1, CODCCUSTO) VALUES "
    "(6, 4, '00100100001', 0, 10, 0, 2)",
    "INSERT INTO ICADREQ (SEQ, REQUI, CADPRO, QUAN1, QUAN2, VATO1, CODCCUSTO) VALUES "
    "(7, 5, '00100100001', 40, 0, 110, 1)",
    "INSERT INTO ICADREQ (SEQ, REQUI, CADPRO, QUAN1, QUAN2, VATO1, CODCCUSTO) VALUES "
    "(8, 6, '00100100001', 0, 20, 0, 1)",
    "INSERT INTO ICADREQ (SEQ, REQUI, CADPRO, QUAN1, QUAN2, VATO1, CODCCUSTO) VALUES "
    "(9, 6, '00100100001', 0, 15, 0, 2)",
    "INSERT INTO ICADREQ (SEQ, REQUI, CADPRO, QUAN1, QUAN2, VATO1, CODCCUSTO) VALUES "
    "(10, 6, '00100100002', 0, 5, 0, 2)",
    "INSERT INTO ICADREQ (SEQ, REQUI, CADPRO, QUAN1, QUAN2, VATO1, CODCCUSTO) VALUES "
    "(11, 6, '00100100009', 0, 17, 0, 1)",
    "INSERT INTO ICADREQ (SEQ, REQUI, CADPRO, QUAN1, QUAN2, VATO1, CODCCUSTO) VALUES "
    "(12, 7, '00100100002', 20.5, 0, 61.5, 2)",
    "INSERT INTO ICADREQ (SEQ, REQUI, CADPRO, QUAN1, QUAN2, VATO1, CODCCUSTO) VALUES "
    "(13, 8, '00100100001', 0, 5, 0, 1)",
};

// Header row of the spreadsheet. The expected rows follow its nine columns and leave average and
// total cost empty on lines with no entry.
const char kTitles[] = "Descrição do Material;Unidade;Estoque Anterior;Entradas;Saídas;Estoque Atual;"
                       "Custo Médio;Custo Total;Destino";

// The spreadsheet's bytes: byte-order mark, titles, the lines, CR LF.
std::string csvOf(const QStringList& lines) {
    // The title row is written even for an empty list, so a filter that matches nothing still
    // expects a header-only file.
    QString text = QString::fromUtf8(kTitles) + QStringLiteral("\r\n");
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    // Bytes are compared as UTF-8, so the accented titles and the byte-order mark in front must
    // match exactly.
    return "\xEF\xBB\xBF" + text.toStdString();
}

// Each test starts from the DatabaseTestCase database with the warehouse rows added. run() builds
// and renders Annex II through buildAnnex and renderAnnex, which gives both the spreadsheet and
// the printed document to check.
class StockFlowTest : public DatabaseTestCase {
protected:
    void SetUp() override {
        // The base SetUp must run first, because the inserts go through the connection it
        // provides.
        DatabaseTestCase::SetUp();
        for (const char* s : kWarehouse)
            exec(QString::fromUtf8(s));
    }

    // month is 1 to 12 and entity is the combo text, such as "00 - CONSOLIDADO" or "02 - FUNDO
    // MUNICIPAL DE SAUDE". The two empty arguments are passed empty.
    AnnexOutput run(int month, const QString& entity, const AnnexOptions& options) {
        AnnexRequest r = annexRequest(db, month, entity, {}, {}, options);
        // The client record is read from the same database. The command-line test inserts that
        // record by hand, together with the municipality name the header test looks for.
        r.client = AnnexClient::read(db);
        AnnexReport report = buildAnnex(stockFlowAnnex(), r);
        return renderAnnex(report);
    }
};

// Per filter and month, the lines in print order. March, all destinations:
// rice (00100100001) opens with 100 in less 30 and 10 out in February (the
// open requisition's 999 do not count, nor does the exit delivered on 2 March
// count again in March); its two March lines chain 60 -> 45 -> 65; the
// namesake rice (00100100009) keeps its own stock; the beans dated 28 March
// and delivered in April are March's entry and April's stock before.
TEST_F(StockFlowTest, EachLineStartsFromTheStockTheLineBeforeLeft) {
    // Rice in KG: February gives 100 in, then 30 and 10 out, so 60 before. The post's 15 out
    // leaves 45, then the school's 40 in and 20 out leave 65, and 110 over 40 gives the average
    // cost 2,75. Beans: 50 before, and 20,5 in at 61,50 gives 3,00 and ends at 65,5.
    const QString march =
        QStringLiteral("ARROZ;KG;60;0;15;45;;;COZINHA DO POSTO|ARROZ;KG;45;40;20;65;2,75;110,00;MERENDA|"
                       "ARROZ;SC;30;0;17;13;;;MERENDA|FEIJAO;KG;50;20,5;5;65,5;3,00;61,50;COZINHA DO POSTO");
    // One scenario holds the month and entity text as the window passes them, the options map, the
    // expected CSV lines joined by '|', and the destination heading the page must show, or null
    // when it must show none.
    struct Case {
        const char* name;
        int month;
        const char* entity;
        AnnexOptions options;
        QString lines; // '|' between lines
        const char* unitLine;
    } cases[] = {
        {"march, all destinations", 3, "00 - CONSOLIDADO", {}, march, nullptr},
        {"april opens where march closed",
         4,
         "00 - CONSOLIDADO",
         {},
         "ARROZ;KG;65;0;5;60;;;MERENDA",
         nullptr},
        {"one destination, its stock before from its own movement",
         3,
         "00 - CONSOLIDADO",
         {{"destination", " 000000001 "}},
         "ARROZ;KG;70;40;20;90;2,75;110,00;MERENDA|ARROZ;SC;30;0;17;13;;;MERENDA",
         "UNIDADE/SETOR: ESCOLA A"},
        // The post only ever received rice as exits: its stock of rice is negative, as the data say.
        {"the entity's destinations",
         3,
         "02 - FUNDO MUNICIPAL DE SAUDE",
         {{"by-entity", "1"}, {"destination", "000000001"}},
         "ARROZ;KG;-10;0;15;-25;;;COZINHA DO POSTO|FEIJAO;KG;50;20,5;5;65,5;3,00;61,50;COZINHA DO POSTO",
         nullptr},
        {"by entity when consolidated: everything",
         3,
         "00 - CONSOLIDADO",
         {{"by-entity", "1"}},
         march,
         nullptr},
        {"a code no destination has filters as typed",
         3,
         "00 - CONSOLIDADO",
         {{"destination", "123"}},
         {},
         nullptr},
        {"typed text cannot change the statement",
         3,
         "00 - CONSOLIDADO",
         {{"destination", "000000001') OR ('1'='1"}},
         {},
         nullptr},
    };
    // Destination 000000001 alone: its rice opens with its own 100 in less 30 out, which is 70,
    // since the post's 10 is excluded, and March's 40 in and 20 out give 90. The spaced code still
    // matches. With by-entity set, the destination option has no effect and only the post's cost
    // centre counts, so its rice goes from -10 to -25.
    for (const Case& c : cases) {
        // Names the failing case in any assertion message inside this iteration.
        SCOPED_TRACE(c.name);
        const AnnexOutput out = run(c.month, QString::fromUtf8(c.entity), c.options);
        ASSERT_TRUE(out.ok()) << out.document.error.toStdString();
        // An empty QString split on '|' gives one empty element, which would add a blank CRLF
        // line, so an empty expectation is mapped to no lines.
        const QStringList lines = c.lines.isEmpty() ? QStringList() : c.lines.split('|');
        EXPECT_EQ(out.csv.bytes().toStdString(), csvOf(lines));
        const QString page = out.document.pageText(0);
        // Checked both ways: the heading must be present exactly when the case names one, so a
        // consolidated or by-entity page that prints it also fails.
        EXPECT_EQ(page.contains("UNIDADE/SETOR:"), c.unitLine != nullptr) << page.toStdString();
        if (c.unitLine) {
            EXPECT_TRUE(page.contains(QString::fromUtf8(c.unitLine))) << page.toStdString();
        }
    }
}

// Entity 02 by entity for March. The figures checked below (-25 rice, 65,5 beans at 3,00) come
// from the post's lines in the case table.
TEST_F(StockFlowTest, PrintsTheHeaderColumnsAndWarehouseSignatures) {
    const AnnexOutput out = run(3, "02 - FUNDO MUNICIPAL DE SAUDE", {{"by-entity", "1"}});
    ASSERT_TRUE(out.ok()) << out.document.error.toStdString();
    // The two lines fit one page, so the footer must read page 1 of 1.
    ASSERT_EQ(out.document.pages.size(), 1);
    const QString page = out.document.pageText(0);
    for (const char* text :
         {"MUNICIPIO TESTE", "ANEXO II", "DEMONSTRATIVO DO FLUXO DE ALMOXARIFADO",
          "Entidade: FUNDO MUNICIPAL DE SAUDE", "Referência : MARÇO DE 2011", "Descrição do Material",
          "Custo Médio", "-25", "65,5", "3,00", "Gestor", "Responsável p/ Almoxarifado", "Página 1 de 1"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(text))) << text << "\n" << page.toStdString();
    EXPECT_FALSE(page.contains("VINGRUPO")) << "no funding-link line";

    // destinationName matches only the stored nine-digit code, so "2" finds nothing. The search
    // window below, asked by code, resolves "2" to 000000002.
    EXPECT_EQ(destinationName(db, "000000002").value_or("?"), "POSTO B");
    EXPECT_FALSE(destinationName(db, "2").has_value());
}

TEST_F(StockFlowTest, WindowFiltersByDestinationOrEntityAndPrintsItsOwnMonth) {
    // While this scope lives, printing hands its document to viewer.shown instead of displaying
    // it.
    RecordingReportViewer viewer;
    ScopedReportViewer scope(viewer);
    AnnexSelection s = AnnexSelection::of(3, "2011");
    s.setEntity("02 - FUNDO MUNICIPAL DE SAUDE");
    // The window is built for Annex II with the March selection of entity 02. runModal replaces
    // the modal loop, so each dialog it would open is logged and answered here.
    TFAnexo_II_Novo w(*findAnnex("II"), db, s, nullptr);
    QStringList searches;
    QString pick; // the code the search "chooses"; empty: the user goes back
    // Cancels unless a code is set and the dialog is the destination search. Otherwise it types
    // the code, searches by code and accepts.
    w.runModal = [&](QWidget* dialog) {
        searches << dialog->metaObject()->className();
        auto* search = qobject_cast<TFrmPesqDestino*>(dialog);
        if (pick.isEmpty() || !search)
            return int(mrCancel);
        search->searchField()->setText(pick);
        search->setOption(DestinationOption::Code);
        search->pesquisar();
        return int(mrOk);
    };
    // The title shows only the entity's two-digit code. The list test below checks the
    // consolidated form.
    EXPECT_EQ(w.windowTitle(), "Almoxarifado (Empresa: 02)");
    EXPECT_EQ(w.monthBox()->currentText(), QString::fromUtf8("03 - Março"));
    EXPECT_TRUE(w.byDestination()->isChecked());

    // A code that exists fills the name directly, without opening any search.
    w.codeField()->setText("000000001");
    w.checkDestination();
    EXPECT_EQ(w.nameField()->text(), "ESCOLA A");
    EXPECT_TRUE(searches.isEmpty());
    // Leaving the field for another control with an unknown code opens the
    // search (going back keeps the code as typed); another window coming
    // above it (the search itself, the preview) does not.
    w.codeField()->setText("123");
    // Both events go straight to the field, so the focus reason is the only difference between
    // this check and the next.
    QFocusEvent deactivated(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(w.codeField(), &deactivated);
    EXPECT_TRUE(searches.isEmpty());
    QFocusEvent tabbedAway(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w.codeField(), &tabbedAway);
    // Only tabbing away opened the search. With pick empty it was cancelled, so the typed code
    // stays, the name stays empty, and options() still carries "123" as typed, the same filter as
    // the annex case that returns no rows.
    EXPECT_EQ(searches, QStringList{"TFrmPesqDestino"});
    EXPECT_EQ(w.codeField()->text(), "123");
    EXPECT_TRUE(w.nameField()->text().isEmpty());
    EXPECT_EQ(w.options().value("destination"), "123");
    // F2 opens it too; the chosen destination fills both fields.
    pick = "2";
    // With pick "2" the search accepts and writes back the full code and its name.
    QTest::keyClick(w.codeField(), Qt::Key_F2);
    EXPECT_EQ(searches.size(), 2);
    EXPECT_EQ(w.codeField()->text(), "000000002");
    EXPECT_EQ(w.nameField()->text(), "POSTO B");
    // Clearing the code and checking again must also clear the old name.
    w.codeField()->clear();
    w.checkDestination();
    EXPECT_TRUE(w.nameField()->text().isEmpty());

    // Choosing by entity hides the destination group, and options() then holds by-entity alone.
    w.byEntity()->setChecked(true);
    EXPECT_TRUE(w.destinationGroup()->isHidden());
    EXPECT_EQ(w.options(), (AnnexOptions{{"by-entity", "1"}}));

    // The month of the window's own box, March changed to April: the
    // school's rice opens April with 90 and one exit of 5.
    w.byDestination()->setChecked(true);
    EXPECT_FALSE(w.destinationGroup()->isHidden());
    w.codeField()->setText("000000001");
    w.checkDestination();
    // Index 3 is April, since March showed at index 2. Printing must take the month from this box,
    // not from the selection the window was opened with.
    w.monthBox()->setCurrentIndex(3);
    w.imprimir();
    ASSERT_EQ(viewer.shown.size(), 1);
    const QString page = viewer.shown[0].doc.pageText(0);
    // The school's rice closed March at 90, and April's one exit of 5 (requisition 8) leaves 85.
    for (const char* text : {"Referência : ABRIL DE 2011", "UNIDADE/SETOR: ESCOLA A", "ARROZ", "90", "85"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(text))) << text << "\n" << page.toStdString();
    EXPECT_EQ(w.result(), 0) << "the window stays open after printing";
    // Set ANNEX_SHOTS to a folder to save a picture of the window. Otherwise nothing is shown.
    if (const QString shots = qEnvironmentVariable("ANNEX_SHOTS"); !shots.isEmpty()) {
        w.show();
        w.grab().save(shots + "/anexo_ii.png");
    }
}

// The annex list opens each window with the month and entity chosen in it. runModal logs the title
// and cancels, so nothing stays open.
TEST_F(StockFlowTest, TheAnnexListOpensTheWindowWithTheEntityInItsTitle) {
    TfrmAnexosTCE list(db, nullptr);
    QStringList opened;
    list.runModal = [&](QWidget* w) {
        opened << w->windowTitle();
        return int(mrCancel);
    };
    // Row 1 is clicked once while consolidated and once after choosing entity 2, which gives the
    // two titles in that order.
    list.chooseMonth(3);
    list.clickRow(1);
    list.chooseEntity(2);
    list.clickRow(1);
    EXPECT_EQ(opened, (QStringList{"Almoxarifado (Consolidado)", "Almoxarifado (Empresa: 02)"}));
}

// The command line prints the same rows to the spreadsheet and a PDF.
TEST(StockFlowCommand, WritesTheDestinationsLinesAsCsvAndPdf) {
    // This test has no fixture, so the client and warehouse rows are inserted into the
    // installation's database through a named Firebird connection.
    TestInstallation inst;
    {
        const QString name = QStringLiteral("stock-flow-fill");
        QString error;
        ASSERT_TRUE(openFirebird(name, {inst.databasePath(), QString()}, &error)) << error.toStdString();
        {
            // The inner scope ends the QSqlDatabase and QSqlQuery copies before closeFirebird
            // runs, so no handle to the named connection is still alive when it closes.
            QSqlDatabase db = QSqlDatabase::database(name);
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec("INSERT INTO CADCLI (MEXER, CLNT1) VALUES ('2011', 'MUNICIPIO TESTE')"));
            for (const char* s : kWarehouse)
                ASSERT_TRUE(q.exec(QString::fromUtf8(s))) << s << q.lastError().text().toStdString();
        }
        closeFirebird(name);
    }
    const QString csv = inst.folder() + "/ii.csv", pdf = inst.folder() + "/ii.pdf";
    // Same filter as the single-destination case, March and destination 000000001, with both
    // outputs written into the installation folder.
    const CliRun r =
        runCli({"annex", "II", "--month", "3", "--destination", "000000001", "--csv", csv, "--out", pdf},
               inst.folder());
    ASSERT_EQ(r.exitCode, 0) << r.output.toStdString();
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The CSV must match the single-destination lines of the fixture test byte for byte.
    EXPECT_EQ(f.readAll().toStdString(),
              csvOf({"ARROZ;KG;70;40;20;90;2,75;110,00;MERENDA", "ARROZ;SC;30;0;17;13;;;MERENDA"}));
    QFile p(pdf);
    ASSERT_TRUE(p.open(QIODevice::ReadOnly));
    // Only the PDF signature at the start of the file is checked.
    EXPECT_TRUE(p.read(5).startsWith("%PDF"));
}

} // namespace
