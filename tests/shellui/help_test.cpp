// The user's manual and its window: every link and help topic lands on a
// page that exists, the manual names every menu entry and every command of
// the command line, the search finds words without minding case or accents,
// and F1 opens the page of the window it is pressed in.
#include "annexes/AnnexCatalog.h"
#include "annexes/ui/AnnexWindow.h"
#include "check/ui/FindingsWindow.h"
#include "shell/FirebirdConnection.h"
#include "shell/Tdm.h"
#include "shell/UserManual.h"
#include "shell/ui/HelpWindow.h"
#include "shell/ui/TFrmPrincipalPI2011.h"
#include "shell/ui/WindowRegistry.h"
#include "viewer/ui/DeliveryViewer.h"

#include "CliRun.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// Every page's text in one, with runs of spaces as one (as HTML shows them).
QString manualText(const QString& onlyFile = {}) {
    // Joins the plain text of each page, or only the page whose file equals onlyFile, with line
    // breaks between. simplified() then collapses the whitespace so phrases match as a reader sees
    // them.
    QString all;
    for (const ManualPage& page : UserManual::pages())
        if (onlyFile.isEmpty() || page.file == onlyFile)
            all += UserManual::text(page.file) + QLatin1Char('\n');
    return all.simplified();
}

// Looks for the literal id="anchor" in the page's HTML.
bool hasAnchor(const QString& file, const QString& anchor) {
    return UserManual::html(file).contains(QStringLiteral("id=\"%1\"").arg(anchor));
}

// "file#anchor" names a page of the manual and, when it has one, an id in it.
QString brokenTarget(const QString& target) {
    // Splits "cadastros.html#gestores" into "cadastros.html" and "gestores"; with no '#' the
    // anchor is empty and only the page is checked.
    const QString file = target.section(QLatin1Char('#'), 0, 0);
    const QString anchor = target.section(QLatin1Char('#'), 1);
    // Returns a description of what is missing, or an empty string when the target resolves.
    if (UserManual::html(file).isEmpty())
        return QStringLiteral("no page ") + file;
    if (!anchor.isEmpty() && !hasAnchor(file, anchor))
        return QStringLiteral("no id ") + anchor + QStringLiteral(" in ") + file;
    return {};
}

} // namespace

// Requires at least ten pages, each non-empty UTF-8 HTML with a title. Every href in them must
// resolve to a page and, when it has an anchor, to an id.
TEST(UserManual, PagesLinksAndHelpTopicsResolve) {
    ASSERT_GE(UserManual::pages().size(), 10);
    static const QRegularExpression href(QStringLiteral("href=\"([^\"]+)\""));
    for (const ManualPage& page : UserManual::pages()) {
        const QString html = UserManual::html(page.file);
        ASSERT_FALSE(html.isEmpty()) << page.file.toStdString();
        EXPECT_TRUE(html.contains(QLatin1String("<meta charset=\"utf-8\">"))) << page.file.toStdString();
        EXPECT_FALSE(page.title.isEmpty()) << page.file.toStdString();
        for (auto it = href.globalMatch(html); it.hasNext();) {
            QString target = it.next().captured(1);
            // A same-page link such as "#x" is checked against its own file.
            if (target.startsWith(QLatin1Char('#')))
                target.prepend(page.file);
            EXPECT_EQ(brokenTarget(target), QString())
                << page.file.toStdString() << " -> " << target.toStdString();
        }
    }
    // The topics the windows have always used each open their own section.
    const struct {
        const char* topic;
        const char* page;
    } topics[] = {
        {"::/IDH_Topic1840.htm", "janela-principal.html"},
        {"::/IDH_Topic2200.htm", "cadastros.html#agentes-politicos"},
        {"::/IDH_Topic2210.htm", "cadastros.html#ordenadores"},
        {"::/IDH_Topic2220.htm", "cadastros.html#gestores"},
        {"::/IDH_Topic2230.htm", "cadastros.html#estatisticas"},
        {"::/IDH_Topic2240.htm", "relacionamentos.html#entidades"},
        {"::/IDH_Topic2250.htm", "relacionamentos.html#vinculos"},
        {"::/IDH_Topic2260.htm", "relacionamentos.html#receita-orcamentaria"},
        {"::/IDH_Topic2270.htm", "relacionamentos.html#receita-extra"},
        {"::/IDH_Topic2280.htm", "relacionamentos.html#despesa-extra"},
        {"::/IDH_Topic2290.htm", "utilitarios.html#elenco-contabil"},
        {"::/IDH_Topic2300.htm", "utilitarios.html#contas-correntes"},
        {"::/IDH_Topic2310.htm", "exportacao.html"},
        {"::/IDH_Topic2320.htm", "utilitarios.html#informacoes-gerais"},
        {"anexos.html#anexo-iii", "anexos.html#anexo-iii"},
        // Unknown topics open the first page instead of nothing.
        {"::/IDH_Topic9999.htm", "index.html"},
        {"", "index.html"},
        {"nenhuma.html", "index.html"},
    };
    // Each topic must map to a page and anchor that exist, and unknown, empty or non-manual topics
    // go to index.html.
    for (const auto& t : topics) {
        EXPECT_EQ(UserManual::pageForTopic(t.topic).toStdString(), t.page) << t.topic;
        EXPECT_EQ(brokenTarget(t.page).toStdString(), "") << t.topic;
    }
}

