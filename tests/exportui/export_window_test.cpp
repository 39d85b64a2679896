// The export window over a test installation: month choice, input messages,
// a run that writes the files and fills both lists, the error-list share,
// cancellation between files, the files kept when the window closes, the
// text editor, and the error report.
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "export/ErrorReport.h"
#include "export/ExportFileJob.h"
#include "export/ExportFiles.h"
#include "export/ui/CashAccountHelp.h"
#include "export/ui/ExportListViews.h"
#include "export/ui/TfrmGeraArquivoTXT.h"
#include "report/ReportViewer.h"
#include "sagres/RecordBuilder.h"
#include "shell/FirebirdConnection.h"
#include "shell/IniFile.h"
#include "shell/VeldIni.h"
#include "shell/ui/WindowRegistry.h"
#include "viewer/DeliveryModel.h"
#include "viewer/ui/DeliveryViewer.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <map>

namespace {

// The window without its modal help picture, which a test cannot close.
class Window : public TfrmGeraArquivoTXT {
public:
    using TfrmGeraArquivoTXT::TfrmGeraArquivoTXT;
    // Counts the window's calls for the cash-account help: the January run expects 1, and the run
    // with errors expects 0.
    int helpShown = 0;

protected:
    // A counter stands in for the modal picture, so gerarArquivos can return without anyone
    // clicking.
    void openCashAccountHelp() override { ++helpShown; }
};

// Each test gets its own Firebird connection to the test installation's database, with CADCLI
// reduced to one municipality row and entity 1 added. Dialogs and report viewers are scripted for
// as long as the fixture lives, through the scoped members.
class ExportWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The static counter gives every test a new connection name (exportui_1, exportui_2, ...),
        // so this test never reuses the name of a connection opened by an earlier one.
        static int serial = 0;
        m_name = QStringLiteral("exportui_%1").arg(++serial);
        QString err;
        ASSERT_TRUE(openFirebird(m_name, FirebirdSettings{install.databasePath(), QString()}, &err))
            << err.toStdString();
        db = QSqlDatabase::database(m_name);
        QSqlQuery q(db);
        // Clearing the table first leaves CADCLI holding only the row inserted below.
        ASSERT_TRUE(q.exec("DELETE FROM CADCLI"));
        ASSERT_TRUE(
            q.exec("INSERT INTO CADCLI (MEXER, CLNT1, ENDERE, CGC) VALUES "
                   "('2011', 'PREFEITURA MUNICIPAL DE TESTE', 'PRACA CENTRAL, 1', '06.553.564/0001-28')"));
        // Entity 1, named PREFEITURA with unit 123456, is the one that
        // TypedEntityBringsItsNameAndUnitOrIsRefused brings back by typing "1".
        ASSERT_TRUE(
            q.exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (1, 'PREFEITURA', 123456)"));
    }
    void TearDown() override {
        // The handle is released before closeFirebird, so this fixture holds no copy of the
        // connection while it is closed.
        db = QSqlDatabase();
        closeFirebird(m_name);
    }

    // Tests write CAMINHO, UNIDADE and PNLERRO here before building a window, and read them back
    // after it closes.
    QString parameterFile() const { return install.dataFolder() + "/TCEPIPARAM.ini"; }
    // The trailing separator matters: the same folder without it is refused (see
    // InputMessagesComeFromTheRun).
    QString outFolder() const { return out.path() + "/"; }

