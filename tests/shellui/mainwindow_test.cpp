// The main window without a database: launch marker, status bar, menu
// captions and wiring, inner windows and "Sair".
#include "shell/ui/ModalBackdrop.h"
#include "shell/ui/ProgramVersion.h"
#include "shell/ui/TFrmPrincipalPI2011.h"
#include "shell/ui/WindowHelpers.h"

#include "ScriptedDialogs.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A window that nothing else registers: the hidden cash-account entry.
int cashWindowLevels = -1;
// Stays -1 until CashWindow has been shown, and then holds the number of backdrop levels in use at
// that moment; cashWindowDeleted is set by the destructor, so a test can tell whether the main
// window deleted the dialog once it closed.
bool cashWindowDeleted = false;

// Closes itself on the next event-loop turn after it is shown, so a menu entry that opens it
// modally returns without any input, leaving behind the backdrop count it saw.
class CashWindow : public QDialog {
public:
    explicit CashWindow(QWidget* p) : QDialog(p) {}
    ~CashWindow() override { cashWindowDeleted = true; }

protected:
    void showEvent(QShowEvent* e) override {
        QDialog::showEvent(e);
        // The zero-delay timer runs only after the show has finished and the dialog's own event
        // loop is running, so the opener's backdrop is already counted and accept() ends that
        // loop.
        QTimer::singleShot(0, this, [this] {
            cashWindowLevels = backdropLevelsInUse();
            accept();
        });
    }
};

// The program's windows, and the cash-account window above.
[[maybe_unused]] const bool windowsRegistered = [] {
    // Runs during static initialisation, before any test, so every main window built below already
    // sees mnuContasCaixa as registered, even though the program itself does not register it.
    registerWindows();
    registerWindow("mnuContasCaixa", [](QWidget* p) { return new CashWindow(p); });
    return true;
}();

// The caption as shown: "&" only marks the Alt letter.
QString shown(QString caption) {
    // The caption is taken by value, so only the copy loses its markers, e.g. "&Sair" gives
    // "Sair".
    return caption.remove('&');
}

// The captions as shown; each entry must have one Alt letter of its own in its menu.
QStringList menuCaptions(const QMenu* menu) {
    // Separators come back as "-"; every other entry must carry exactly one Alt letter, and no two
    // entries in the same menu may share it, whatever its case.
    QStringList out;
    QSet<QChar> keys;
    for (const QAction* a : menu->actions()) {
        if (a->isSeparator()) {
            out << QStringLiteral("-");
            continue;
        }
        const QString text = a->text();
        const qsizetype amp = text.indexOf('&');
        // True only when there is an '&' with a character after it and no second '&': "Sai&r"
        // passes, while "Sair&" and "&A&B" fail.
        const bool oneKey = amp >= 0 && amp + 1 < text.size() && text.indexOf('&', amp + 1) < 0;
        EXPECT_TRUE(oneKey) << text.toStdString();
        if (oneKey) {
            // The check comes before the insert, so the second entry that reuses a letter is the
            // one reported.
            EXPECT_FALSE(keys.contains(text[amp + 1].toLower())) << text.toStdString();
            keys.insert(text[amp + 1].toLower());
        }
        out << shown(text);
    }
    return out;
}

} // namespace

// Three refused launches: no arguments at all, "VD" in upper case (the startup tests get past this
// check with "vd"), and an unrelated "xx".
TEST(MainWindow, WrongOrMissingLaunchMarkerIsRefused) {
    for (const QStringList& args : {QStringList{"sagrespi"}, QStringList{"sagrespi", "VD", "ana"},
                                    QStringList{"sagrespi", "xx", "ana"}}) {
        // Each argument list gets its own recorder, so the single expected refusal is counted for
        // that launch alone.
        ScriptedDialogs d;
        ScopedDialogs scope(d);
        TFrmPrincipalPI2011 w(args);
        EXPECT_TRUE(w.terminateRequested()) << args.join(' ').toStdString();
        ASSERT_EQ(d.shown.size(), 1);
        EXPECT_EQ(d.last().text, "Este programa só pode ser executado pelo Módulo Principal !");
        EXPECT_EQ(d.last().title, "Atenção");
        EXPECT_EQ(d.last().icon, MsgIcon::Error);
    }
}

TEST(MainWindow, CaptionAndStatusBar) {
    ScriptedDialogs d;
    ScopedDialogs scope(d);
    // A valid marker shows no message; panel 3 holds the version and panel 4 the user name given
    // as the third argument.
    TFrmPrincipalPI2011 w({"sagrespi", kLaunchMarker, "maria"});
    EXPECT_FALSE(w.terminateRequested());
    EXPECT_TRUE(d.shown.isEmpty());
    EXPECT_EQ(w.windowTitle(), "Tribunal de Contas do Estado do Piauí");
    EXPECT_EQ(w.statusPanel(3), QString("Versão : ") + kProgramVersion);
    EXPECT_EQ(w.statusPanel(4), "Usuário: maria");
}