// Every visible top-level menu, each of its entries and each visible push button must appear in
// the manual in double quotes. Captions are compared after removing '&' and collapsing spaces.
TEST(UserManual, NamesEveryMenuEntryAndButtonOfTheMainWindow) {
    ScriptedDialogs d;
    ScopedDialogs scope(d);
    TFrmPrincipalPI2011 w({"sagrespi", kLaunchMarker, "ana"});
    const QString text = manualText();
    QStringList missing;
    auto check = [&](QString caption) {
        // e.g. "&Arquivo" is looked for as "\"Arquivo\"".
        caption = caption.remove(QLatin1Char('&')).simplified();
        if (!text.contains(QLatin1Char('"') + caption + QLatin1Char('"')))
            missing << caption;
    };
    for (QAction* top : w.menuBar()->actions()) {
        if (!top->isVisible())
            continue;
        check(top->text());
        for (QAction* entry : top->menu()->actions())
            if (!entry->isSeparator())
                check(entry->text());
    }
    for (QPushButton* b : w.findChildren<QPushButton*>())
        if (b->isVisibleTo(&w))
            check(b->text());
    // Joining the missing captions makes one failure list them all.
    EXPECT_EQ(missing.join(", ").toStdString(), "");
}

// Commands are read from the CLI's help output as lines that start with two spaces and a
// lower-case name. Each must appear as "sagrespi-cli <command>" on the command-line page, and each
// --option in that command's own usage must appear there too.
TEST(UserManual, NamesEveryCommandAndOptionOfTheCommandLine) {
    const CliRun help = runCli({"help"});
    ASSERT_EQ(help.exitCode, 0) << help.output.toStdString();
    QStringList commands;
    static const QRegularExpression commandLine(QStringLiteral("^  ([a-z][a-z-]*) "),
                                                QRegularExpression::MultilineOption);
    for (auto it = commandLine.globalMatch(help.output); it.hasNext();)
        commands << it.next().captured(1);
    ASSERT_GE(commands.size(), 5) << help.output.toStdString();

    const QString page = manualText(QStringLiteral("linha-de-comando.html"));
    // An empty temporary directory is passed to runCli for each command's usage, so no
    // installation is present.
    QTemporaryDir noInstallation;
    static const QRegularExpression option(QStringLiteral("(--[a-z][a-z-]*)"));
    QStringList missing;
    for (const QString& command : commands) {
        if (!page.contains(QStringLiteral("sagrespi-cli ") + command))
            missing << command;
        // Each command's usage lists its options.
        const CliRun usage = runCli({command, "--help"}, noInstallation.path(), 60000);
        for (auto it = option.globalMatch(usage.output); it.hasNext();) {
            const QString name = it.next().captured(1);
            // --help itself is not required; removeDuplicates below keeps an option that recurs
            // from being listed twice.
            if (name != QLatin1String("--help") && !page.contains(name))
                missing << command + QLatin1Char(' ') + name;
        }
    }
    missing.removeDuplicates();
    EXPECT_EQ(missing.join(", ").toStdString(), "");
}