    // March of 2011 for entity 1 into the output folder; the pre-flight checks
    // pass and every writer is the real one unless `writers` replaces it.
    void prepare(TfrmGeraArquivoTXT& w, std::map<int, FileWriter> writers = {}, int monthIndex = 2) {
        // The index is zero-based: the default 2 is March, which gives the 032011 in every file
        // name, and 0 is January.
        w.chooseMonth(monthIndex);
        w.findChild<QLineEdit*>("edCaminho")->setText(outFolder());
        w.findChild<QLineEdit*>("edEmpresa")->setText("1");
        w.findChild<QLineEdit*>("edUnidade")->setText("123456");
        // The writers map is captured by value, so it outlives prepare. Each run then gets a
        // pre-flight that always passes, and a lookup that uses the map's writer for a file number
        // when there is one and otherwise that file's own write.
        w.setRunSetup([writers](ExportRun& run) {
            run.setPreflight([](const ExportRunValues&, QSqlDatabase) { return true; });
            run.setWriterLookup([writers](int n) {
                auto it = writers.find(n);
                return it == writers.end() ? FileWriter(exportFile(n).write) : it->second;
            });
        });
    }

    // A writer that logs two problems of one subject (and one repeated) and writes one record.
    static FileWriter withErrors() {
        // Two subjects that differ only in case, on the same key 0201, are logged together with a
        // third key, 0202. The error grid shows three rows from the first three calls, so the
        // repeat of subject and key is left out whatever its case.
        return [](ExportFileJob& job) {
            job.error("UNIDADE ORCAMENTARIA", "0201", "Unidade sem Código SAGRES", "Relacione a unidade.");
            job.error("Unidade Orcamentaria", "0201", "repetido", "ignorado");
            job.error("UNIDADE ORCAMENTARIA", "0202", "Unidade sem Código SAGRES", "Relacione a unidade.");
            job.error("PPA/LDO", "", "PPA não cadastrado", "Cadastre o PPA no módulo de planejamento.");
            // An empty record built from the file's own layout. Writing it is why Programas (file
            // 3) shows "1" in the list's count column and one row in the viewer.
            RecordBuilder rec(job.file().layout);
            job.write(rec);
            job.rowsFound();
        };
    }

    // Gives the database path, the data folder that holds the parameter file, and the folder where
    // the run's LOG_ERROS.XML appears.
    TestInstallation install;
    QTemporaryDir out;
    QSqlDatabase db;
    ScriptedDialogs dialogs;
    // Declared after dialogs, so dialogs exists when this scope installs it, and still exists when
    // the scope is destroyed first, since members are destroyed in reverse order.
    ScopedDialogs scoped{dialogs};
    RecordingReportViewer reports;
    // Same order as above: reports is declared before the scope that installs it.
    ScopedReportViewer scopedReports{reports};

private:
    QString m_name;
};

} // namespace

TEST(ExportWindow, OpensInsideTheMainWindow) {
    registerWindows();
    const RegisteredWindow* w = registeredWindow("btnGerarArquivos");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->mode, WindowMode::Inner);
}

// These values are written before the window is built, so the constructor reads path and unit from
// PCEPI.
TEST_F(ExportWindowTest, MonthChoiceSetsThePeriodAndTheOptions) {
    IniFile::write(parameterFile(), "PCEPI", "CAMINHO", "/dados/sagres/");
    IniFile::write(parameterFile(), "PCEPI", "UNIDADE", "654321");
    Window w(db, nullptr);
    EXPECT_EQ(w.findChild<QLabel*>("lblTitulo")->text(), "S A G R E S  -  2011");
    EXPECT_EQ(w.findChild<QLineEdit*>("edCaminho")->text(), "/dados/sagres/");
    EXPECT_EQ(w.findChild<QLineEdit*>("edUnidade")->text(), "654321");
    auto* inicial = w.findChild<QCheckBox*>("chINICIAL");
    auto* elenco = w.findChild<QCheckBox*>("chElenco");
    EXPECT_FALSE(inicial->isChecked());
    EXPECT_TRUE(w.findChild<QCheckBox*>("chConsolidado")->isChecked());

    // January turns Elenco on and INICIAL off, and February does the reverse. February's last day
    // is the 28th in 2011, and request().month is one-based, so index 1 gives 2.
    w.chooseMonth(0);
    EXPECT_FALSE(inicial->isChecked());
    EXPECT_TRUE(elenco->isChecked());
    EXPECT_EQ(w.period().first, QDate(2011, 1, 1));
    EXPECT_EQ(w.period().last, QDate(2011, 1, 31));
    w.chooseMonth(1);
    EXPECT_TRUE(inicial->isChecked());
    EXPECT_FALSE(elenco->isChecked());
    EXPECT_EQ(w.period().last, QDate(2011, 2, 28));
    EXPECT_EQ(w.request().month, 2);
}