TEST(MainWindow, MenusAndCaptions) {
    // No recorder is installed here; CaptionAndStatusBar shows that a valid launch raises no
    // message.
    TFrmPrincipalPI2011 w({"sagrespi", kLaunchMarker, "maria"});
    QList<QMenu*> menus;
    for (QAction* a : w.menuBar()->actions())
        menus << a->menu();
    // Five top-level menus; the fifth is hidden, and its title is compared without shown(), so it
    // must have neither leading spaces nor an '&'.
    ASSERT_EQ(menus.size(), 5);
    EXPECT_EQ(shown(menus[0]->title()), "   Cadastros Auxiliares");
    EXPECT_EQ(menuCaptions(menus[0]),
              (QStringList{"Cadastro de Agentes Políticos", "-",
                           "Cadastro de Ordenadores de Despesas (por Unidade Orçamentária)",
                           "Cadastro de Gestores (por Unidade Orçamentária)", "-",
                           "Cadastro de Estatísticas do Município por Referência (MES/ANO)"}));
    EXPECT_EQ(shown(menus[1]->title()), "   Relacionamento das Tabelas");
    EXPECT_EQ(menuCaptions(menus[1]),
              (QStringList{"Relacionamento das Entidades Contábeis (VELD - SAGRES)",
                           "Relacionamento das Unidades Orçamentárias (VELD - SAGRES)",
                           "Relacionamento dos Vinculos de Aplicação", "-",
                           "08. Relacionamento Receita Orçamentária", "09. Relacionamento Receita Extra",
                           "10. Relacionamento Despesa Extra"}));
    EXPECT_EQ(shown(menus[2]->title()), "   Utilitários");
    EXPECT_EQ(menuCaptions(menus[2]),
              (QStringList{"Acertar Envio do Elenco Contábil", "Acertar Envio das Contas Correntes", "-",
                           "Acerta Cadastros Duplicador  (Fornecedores)",
                           "Acerta Informações Gerais para Importação", "-",
                           "Caminho do Editor de Texto (Bloco de Notas)"}));
    EXPECT_EQ(shown(menus[3]->title()), "   Configurações");
    EXPECT_EQ(menuCaptions(menus[3]), QStringList{"Parâmetros de Transferência (SAGRES)"});
    // Two menus share the caption "Configurações": this fourth one must be visible, while the
    // fifth below stays hidden.
    EXPECT_TRUE(menus[3]->menuAction()->isVisible()); // the transfer parameters are reachable
    EXPECT_EQ(menus[4]->title(), "Configurações");
    EXPECT_EQ(menuCaptions(menus[4]), QStringList{"Configurar Elenco Contabil para as Contas Caixa"});
    EXPECT_FALSE(menus[4]->menuAction()->isVisible());

    // A key names the button to look up; an empty hint means no tooltip is expected, as for
    // btnSair.
    struct Button {
        const char* key;
        const char* caption;
        const char* hint;
    } buttons[] = {{"btnGerarArquivos", "Gerar Arquivos", "Gerar Arquivos para o SAGRES"},
                   {"btnAnexosMunicipais", "ANEXOS", "Impressão dos Anexos"},
                   {"btnHelp", "Arquivo de Help", "Abrir Arquivo de Ajuda"},
                   {"btnSair", "Sair", ""}};
    for (const Button& b : buttons) {
        QPushButton* p = w.button(b.key);
        ASSERT_TRUE(p) << b.key;
        // Captions are UTF-8 literals, so they are converted before being compared with the
        // accented text.
        EXPECT_EQ(shown(p->text()), QString::fromUtf8(b.caption));
        EXPECT_EQ(p->toolTip(), QString::fromUtf8(b.hint));
    }
}