// fold lower-cases and strips accents one character for one, so a position in the folded text is
// the same position in the original.
TEST(UserManual, SearchMindsNeitherCaseNorAccents) {
    EXPECT_EQ(UserManual::fold(QStringLiteral("Orçamento É")), QStringLiteral("orcamento e"));
    const QString mixed = QStringLiteral("Ação, ÍNDICE, Çãü");
    EXPECT_EQ(UserManual::fold(mixed).size(), mixed.size()); // positions stay the same

    auto files = [](const QString& words) {
        QStringList out;
        for (const ManualHit& hit : UserManual::search(words))
            out << hit.file;
        return out;
    };
    const QStringList orcamento = files(QStringLiteral("orcamento"));
    EXPECT_TRUE(orcamento.contains("exportacao.html"));
    EXPECT_EQ(files(QStringLiteral("ORÇAMENTO")), orcamento);
    // Every word must be on the page: fewer pages than either word alone.
    const QStringList both = files(QStringLiteral("caixa   estatisticas"));
    EXPECT_FALSE(both.isEmpty());
    for (const QString& f : both)
        EXPECT_TRUE(files("caixa").contains(f) && files("estatisticas").contains(f)) << f.toStdString();
    // The two-word search must find strictly fewer pages than "caixa" alone.
    EXPECT_LT(both.size(), files("caixa").size());
    EXPECT_TRUE(files(QStringLiteral("xyzzy")).isEmpty());
    EXPECT_TRUE(files(QStringLiteral("   ")).isEmpty());
    // Most occurrences first.
    const QList<ManualHit> hits = UserManual::search(QStringLiteral("sagrespi-cli"));
    ASSERT_FALSE(hits.isEmpty());
    EXPECT_EQ(hits.first().file, "linha-de-comando.html");
    for (int i = 1; i < hits.size(); ++i)
        EXPECT_GE(hits[i - 1].matches, hits[i].matches);
}

// Opening again while the window exists returns the same window, as the check near the end shows.
TEST(HelpWindow, SearchListsThePagesAndMarksTheWords) {
    HelpWindow* help = HelpWindow::open(QStringLiteral("index.html"), nullptr);
    auto* contents = help->findChild<QTreeWidget*>(QStringLiteral("trvConteudo"));
    ASSERT_TRUE(contents);
    EXPECT_EQ(contents->topLevelItemCount(), UserManual::pages().size());

    // A word of one page only, twice on it.
    help->searchBox()->setText(QStringLiteral("remotebindaddress"));
    EXPECT_TRUE(help->results()->isVisibleTo(help));
    EXPECT_FALSE(contents->isVisibleTo(help));
    ASSERT_EQ(help->results()->count(), 1);
    EXPECT_EQ(help->results()->item(0)->text(), "Instalação no servidor (2)");
    // No occurrence on the page shown: Enter opens the first page found, on its first occurrence.
    QTest::keyClick(help->searchBox(), Qt::Key_Return);
    EXPECT_EQ(help->page().toStdString(), "instalacao-servidor.html");
    ASSERT_TRUE(contents->currentItem()); // the contents follow the page
    EXPECT_EQ(contents->currentItem()->text(0), "Instalação no servidor");
    EXPECT_EQ(help->browser()->extraSelections().size(), 2);
    const QTextCursor first = help->browser()->textCursor();
    EXPECT_EQ(first.selectedText(), "RemoteBindAddress");
    // Enter again: the next occurrence, then the first again.
    QTest::keyClick(help->searchBox(), Qt::Key_Return);
    EXPECT_GT(help->browser()->textCursor().selectionStart(), first.selectionStart());
    EXPECT_EQ(help->browser()->textCursor().selectedText(), "RemoteBindAddress");
    QTest::keyClick(help->searchBox(), Qt::Key_Return);
    EXPECT_EQ(help->browser()->textCursor().selectionStart(), first.selectionStart());

    help->searchBox()->setText(QStringLiteral("xyzzy"));
    ASSERT_EQ(help->results()->count(), 1);
    // With no hits, a single item with no flags holds the no-results text.
    EXPECT_EQ(help->results()->item(0)->flags(), Qt::NoItemFlags); // "Nenhuma página ...", not a page

    // Clearing the search brings back the contents tree and drops the highlights.
    help->searchBox()->clear();
    EXPECT_TRUE(contents->isVisibleTo(help));
    EXPECT_TRUE(help->browser()->extraSelections().isEmpty());
    // Opening a page moves the contents tree to the matching entry.
    EXPECT_EQ(HelpWindow::open(QStringLiteral("cadastros.html#gestores"), nullptr), help);
    ASSERT_TRUE(contents->currentItem());
    EXPECT_EQ(contents->currentItem()->text(0), "Cadastro de Gestores");
    help->close();
}