TEST_F(ExportWindowTest, InputMessagesComeFromTheRun) {
    Window w(db, nullptr);
    prepare(w);
    // The folder exists, but without the trailing separator it is refused as Folder input: a
    // message is shown and nothing is written.
    w.findChild<QLineEdit*>("edCaminho")->setText(out.path()); // exists, but no trailing separator
    EXPECT_EQ(w.gerarArquivos().input, ExportInput::Folder);
    EXPECT_EQ(dialogs.last().text, "Caminho Onde Serão Salvos o Arquivos Não Existe ou Está Inacessível!");
    EXPECT_TRUE(QDir(out.path()).entryList(QDir::Files).isEmpty());

    // No month was chosen, so the run stops at Month input, and the generate button stays usable.
    Window none(db, nullptr);
    EXPECT_EQ(none.gerarArquivos().input, ExportInput::Month);
    EXPECT_EQ(dialogs.last().text, "Escolha o Mês de Referência !");
    EXPECT_TRUE(none.findChild<QPushButton*>("btnGeraArq")->isEnabled());
}

TEST_F(ExportWindowTest, EntityPickedFillsTheUnitOrWarns) {
    Window w(db, nullptr);
    auto* unidade = w.findChild<QLineEdit*>("edUnidade");
    unidade->setText("111");
    // A null unit empties the unit field and shows one warning. The second call, with unit 123456,
    // fills the field and leaves the dialog count at 1.
    w.setEntity(2, "CAMARA", QVariant());
    EXPECT_EQ(w.findChild<QLineEdit*>("edEmpresa")->text(), "2");
    EXPECT_EQ(w.findChild<QLabel*>("lblEmpresa")->text(), "CAMARA");
    EXPECT_EQ(unidade->text(), QString()); // not the previous entity's unit
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.last().title, "Atenção");
    EXPECT_TRUE(dialogs.last().text.startsWith("Antes de Gerar os Arquivos Certifique-se"));

    w.setEntity(1, "PREFEITURA", 123456);
    EXPECT_EQ(unidade->text(), "123456");
    EXPECT_EQ(dialogs.shown.size(), 1);
}