TEST(MainWindow, EntriesAreEnabledOnlyWithARegisteredWindow) {
    TFrmPrincipalPI2011 w({"sagrespi", kLaunchMarker, "maria"});
    int entries = 0;
    // findChildren also reaches the actions inside submenus; only leaf entries whose names start
    // with "mnu" are counted.
    for (QAction* a : w.menuBar()->findChildren<QAction*>()) {
        if (a->menu() || a->isSeparator() || !a->objectName().startsWith("mnu"))
            continue;
        ++entries;
        // mnuAcertaFornecedores is enabled without a registered window because it starts an
        // outside tool (see MissingSupplierToolIsExplained); every other entry needs a registered
        // window.
        const bool expected = a->objectName() == "mnuAcertaFornecedores" || registeredWindow(a->objectName());
        EXPECT_EQ(a->isEnabled(), expected) << a->objectName().toStdString();
        // A greyed entry says why.
        EXPECT_EQ(a->statusTip().startsWith("Indisponível"), !expected) << a->objectName().toStdString();
        EXPECT_TRUE(a->isVisible());
    }
    // 17 = 4 + 6 + 5 + 1 + 1 entries across the five menus.
    EXPECT_EQ(entries, 17);
    EXPECT_TRUE(w.menuAction("mnuContasCaixa")->isEnabled());
    EXPECT_TRUE(w.menuAction("mnuEditorTexto")->isEnabled());
}

TEST(MainWindow, MenuEntryOpensItsWindowAboveABackdropAndDeletesIt) {
    TFrmPrincipalPI2011 w({"sagrespi", kLaunchMarker, "maria"});
    cashWindowLevels = -1;
    cashWindowDeleted = false;
    // Both results are set before trigger() returns, so the window opens modally over one backdrop
    // level, is deleted after closing, and its backdrop is released, leaving 0.
    w.menuAction("mnuContasCaixa")->trigger();
    EXPECT_EQ(cashWindowLevels, 1);
    EXPECT_TRUE(cashWindowDeleted);
    EXPECT_EQ(backdropLevelsInUse(), 0);
}

TEST(MainWindow, OneInnerWindowAtATimeAndSairClosesItFirst) {
    TFrmPrincipalPI2011 w({"sagrespi", kLaunchMarker, "maria"});
    w.show();
    // openInner calls the factory with the frame as parent and returns the window it built, which
    // is then shown inside the frame.
    QPointer<QWidget> exportWindow = w.openInner([](QWidget* p) { return new QWidget(p); });
    ASSERT_TRUE(exportWindow);
    EXPECT_EQ(exportWindow->parentWidget(), w.frame());
    EXPECT_TRUE(exportWindow->isVisible());

    // Opening the annexes closes the export window first.
    QPointer<QWidget> annexes = w.openInner([](QWidget* p) { return new QWidget(p); });
    // The replaced window is removed by deferred deletion, so those events must be flushed before
    // the QPointer turns null.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(exportWindow);
    EXPECT_EQ(w.innerWindow(), annexes.data());

    ScriptedDialogs d;
    ScopedDialogs scope(d);
    // With an inner window open, "Sair" only closes that window and asks nothing.
    w.sair();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(annexes);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(d.shown.isEmpty());
    // With no inner window "Sair" asks before the program ends: No stays, Yes ends.
    w.sair();
    ASSERT_EQ(d.shown.size(), 1);
    EXPECT_EQ(d.last().text, "Deseja sair do sistema?");
    EXPECT_EQ(d.last().defaultButton, BtnNo);
    EXPECT_TRUE(w.isVisible());
    // Queues Yes as the answer to the next question, so this call ends the program and hides the
    // window.
    d.answers.enqueue(BtnYes);
    w.sair();
    EXPECT_FALSE(w.isVisible());
}

TEST(MainWindow, KeyboardStartsAtTheInnerWindowsFirstControl) {
    TFrmPrincipalPI2011 w({"sagrespi", kLaunchMarker, "maria"});
    w.show();
    // Qt gives keyboard focus only inside the active window; without this line focusWidget() could
    // stay null.
    QApplication::setActiveWindow(&w);
    QLineEdit* first = nullptr;
    w.openInner([&](QWidget* p) {
        auto* inner = new QWidget(p);
        auto* layout = new QVBoxLayout(inner);
        layout->addWidget(new QLabel("Mês:", inner));
        first = new QLineEdit(inner);
        layout->addWidget(first);
        layout->addWidget(new QLineEdit(inner));
        return inner;
    });
    // The label is passed over, and focus lands on the first edit, not on the second one.
    EXPECT_EQ(QApplication::focusWidget(), first);
}

TEST(MainWindow, InnerWindowThatRefusesToCloseStays) {
    class Busy : public QWidget {
    public:
        using QWidget::QWidget;
        // Ignoring the close event makes every attempt to close this window fail.
        void closeEvent(QCloseEvent* e) override { e->ignore(); }
    };
    TFrmPrincipalPI2011 w({"sagrespi", kLaunchMarker, "maria"});
    w.show();
    QWidget* busy = w.openInner([](QWidget* p) { return new Busy(p); });
    // When the current inner window refuses to close, openInner returns null and keeps the old
    // window.
    EXPECT_EQ(w.openInner([](QWidget* p) { return new QWidget(p); }), nullptr);
    EXPECT_EQ(w.innerWindow(), busy);
}