// F1 on a real installation: the main window, its inner windows and the
// windows of its menu each open their own page, above themselves.
TEST(HelpWindow, F1OpensThePageOfTheWindowItIsPressedIn) {
    // The CADCLI row is seeded through its own connection, closed before the main window opens the
    // database.
    TestInstallation inst;
    ASSERT_TRUE(openFirebird("seed", FirebirdSettings{inst.databasePath(), {}}));
    {
        QSqlQuery q(QSqlDatabase::database("seed"));
        ASSERT_TRUE(q.exec("INSERT INTO CADCLI (MEXER, CLNT1) VALUES ('2011', 'MUNICIPIO TESTE')"))
            << q.lastError().text().toStdString();
    }
    closeFirebird("seed");
    ScriptedDialogs d;
    ScopedDialogs scope(d);
    registerWindows();
    TFrmPrincipalPI2011 main({"sagrespi", kLaunchMarker, "ana"});
    main.show();

    // The page F1 opens in `in`, and whether the help window stands above `in`'s window.
    auto pressF1 = [](QWidget* in) {
        QWidget* target = in;
        for (QWidget* child : in->findChildren<QWidget*>())
            if (child->focusPolicy() != Qt::NoFocus && child->isVisibleTo(in) && child->isEnabled()) {
                target = child;
                break;
            }
        QTest::keyClick(target, Qt::Key_F1);
        HelpWindow* help = HelpWindow::current();
        if (!help)
            return std::string("no help window");
        return help->page().toStdString() + (help->parentWidget() == in->window() ? "" : " elsewhere");
    };

    EXPECT_EQ(pressF1(&main), "janela-principal.html");
    // Inner windows are opened through their registry keys and then found by object name.
    main.openRegistered(QStringLiteral("btnGerarArquivos"));
    QWidget* exportWindow = main.findChild<QWidget*>(QStringLiteral("frmGeraArquivoTXT"));
    ASSERT_TRUE(exportWindow);
    EXPECT_EQ(pressF1(exportWindow), "exportacao.html");
    main.openRegistered(QStringLiteral("btnAnexosMunicipais"));
    QWidget* annexList = main.findChild<QWidget*>(QStringLiteral("frmAnexosTCE"));
    ASSERT_TRUE(annexList);
    EXPECT_EQ(pressF1(annexList), "anexos.html");

    const struct {
        const char* key;
        const char* page;
    } windows[] = {
        {"mnuAgentePolitico", "cadastros.html#agentes-politicos"},
        {"mnuOrdenador", "cadastros.html#ordenadores"},
        {"mnuGestor", "cadastros.html#gestores"},
        {"mnuEstatistica", "cadastros.html#estatisticas"},
        {"mnuSagresEntidade", "relacionamentos.html#entidades"},
        {"mnuSagresUnidade", "relacionamentos.html#unidades"},
        {"mnuRelacionarFonte", "relacionamentos.html#vinculos"},
        {"mnuReceitaOrcamentaria", "relacionamentos.html#receita-orcamentaria"},
        {"mnuReceitaExtra", "relacionamentos.html#receita-extra"},
        {"mnuDespesaExtra", "relacionamentos.html#despesa-extra"},
        {"mnuAcertoElenco", "utilitarios.html#elenco-contabil"},
        {"mnuAcertoContaCorrente", "utilitarios.html#contas-correntes"},
        {"mnuAcertoGeral", "utilitarios.html#informacoes-gerais"},
        {"mnuEditorTexto", "utilitarios.html#editor-de-texto"},
        {"mnuParametrosTransferencia", "utilitarios.html#parametros-transferencia"},
    };
    for (const auto& w : windows) {
        const RegisteredWindow* registered = registeredWindow(QString::fromLatin1(w.key));
        ASSERT_TRUE(registered) << w.key;
        // The unique_ptr destroys each window at the end of its loop pass, so only one of them is
        // shown at a time.
        std::unique_ptr<QWidget> window(registered->factory(&main));
        ASSERT_TRUE(window) << w.key;
        window->show();
        // Above the window itself: a modal window would block one above the main window.
        EXPECT_EQ(pressF1(window.get()), w.page) << w.key;
    }

    // Windows opened from other windows: the annexes', the delivery check's and the viewer.
    const AnnexSelection march = AnnexSelection::of(3, QStringLiteral("2011"));
    for (const char* code : {"I", "II", "III", "VII", "IX"}) {
        std::unique_ptr<QWidget> window(
            createAnnexWindow(*findAnnex(code), Tdm::instance().connection(), march, &main));
        ASSERT_TRUE(window) << code;
        window->show();
        // Each annex has its own anchor: code "VII" gives "anexos.html#anexo-vii".
        EXPECT_EQ(pressF1(window.get()), "anexos.html#anexo-" + QString(code).toLower().toStdString());
    }
    // An empty CheckResult is enough, since only the window's help page is checked.
    FindingsWindow findings(CheckResult{}, &main);
    findings.show();
    EXPECT_EQ(pressF1(&findings), "verificacao-da-entrega.html");
    DeliveryViewer viewer(&main);
    viewer.show();
    EXPECT_EQ(pressF1(&viewer), "visualizar-campos.html");
}