TEST_F(ExportWindowTest, TypedEntityBringsItsNameAndUnitOrIsRefused) {
    QSqlQuery q(db);
    ASSERT_TRUE(
        q.exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (2, 'CAMARA MUNICIPAL', 654321)"));
    Window w(db, nullptr);
    prepare(w);
    auto* empresa = w.findChild<QLineEdit*>("edEmpresa");
    auto* unidade = w.findChild<QLineEdit*>("edUnidade");
    auto* nome = w.findChild<QLabel*>("lblEmpresa");
    empresa->setText("2");
    // Looks up the typed number in TABEMPRESA, where entity 2 was inserted above with its name and
    // unit.
    EXPECT_TRUE(w.entityTyped());
    EXPECT_EQ(nome->text(), "CAMARA MUNICIPAL");
    EXPECT_EQ(unidade->text(), "654321");

    // An unknown number: refused, and no run names files after the old unit.
    empresa->setText("7");
    // Entity 7 does not exist: the run refuses Entity input, clears the name label and writes no
    // file.
    EXPECT_EQ(w.gerarArquivos().input, ExportInput::Entity);
    EXPECT_EQ(dialogs.last().text, "Entidade Contábil 7 não Encontrada!");
    EXPECT_EQ(nome->text(), QString());
    EXPECT_TRUE(QDir(out.path()).entryList(QDir::Files).isEmpty());

    // Typed and never left: the run looks it up first.
    empresa->setText("1");
    // Here the lookup happens inside gerarArquivos, before any file is written, and the files then
    // carry unit 123456.
    EXPECT_EQ(w.gerarArquivos().end, ExportEnd::Finished);
    EXPECT_EQ(nome->text(), "PREFEITURA");
    EXPECT_TRUE(QFile::exists(outFolder() + "123456032011Orcamento.txt"));
    EXPECT_TRUE(w.summary().startsWith("Resumo: 41 arquivos - ")) << w.summary().toStdString();
    EXPECT_FALSE(w.findChild<QPushButton*>("BitParar")->isEnabled()); // nothing runs
}

TEST_F(ExportWindowTest, FolderButtonTakesAnExistingFolder) {
    Window w(db, nullptr);
    auto* caminho = w.findChild<QLineEdit*>("edCaminho");
    caminho->setText("/antes/");
    // Each click takes the next pick. A folder that does not exist leaves the field as it was, an
    // empty pick leaves it too, and an existing folder is taken.
    dialogs.folderPicks << out.filePath("nao-existe") + "/" << QString() << outFolder();
    auto* pasta = w.findChild<QPushButton*>("btnPasta");
    pasta->click();
    EXPECT_EQ(caminho->text(), "/antes/");
    pasta->click(); // "Sair" in the picker
    EXPECT_EQ(caminho->text(), "/antes/");
    pasta->click();
    EXPECT_EQ(caminho->text(), outFolder());
}

TEST_F(ExportWindowTest, RunWritesTheFilesAndShowsTheErrors) {
    IniFile::write(parameterFile(), "PCEPI", "PNLERRO", "99");
    {
        Window w(db, nullptr);
        w.resize(1000, 700);
        prepare(w, {{3, withErrors()}});
        EXPECT_FALSE(w.errorListVisible());
        const ExportResult r = w.gerarArquivos();
        EXPECT_EQ(r.end, ExportEnd::Finished);

        auto* files = w.findChild<QTreeWidget*>("lstArquivos");
        // There is one row for every entry of exportFiles, including files with no rows, such as
        // Orcamento.
        ASSERT_EQ(files->topLevelItemCount(), int(exportFiles().size()));
        EXPECT_EQ(files->topLevelItem(0)->text(0), "123456032011Orcamento.txt");
        // Row 2 is file 3, Programas. Its columns are name, record count, today's date, size in Kb
        // and the full native path.
        QTreeWidgetItem* programas = files->topLevelItem(2);
        EXPECT_EQ(programas->text(0), "123456032011Programas.txt");
        EXPECT_EQ(programas->text(1), "1");
        EXPECT_EQ(programas->text(2), QDate::currentDate().toString("dd/MM/yyyy"));
        EXPECT_TRUE(programas->text(3).endsWith(" Kb"));
        EXPECT_EQ(programas->text(4), QDir::toNativeSeparators(outFolder() + "123456032011Programas.txt"));
        for (const ExportFile& f : exportFiles())
            EXPECT_TRUE(QFile::exists(outFolder() + "123456032011" + f.layout.fileName)) << f.layout.fileName;

        auto* errors = w.findChild<QTableView*>("grdErros");
        // Three rows come from withErrors' four calls, and row 1, column 3 holds the second unit
        // key, 0202. Rows 0 and 1 get the two shades checked below, with black text.
        ASSERT_EQ(errors->model()->rowCount(), 3);
        EXPECT_EQ(errors->model()->index(1, 3).data().toString(), "0202");
        EXPECT_EQ(errors->model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(),
                  QColor(226, 241, 241));
        EXPECT_EQ(errors->model()->index(1, 0).data(Qt::BackgroundRole).value<QColor>(),
                  QColor(184, 220, 220));
        EXPECT_EQ(errors->model()->index(1, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
        EXPECT_TRUE(w.errorListVisible());
        EXPECT_EQ(w.fileListShare(), 50); // "99" stands for the default share
        EXPECT_TRUE(
            dialogs.texts().contains("Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir"));
        auto* imprimir = w.findChild<QPushButton*>("btnVisualizar");
        EXPECT_FALSE(imprimir->isHidden());
        EXPECT_TRUE(imprimir->isEnabled());
        // The run stored its output folder back as CAMINHO.
        EXPECT_EQ(IniFile(parameterFile()).value("PCEPI", "CAMINHO"), outFolder());
        EXPECT_EQ(w.helpShown, 0);

        // Printing opens the report viewer once, at page width, with the error report's title on
        // page 0.
        imprimir->click();
        ASSERT_EQ(reports.shown.size(), 1);
        EXPECT_EQ(reports.shown[0].zoom, ReportZoom::PageWidth);
        EXPECT_TRUE(reports.shown[0].doc.pageText(0).contains("RELATORIO DE ERROS EXPORTAÇÃO SAGRES"));
        w.close();
    }
    // Closing kept the share and the run's log.
    EXPECT_EQ(IniFile(parameterFile()).value("PCEPI", "PNLERRO"), "50");
    // The run's log is written to the installation folder as DATAPACKET XML that holds the logged
    // problem texts.
    QFile log(install.folder() + "/LOG_ERROS.XML");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(xml.contains("DATAPACKET"));
    EXPECT_TRUE(xml.contains("PPA não cadastrado")) << xml.left(400).toStdString();
}

TEST_F(ExportWindowTest, ErrorListClosedAtFullHeightStaysHidden) {
    // "100" gives the whole height to the file list, so even after a run with errors the error
    // list stays hidden.
    IniFile::write(parameterFile(), "PCEPI", "PNLERRO", "100");
    {
        Window w(db, nullptr);
        w.resize(1000, 700);
        prepare(w, {{3, withErrors()}});
        w.gerarArquivos();
        EXPECT_FALSE(w.errorListVisible());
        EXPECT_EQ(w.fileListShare(), 100);
        // The stored value is blanked inside the block, and "100" is read back after it. This
        // shows the window writes its share again when it is destroyed without a close.
        IniFile::write(parameterFile(), "PCEPI", "PNLERRO", "");
    } // destroyed with the main window, without a close of its own
    EXPECT_EQ(IniFile(parameterFile()).value("PCEPI", "PNLERRO"), "100");
    QFile log(install.folder() + "/LOG_ERROS.XML");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains("PPA não cadastrado"));
}

TEST_F(ExportWindowTest, CancelTakesEffectAfterTheFileBeingWritten) {
    // A file left by an earlier run under the name of a file after number 14. The cancelled run
    // must leave its content as it is.
    const QString old = outFolder() + "123456032011EmpenhoEstorno.txt";
    {
        QFile f(old);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("earlier run");
    }
    Window w(db, nullptr);
    // "Cancelar" clicked while file 14 is written.
    prepare(w, {{14, [&w](ExportFileJob& job) {
                     w.findChild<QPushButton*>("BitParar")->click();
                     job.noRows();
                 }}});
    EXPECT_EQ(w.gerarArquivos().end, ExportEnd::Cancelled);
    EXPECT_EQ(dialogs.last().text, "Operação Cancelada!!");
    auto* files = w.findChild<QTreeWidget*>("lstArquivos");
    EXPECT_EQ(files->topLevelItemCount(), 14);
    QFile f(old);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "earlier run");
    // After the cancel, a new run can be started, and the print button stays hidden.
    EXPECT_TRUE(w.findChild<QPushButton*>("btnGeraArq")->isEnabled());
    EXPECT_TRUE(w.findChild<QPushButton*>("btnVisualizar")->isHidden());
    // The summary tells what the folder now holds: 14 files of this run,
    // one left from an earlier run, the others missing.
    EXPECT_TRUE(w.summary().contains("interrompida após 14 de 41 arquivos")) << w.summary().toStdString();
    EXPECT_TRUE(
        w.summary().contains("14 arquivos desta exportação, 1 de uma exportação anterior, não atualizados, "
                             "26 ausentes"))
        << w.summary().toStdString();
}

TEST_F(ExportWindowTest, JanuaryEndsWithTheCashAccountHelp) {
    Window w(db, nullptr);
    prepare(w, {}, 0);
    // Replaces the setup that prepare installed: every file reports no rows, so January's run ends
    // with nothing written.
    w.setRunSetup([](ExportRun& run) {
        run.setPreflight([](const ExportRunValues&, QSqlDatabase) { return true; });
        run.setWriterLookup([](int) { return FileWriter(&ExportFileJob::noRows); });
    });
    EXPECT_EQ(w.gerarArquivos().end, ExportEnd::Finished);
    const QStringList texts = dialogs.texts();
    ASSERT_GE(texts.size(), 2);
    // The "nothing to export" message comes second to last, followed by the January reminder,
    // after which the help runs once.
    EXPECT_EQ(texts[texts.size() - 2], "Nenhum Arquivo para Ser Exportado....!");
    EXPECT_EQ(texts.last(),
              "Não Esqueça de Relacionar a Conta Caixa no Sagres como Mostra a Figura a Seguir!");
    EXPECT_EQ(w.helpShown, 1);

    // The help window is built directly, because Window replaces the one the run would open.
    CashAccountHelp help;
    EXPECT_EQ(help.windowTitle(), "Configurando Conta Caixa no SAGRES");
    EXPECT_NE(help.findChild<QPushButton*>("btnVoltar"), nullptr);
    EXPECT_FALSE(CashAccountHelp::picture().isNull());
}

// The editor gets the file's path as one argument, whatever the path holds.
TEST_F(ExportWindowTest, DoubleClickOpensTheFileInTheTextEditor) {
    QTemporaryDir tools;
    const QString argsFile = tools.filePath("args.txt");
    const QString editor = tools.filePath("editor.sh");
    {
        QFile script(editor);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The script writes its argument count and first argument, separated by "|", into
        // args.txt. A path split into several arguments or run through a shell would show up
        // there.
        script.write(
            QStringLiteral("#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '%1'\n").arg(argsFile).toUtf8());
    }
    // The script needs the owner's execute bit to be started as the editor.
    QFile::setPermissions(editor, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(setBlocoNotas(editor));

    // The folder name holds an accented letter, an apostrophe, a semicolon and $(x). The expected
    // "1|..." below shows the editor received the whole path as one argument.
    const QString folder = out.filePath("saída d'água; $(x)") + "/";
    ASSERT_TRUE(QDir().mkpath(folder));
    Window w(db, nullptr);
    prepare(w, {{3, withErrors()}});
    w.findChild<QLineEdit*>("edCaminho")->setText(folder);
    w.gerarArquivos();
    // Row 2 is Programas, the only file here with a written record.
    EXPECT_FALSE(w.abrirArquivo(0)); // Orcamento has no line: no path in its row
    ASSERT_TRUE(w.abrirArquivo(2));
    QElapsedTimer t;
    t.start();
    // abrirArquivo returns before the script has written, so the test polls for up to 5 s in 50 ms
    // steps, then waits 100 ms more for printf to finish.
    while (!QFile::exists(argsFile) && t.elapsed() < 5000)
        QTest::qWait(50);
    QTest::qWait(100);
    QFile args(argsFile);
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(args.readAll()), "1|" + folder + "123456032011Programas.txt");

    // setBlocoNotas accepts a path with no program behind it, and opening a file through it then
    // fails.
    ASSERT_TRUE(setBlocoNotas(tools.filePath("missing-editor")));
    EXPECT_FALSE(w.abrirArquivo(2));
}

// "Visualizar Campos" (menu of the file list and button) opens the viewer on
// the row's file; a row without a written file gets a message instead.
TEST_F(ExportWindowTest, VisualizarCamposOpensTheViewerOnTheFile) {
    Window w(db, nullptr);
    prepare(w, {{3, withErrors()}});
    w.gerarArquivos();
    auto* list = w.findChild<QTreeWidget*>("lstArquivos");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->actions().size(), 1);
    EXPECT_EQ(list->actions()[0]->text(), QStringLiteral("Visualizar Campos"));
    EXPECT_TRUE(w.findChild<QPushButton*>("btnVisualizarCampos"));

    // The count is taken before the call, so exactly one new message can be checked.
    const qsizetype shown = dialogs.shown.size();
    EXPECT_FALSE(w.visualizarCampos(0)); // Orcamento has no line: no path in its row
    ASSERT_EQ(dialogs.shown.size(), shown + 1);
    EXPECT_EQ(dialogs.last().text, QStringLiteral("Selecione na lista um arquivo já gerado."));

    QString title;
    int rows = -1;
    QTimer poll;
    // The viewer is modal, so visualizarCampos blocks in its own event loop. This 20 ms timer runs
    // inside that loop, reads the viewer's title and row count, and accepts it so the call can
    // return.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* viewer = qobject_cast<DeliveryViewer*>(QApplication::activeModalWidget())) {
            title = viewer->windowTitle();
            rows = viewer->model()->rowCount();
            viewer->accept();
        }
    });
    poll.start(20);
    // With no argument, visualizarCampos works on the current row, which is set here to Programas.
    list->setCurrentItem(list->topLevelItem(2));
    EXPECT_TRUE(w.visualizarCampos());
    EXPECT_EQ(title, QStringLiteral("Visualizar Campos - 123456032011Programas.txt"));
    EXPECT_EQ(rows, 1);
}