TEST(MainWindow, MissingSupplierToolIsExplained) {
    ScriptedDialogs d;
    ScopedDialogs scope(d);
    // Points the installation at a folder that does not exist, so the tool cannot be found; the
    // variable is unset straight after the trigger, so later tests do not see it.
    qputenv("VELD_PROGRAM_DIR", QByteArray(SAGRES_BINARY_DIR) + "/test-tmp/no-such-installation");
    TFrmPrincipalPI2011 w({"sagrespi", kLaunchMarker, "maria"});
    w.menuAction("mnuAcertaFornecedores")->trigger();
    qunsetenv("VELD_PROGRAM_DIR");
    ASSERT_EQ(d.shown.size(), 1);
    // The message lines are joined with '\r', not '\n'.
    const QStringList lines = d.last().text.split('\r');
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], "O arquivo Necessário para Execução do Programa não foi Localizado\" !");
    EXPECT_EQ(lines[1], "Arquivo: \"AcertaFornec.exe\"");
    // No download address configured: no made-up one.
    EXPECT_EQ(lines[2], "Solicite o Arquivo ao Suporte do VELD!");
    EXPECT_EQ(lines[3], "Salve em: " + QString(SAGRES_BINARY_DIR) + "/test-tmp/no-such-installation");
    EXPECT_EQ(d.last().title, "Atenção");
}

TEST(MainWindow, UpdatedInstallationShowsWhenItWasUpdated) {
    QTemporaryDir installation;
    // Both files exist in the installation; the date in the title comes from the modification time
    // of vuded2011.exe, which is set below.
    QFile(installation.path() + "/roved2010.exe").open(QIODevice::WriteOnly);
    QFile updater(installation.path() + "/vuded2011.exe");
    ASSERT_TRUE(updater.open(QIODevice::WriteOnly));
    updater.setFileTime(QDateTime(QDate(2011, 3, 6), QTime(14, 5, 9)), QFileDevice::FileModificationTime);
    updater.close();
    qputenv("VELD_PROGRAM_DIR", installation.path().toUtf8());
    const QLocale previous;
    // The Brazilian default is in force only while the window is built, which gives the
    // "06/03/2011" day/month/year form; it is restored at once.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    TFrmPrincipalPI2011 w({"sagrespi", kLaunchMarker, "maria"});
    QLocale::setDefault(previous);
    qunsetenv("VELD_PROGRAM_DIR");
    EXPECT_TRUE(w.windowTitle().startsWith("VELD 8.0 - MODULO TCE-PI - Atualizado dia 06/03/2011 14:05:09"))
        << w.windowTitle().toStdString();
    EXPECT_TRUE(w.windowTitle().endsWith(QString("   Versão : ") + kProgramVersion));
}

TEST(MainWindow, EscWorksLikeSair) {
    ScriptedDialogs d;
    ScopedDialogs scope(d);
    TFrmPrincipalPI2011 w({"sagrespi", kLaunchMarker, "maria"});
    w.show();
    QPointer<QWidget> inner = w.openInner([](QWidget* p) { return new QWidget(p); });
    // Esc follows the same three steps as sair(): it closes the inner window, then asks with No as
    // the default, then ends once Yes is queued.
    QTest::keyClick(&w, Qt::Key_Escape);
    // The inner window may be deleted or only hidden, and either result passes.
    EXPECT_FALSE(inner && inner->isVisible());
    EXPECT_TRUE(w.isVisible());
    QTest::keyClick(&w, Qt::Key_Escape); // asked, "Não" by default
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(d.last().text, "Deseja sair do sistema?");
    d.answers.enqueue(BtnYes);
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
}

TEST(MainWindow, InnerWindowEditingLocksMenuAndButtons) {
    TFrmPrincipalPI2011 w({"sagrespi", kLaunchMarker, "maria"});
    w.show();
    QWidget* inner = w.openInner([](QWidget* p) {
        auto* i = new QWidget(p);
        (new QVBoxLayout(i))->addWidget(new QLineEdit(i));
        return i;
    });
    // Putting the inner window into edit mode locks the main window's menu bar and buttons, and
    // browse mode unlocks them.
    MODO_EDICAO(inner);
    EXPECT_FALSE(w.menuBar()->isEnabled());
    EXPECT_FALSE(w.button("btnSair")->isEnabled());
    MODO_CONSULTA(inner);
    EXPECT_TRUE(w.menuBar()->isEnabled());
    EXPECT_TRUE(w.button("btnSair")->isEnabled());
}