TEST(ErrorReport, PdfShowsTheTitleAndTheGroups) {
    // Entries arrive out of order, and the unit subject comes in two spellings, to show that the
    // report sorts and merges them.
    ExportErrorLog log;
    log.ESCREVE_ERRO(5, "UNIDADE ORCAMENTARIA", "0202", "Unidade sem Código SAGRES",
                     "Relacione a unidade 0202.");
    log.ESCREVE_ERRO(2, "PPA/LDO", "", "PPA não cadastrado", "Cadastre o PPA.");
    log.ESCREVE_ERRO(5, "Unidade Orcamentaria", "0201", "Unidade sem Código SAGRES",
                     "Relacione a unidade 0201.");
    ErrorReportHeader header{"2011", "PREFEITURA MUNICIPAL DE TESTE", "PRACA CENTRAL, 1",
                             "06.553.564/0001-28"};
    QTemporaryDir dir;
    const QString pdf = dir.filePath("erros.pdf");
    QString error;
    ASSERT_TRUE(saveErrorReportPdf(log, header, pdf, &error)) << error.toStdString();

    QProcess p;
    // pdftotext must be on the PATH. With "-" as the output name, the layout text goes to standard
    // output.
    p.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* expected :
         {"RELATORIO DE ERROS EXPORTAÇÃO SAGRES", "Exercício: 2011", "PREFEITURA MUNICIPAL DE TESTE",
          "PRACA CENTRAL, 1", "06.553.564/0001-28", "Página 1 de 1", "Solução:"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    // Groups by subject, then key: PPA/LDO first, then the unit's two keys in order.
    const qsizetype ppa = text.indexOf("PPA/LDO");
    // Case-insensitive, because the subject was logged in two spellings.
    const qsizetype unit = text.indexOf("UNIDADE ORCAMENTARIA", 0, Qt::CaseInsensitive);
    const qsizetype k201 = text.indexOf("Relacione a unidade 0201.");
    const qsizetype k202 = text.indexOf("Relacione a unidade 0202.");
    EXPECT_TRUE(ppa >= 0 && unit > ppa && k201 > unit && k202 > k201) << text.toStdString();
    // Three entries give three "ID:" lines but only two subject headers, because the two spellings
    // share one.
    EXPECT_EQ(text.count("Tipo:"), 2); // one subject header for both spellings
    EXPECT_EQ(text.count("ID:"), 3);
}
