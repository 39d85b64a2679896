/*
 * Builds the main window from the kMenus table and a column of buttons. Each entry is looked up by
 * its key in the window registry, greyed when no window is registered, and opened either in the
 * single inner slot of the frame or modally, with or without a backdrop. The database connection
 * and start-up corrections run at the first show, and only when the launch marker was right.
 * m_inner tracks the one inner window, and the frame's placeholder and the resolution label are
 * shown or hidden as it opens and closes. Escape and Sair close the inner window first and only
 * then the main window, which asks before ending.
 */
#include "shell/ui/TFrmPrincipalPI2011.h"

#include "shell/IniFile.h"
#include "shell/StartupCorrections.h"
#include "shell/Tdm.h"
#include "shell/UserDialogs.h"
#include "shell/VeldIni.h"
#include "shell/ui/HelpWindow.h"
#include "shell/ui/ModalBackdrop.h"
#include "shell/ui/ProgramLauncher.h"
#include "shell/ui/ProgramVersion.h"

#include <QAction>
#include <QCloseEvent>
#include <QDateTime>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

const QString kTitleAttention = QStringLiteral("Atenção");

// Where the user downloads the suite's supplier-merge tool when it is missing:
// the suite's support sets it in Veld.ini ([VODAV] URL_ACERTAFORNEC). Without
// one, the message sends the user to the support instead of showing an address
// that does not exist.
QString acertaFornecDownloadLine() {
    // The value is read from Veld.ini on each call, so a changed address applies without a
    // restart; a value of only spaces counts as missing, while a set value is inserted untrimmed.
    const QString url =
        IniFile(VeldIni::filePath()).value(QStringLiteral("VODAV"), QStringLiteral("URL_ACERTAFORNEC"));
    return url.trimmed().isEmpty()
               ? QStringLiteral("Solicite o Arquivo ao Suporte do VELD!")
               : QStringLiteral("Faça um Donwload do Arquivo em: \"") + url + QStringLiteral("\"!");
}

// Why an entry or button is greyed: its window is not part of this installation.
const QString kNotAvailable =
    QStringLiteral("Indisponível: disponível após a instalação desta janela no sistema.");

// One entry of kMenus: key is both the QAction's object name and the key openRegistered looks up;
// a null key makes a separator and its caption is not used.
struct MenuEntry {
    const char* key;
    const char* caption; // nullptr: a separator line
};

// Captions carry "&" before the letter that opens them with Alt; the letter
// is underlined, not shown.
struct Menu {
    // Object name of both the QMenu and its menu-bar action; it starts with "mnu", but
    // enableRegisteredEntries skips it because that action has a menu.
    const char* name;
    const char* caption;
    // false hides the whole menu in the menu bar; its entries are still built, enabled or greyed
    // like the others, and reachable through menuAction().
    bool visible;
    std::initializer_list<MenuEntry> entries;
};

// Order here is the order in the menu bar and inside each menu; leading spaces in the captions are
// part of the shown text.
const Menu kMenus[] = {
    {"mnuCadastrosAuxiliares",
     "   &Cadastros Auxiliares",
     true,
     {{"mnuAgentePolitico", "Cadastro de Agentes Políticos"},
      {nullptr, nullptr},
      {"mnuOrdenador", "Cadastro de Ordenadores de Despesas (por Unidade Orçamentária)"},
      {"mnuGestor", "Cadastro de Gestores (por Unidade Orçamentária)"},
      {nullptr, nullptr},
      {"mnuEstatistica", "Cadastro de Estatísticas do Município por Referência (MES/ANO)"}}},
    {"mnuRelacionamento",
     "   &Relacionamento das Tabelas",
     true,
     {{"mnuSagresEntidade", "Relacionamento das Entidades Contábeis (VELD - SAGRES)"},
      {"mnuSagresUnidade", "Relacionamento das Unidades Orçamentárias (VELD - SAGRES)"},
      {"mnuRelacionarFonte", "Relacionamento dos Vinculos de Aplicação"},
      {nullptr, nullptr},
      {"mnuReceitaOrcamentaria", "08. Relacionamento Receita Orçamentária"},
      {"mnuReceitaExtra", "09. Relacionamento Receita Extra"},
      {"mnuDespesaExtra", "10. Relacionamento Despesa Extra"}}},
    {"mnuUtilitarios",
     "   &Utilitários",
     true,
     {{"mnuAcertoElenco", "Acertar Envio do Elenco Contábil"},
      {"mnuAcertoContaCorrente", "Acertar Envio das Contas Correntes"},
      {nullptr, nullptr},
      {"mnuAcertaFornecedores", "Acerta Cadastros Duplicador  (Fornecedores)"},
      {"mnuAcertoGeral", "Acerta Informações Gerais para Importação"},
      {nullptr, nullptr},
      {"mnuEditorTexto", "Caminho do Editor de Texto (Bloco de Notas)"}}},
    // Shown, unlike the suite's own menu: the transfer parameters are read by
    // the revenue and expense relationships, so the user must be able to set them.
    {"mnuConfiguracoes",
     "   C&onfigurações",
     true,
     {{"mnuParametrosTransferencia", "Parâmetros de Transferência (SAGRES)"}}},
    {"mnuConfiguracoesCaixa",
     "Configurações",
     false,
     {{"mnuContasCaixa", "Configurar Elenco Contabil para as Contas Caixa"}}},
};

// The keyboard starts in the inner window, at its first control.
void focusFirstControl(QWidget* w) {
    // Walks the focus chain from w until it wraps back to w or ends, and takes the first
    // descendant that accepts Tab focus and is visible and enabled; when none qualifies, w itself
    // gets the focus.
    for (QWidget* next = w->nextInFocusChain(); next && next != w; next = next->nextInFocusChain())
        if (w->isAncestorOf(next) && (next->focusPolicy() & Qt::TabFocus) && next->isVisibleTo(w) &&
            next->isEnabled()) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    w->setFocus();
}

QLabel* panelLabel(QWidget* parent) {
    auto* l = new QLabel(parent);
    // The 6-pixel side margins keep the texts of neighbouring status-bar panels apart.
    l->setContentsMargins(6, 0, 6, 0);
    return l;
}

} // namespace

// The menu and buttons must exist before enableRegisteredEntries greys them. A wrong marker only
// sets m_terminate, which showEvent reads to skip the database step, so the window is still built
// in full.
TFrmPrincipalPI2011::TFrmPrincipalPI2011(const QStringList& arguments, QWidget* parent)
    : QMainWindow(parent) {
    setObjectName(QStringLiteral("FrmPrincipalPI2011"));
    setWindowTitle(QStringLiteral("Tribunal de Contas do Estado do Piauí"));
    const QString version = QString::fromLatin1(kProgramVersion);

    // Installations updated by the suite's updater show when that happened.
    if (QFileInfo::exists(programFile(QStringLiteral("roved2010.exe")))) {
        // The updater is detected by one file, but the date shown is the last modification of
        // another; if that one is missing, lastModified is invalid and the date and time come out
        // empty.
        const QDateTime updated = QFileInfo(programFile(QStringLiteral("vuded2011.exe"))).lastModified();
        // A default-constructed QLocale follows QLocale::setDefault, so the date takes that
        // locale's short format and the time its long format.
        const QLocale locale;
        setWindowTitle(QStringLiteral("VELD 8.0 - MODULO TCE-PI - Atualizado dia ") +
                       locale.toString(updated.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
                       locale.toString(updated.time(), QLocale::LongFormat) + QStringLiteral("   Versão : ") +
                       version);
    }

    buildMenu();
    buildButtons();
    // Four panels: index 0 gets MEXER, index 1 the municipality and stretch 1 so it takes the
    // spare width, index 2 the version and index 3 the user; statusPanel numbers them from 1.
    for (int i = 0; i < 4; ++i) {
        m_panels << panelLabel(this);
        statusBar()->addWidget(m_panels.last(), i == 1 ? 1 : 0);
    }
    m_panels[0]->setMinimumWidth(60);
    m_panels[2]->setText(QStringLiteral("Versão : ") + version);
    // arguments.value(2) is an empty string when fewer than three arguments were passed, and the
    // panel then shows only "Usuário: ".
    m_panels[3]->setText(QStringLiteral("Usuário: ") + arguments.value(2));
    enableRegisteredEntries();

    // Any other first argument, or none, refuses the start; the message appears during
    // construction, before the window is shown.
    if (arguments.value(1) != QLatin1String(kLaunchMarker)) {
        showMessage(QStringLiteral("Este programa só pode ser executado pelo Módulo Principal !"),
                    kTitleAttention, MsgIcon::Error);
        m_terminate = true;
    }
    resize(1000, 700);
}

// Deleting through the QPointer does nothing when the inner window is already gone, because the
// pointer reads null then; the database is disconnected only after the inner window is destroyed.
TFrmPrincipalPI2011::~TFrmPrincipalPI2011() {
    delete m_inner;
    Tdm::instance().disconnect();
}

// Each action's triggered signal carries its key by value into openRegistered, so one slot serves
// every entry; enableRegisteredEntries sets the enabled state afterwards.
void TFrmPrincipalPI2011::buildMenu() {
    for (const Menu& m : kMenus) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(m.caption));
        menu->setObjectName(QString::fromLatin1(m.name));
        menu->menuAction()->setObjectName(QString::fromLatin1(m.name));
        menu->menuAction()->setVisible(m.visible);
        menu->setToolTipsVisible(true);
        for (const MenuEntry& e : m.entries) {
            if (!e.key) {
                menu->addSeparator();
                continue;
            }
            QAction* a = menu->addAction(QString::fromUtf8(e.caption));
            const QString key = QString::fromLatin1(e.key);
            a->setObjectName(key);
            connect(a, &QAction::triggered, this, [this, key] { openRegistered(key); });
        }
    }
}

void TFrmPrincipalPI2011::buildButtons() {
    // The column keeps a fixed 190-pixel width. Each button sits alone in a titled group box and
    // is found later by its object name through button(), which enableRegisteredEntries uses.
    pnlBotoes = new QWidget(this);
    pnlBotoes->setObjectName(QStringLiteral("pnlBotoes"));
    pnlBotoes->setFixedWidth(190);
    auto* column = new QVBoxLayout(pnlBotoes);

    auto addGroup = [&](const QString& title, const char* key, const QString& caption, const QString& hint) {
        auto* group = new QGroupBox(title, pnlBotoes);
        auto* b = new QPushButton(caption, group);
        b->setObjectName(QString::fromLatin1(key));
        b->setToolTip(hint);
        b->setMinimumHeight(40);
        auto* l = new QVBoxLayout(group);
        l->addWidget(b);
        column->addWidget(group);
        return std::pair{group, b};
    };
    auto [sagres, btnGerar] =
        addGroup(QStringLiteral("S A G R E S"), "btnGerarArquivos", QStringLiteral("&Gerar Arquivos"),
                 QStringLiteral("Gerar Arquivos para o SAGRES"));
    auto [municipal, btnAnexos] = addGroup(QStringLiteral("MUNICIPAL"), "btnAnexosMunicipais",
                                           QStringLiteral("&ANEXOS"), QStringLiteral("Impressão dos Anexos"));
    auto [estadual, btnEstaduais] =
        addGroup(QStringLiteral("ESTADUAL"), "btnAnexosEstaduais", QStringLiteral("ANEXOS"),
                 QStringLiteral("Impressão dos Anexos"));
    // The state group starts hidden; its button is still enabled or greyed by registry lookup and
    // opens through openRegistered rather than a slot of its own.
    estadual->setVisible(false);
    connect(btnGerar, &QPushButton::clicked, this, &TFrmPrincipalPI2011::gerarArquivos);
    connect(btnAnexos, &QPushButton::clicked, this, &TFrmPrincipalPI2011::anexosMunicipais);
    connect(btnEstaduais, &QPushButton::clicked, this,
            [this] { openRegistered(QStringLiteral("btnAnexosEstaduais")); });

    // Stays hidden until anexosMunicipais opens its window; showStep sets its text from the fiscal
    // year, and closing the inner window hides it again.
    lblResolucao = new QLabel(pnlBotoes);
    lblResolucao->setObjectName(QStringLiteral("lblResolucao"));
    lblResolucao->setAlignment(Qt::AlignCenter);
    lblResolucao->setWordWrap(true);
    QFont bold = lblResolucao->font();
    bold.setBold(true);
    lblResolucao->setFont(bold);
    lblResolucao->setVisible(false);
    column->addWidget(lblResolucao);
    column->addStretch();

    auto* btnHelp = new QPushButton(QStringLiteral("Arquivo de &Help"), pnlBotoes);
    btnHelp->setObjectName(QStringLiteral("btnHelp"));
    btnHelp->setToolTip(QStringLiteral("Abrir Arquivo de Ajuda"));
    // The button always opens the main window's topic, whatever inner window is open; only F1
    // follows the window it is pressed in.
    connect(btnHelp, &QPushButton::clicked, this, [] { ABRE_AJUDA(QStringLiteral("::/IDH_Topic1840.htm")); });
    // F1 opens the page of the window it is pressed in: this one, the inner
    // window or a modal window above.
    setHelpTopic(this, QStringLiteral("::/IDH_Topic1840.htm"));
    installHelpKey(this);
    auto* btnSair = new QPushButton(QStringLiteral("Sai&r"), pnlBotoes);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    connect(btnSair, &QPushButton::clicked, this, &TFrmPrincipalPI2011::sair);
    column->addWidget(btnHelp);
    column->addWidget(btnSair);

    // Holds the placeholder label and at most one inner window in a margin-less vertical layout,
    // to which openInner adds.
    m_frame = new QWidget(this);
    m_frame->setObjectName(QStringLiteral("frame"));
    auto* frameLayout = new QVBoxLayout(m_frame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    // What the frame shows while no inner window is open.
    m_emptyFrame =
        new QLabel(QStringLiteral("SAGRES - TCE-PI\nTribunal de Contas do Estado do Piauí"), m_frame);
    m_emptyFrame->setAlignment(Qt::AlignCenter);
    m_emptyFrame->setFrameShape(QFrame::StyledPanel);
    QFont heading = m_emptyFrame->font();
    heading.setPointSize(heading.pointSize() + 8);
    heading.setBold(true);
    m_emptyFrame->setFont(heading);
    m_emptyFrame->setStyleSheet(QStringLiteral("color: #7a8a99;"));
    frameLayout->addWidget(m_emptyFrame);

    auto* central = new QWidget(this);
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(4, 4, 4, 4);
    row->addWidget(pnlBotoes);
    // Stretch 1 gives all spare width to the frame, while the button column keeps its fixed width.
    row->addWidget(m_frame, 1);
    setCentralWidget(central);
    setTabOrder(btnGerar, btnAnexos);
    setTabOrder(btnAnexos, btnHelp);
    setTabOrder(btnHelp, btnSair);
}

// Every action under the menu bar whose name starts with "mnu" and has no submenu is enabled only
// when the registry knows its key; mnuAcertaFornecedores is the exception because openRegistered
// starts an outside program for it. Greyed entries carry kNotAvailable as a tool tip, which is
// shown because the menus enable tool tips, and as a status tip.
void TFrmPrincipalPI2011::enableRegisteredEntries() {
    for (QAction* a : menuBar()->findChildren<QAction*>()) {
        const QString key = a->objectName();
        if (!key.startsWith(QLatin1String("mnu")) || a->menu())
            continue;
        const bool available = key == QLatin1String("mnuAcertaFornecedores") || registeredWindow(key);
        a->setEnabled(available);
        a->setToolTip(available ? QString() : kNotAvailable);
        a->setStatusTip(available ? QString() : kNotAvailable);
    }
    // Buttons get only the status tip here, so their hint tool tip from buildButtons stays; a key
    // with no button found is skipped.
    for (const char* key : {"btnGerarArquivos", "btnAnexosMunicipais", "btnAnexosEstaduais"})
        if (QPushButton* b = button(QString::fromLatin1(key))) {
            const bool available = registeredWindow(QString::fromLatin1(key));
            b->setEnabled(available);
            b->setStatusTip(available ? QString() : kNotAvailable);
        }
}

QString TFrmPrincipalPI2011::statusPanel(int panel) const {
    // panel is 1-based: statusPanel(4) reads m_panels[3], the user; 0, negative values or anything
    // above the count give an empty string.
    return panel >= 1 && panel <= m_panels.size() ? m_panels[panel - 1]->text() : QString();
}

QAction* TFrmPrincipalPI2011::menuAction(const QString& key) const {
    // The search is recursive, so a menu name such as "mnuUtilitarios" finds that menu's own
    // action too; the first match in child order is returned.
    for (QAction* a : menuBar()->findChildren<QAction*>())
        if (a->objectName() == key)
            return a;
    return nullptr;
}

QPushButton* TFrmPrincipalPI2011::button(const QString& key) const {
    // Searches every descendant of the main window by object name and returns the first match.
    return findChild<QPushButton*>(key);
}

// The base showEvent runs first. The database step runs on the first show only and never when the
// start was refused; a failed connection only sets m_databaseMissing, which is read through
// databaseMissing().
void TFrmPrincipalPI2011::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (!m_shownOnce && !m_terminate) {
        m_shownOnce = true;
        showStep();
    }
}

// The resolution label is hidden first. When the connection fails nothing else runs and the panels
// stay empty; otherwise the client record fills panels 1 and 2 and the resolution text, and then
// start-up corrections run on the connection.
void TFrmPrincipalPI2011::showStep() {
    lblResolucao->setVisible(false);
    Tdm& dm = Tdm::instance();
    if (!dm.connect()) {
        m_databaseMissing = true;
        return;
    }
    dm.loadClientRecord();
    m_panels[0]->setText(dm.MEXER);
    m_panels[1]->setText(dm.cliente().value(QStringLiteral("CLNT1")).toString().trimmed());
    // toInt gives 0 when MEXER is not a number, and resolucaoLabel then gets 0.
    lblResolucao->setText(Tdm::resolucaoLabel(dm.MEXER.toInt()));
    runStartupCorrections(dm.connection());
}

void TFrmPrincipalPI2011::closeEvent(QCloseEvent* e) {
    // One Escape or "Sair" too many would end the program: asked first.
    if (!askYesNo(QStringLiteral("Deseja sair do sistema?"), QStringLiteral("TCE-PI"), MsgIcon::Question,
                  BtnNo)) {
        // Ignoring the event keeps the window open; on a yes answer the base class accepts the
        // close.
        e->ignore();
        return;
    }
    QMainWindow::closeEvent(e);
}

void TFrmPrincipalPI2011::keyPressEvent(QKeyEvent* e) {
    // When Escape reaches the main window it goes to sair, so one press closes the inner window
    // and the next asks to end the program; other keys go to QMainWindow.
    if (e->key() == Qt::Key_Escape) {
        sair();
        return;
    }
    QMainWindow::keyPressEvent(e);
}

// Two keys are routed before the registry lookup: mnuAcertaFornecedores starts an outside tool,
// and mnuGestor opens after the changed-register check whatever that check returns. An unknown key
// does nothing; any other key opens inner or modal as its registered mode says.
void TFrmPrincipalPI2011::openRegistered(const QString& key) {
    if (key == QLatin1String("mnuAcertaFornecedores")) {
        acertaFornecedores();
        return;
    }
    if (key == QLatin1String("mnuGestor")) {
        checkChangedManagerRegister(Tdm::instance().connection());
        openManagerRegister();
        return;
    }
    const RegisteredWindow* w = registeredWindow(key);
    if (!w)
        return;
    if (w->mode == WindowMode::Inner)
        openInner(w->factory);
    else
        openModal(*w);
}

void TFrmPrincipalPI2011::openModal(const RegisteredWindow& w) {
    // The window is made with the main window as parent and shown until it closes. It is then
    // deleted here, because EXIBE_MODAL leaves ownership with the caller; the modal result is not
    // used, and a null factory result opens nothing.
    QWidget* window = w.factory(this);
    if (!window)
        return;
    if (w.mode == WindowMode::ModalWithoutBackdrop)
        showModal(window);
    else
        EXIBE_MODAL(window);
    delete window;
}

void TFrmPrincipalPI2011::openManagerRegister() {
    // Does nothing when no window is registered under mnuGestor.
    if (const RegisteredWindow* w = registeredWindow(QStringLiteral("mnuGestor")))
        openModal(*w);
}

bool TFrmPrincipalPI2011::closeInner() {
    // A missing or hidden inner window counts as closed. close() can be refused by the inner
    // window, which then stays and false is returned; on success m_inner is cleared before
    // WA_DeleteOnClose deletes the widget, and the destroyed handler in openInner relies on that.
    if (!m_inner || !m_inner->isVisible())
        return true;
    if (!m_inner->close())
        return false;
    m_inner = nullptr;
    lblResolucao->setVisible(false);
    m_emptyFrame->setVisible(true);
    return true;
}

QWidget* TFrmPrincipalPI2011::openInner(const WindowFactory& factory) {
    if (!closeInner())
        return nullptr;
    // Updates stay off while the new window is made and added, so the frame repaints once with the
    // finished result.
    m_frame->setUpdatesEnabled(false);
    QWidget* w = factory(m_frame);
    if (w) {
        // Qt::Widget strips any top-level window flags so the window is embedded in the frame, and
        // WA_DeleteOnClose makes any close of it, from closeInner or from itself, delete it.
        w->setWindowFlags(Qt::Widget);
        w->setAttribute(Qt::WA_DeleteOnClose);
        m_frame->layout()->addWidget(w);
        m_inner = w;
        m_emptyFrame->setVisible(false);
        // An inner window that closes itself gives the frame back.
        connect(w, &QObject::destroyed, m_emptyFrame, [this] {
            if (!m_inner) {
                m_emptyFrame->setVisible(true);
                lblResolucao->setVisible(false);
            }
        });
        w->show();
        focusFirstControl(w);
    }
    // A null factory result leaves the frame empty with the placeholder shown, since the old
    // window is already closed, and returns null just as a refused close does.
    m_frame->setUpdatesEnabled(true);
    return w;
}

void TFrmPrincipalPI2011::sair() {
    // A visible inner window is closed and the program keeps running, and a refusal by it is not
    // reported; only with none visible does close() reach the confirmation in closeEvent.
    if (m_inner && m_inner->isVisible())
        closeInner();
    else
        close();
}

void TFrmPrincipalPI2011::gerarArquivos() {
    if (const RegisteredWindow* w = registeredWindow(QStringLiteral("btnGerarArquivos")))
        openExportWindow(w->factory);
}

QWidget* TFrmPrincipalPI2011::openExportWindow(const WindowFactory& factory) {
    // Managers of the old layout are gone: the register is redone before exporting.
    if (checkChangedManagerRegister(Tdm::instance().connection()))
        openManagerRegister();
    return openInner(factory);
}

void TFrmPrincipalPI2011::anexosMunicipais() {
    const RegisteredWindow* w = registeredWindow(QStringLiteral("btnAnexosMunicipais"));
    // The label is shown only when openInner returns a window, so a refused close or a null
    // factory leaves it as it was.
    if (w && openInner(w->factory))
        lblResolucao->setVisible(true);
}

void TFrmPrincipalPI2011::acertaFornecedores() {
    // When the tool is missing, the message names the file, where to get it and the folder to save
    // it in, with "\r" as line breaks. Otherwise the tool is started detached and only a failed
    // start is reported, not how the tool ends.
    const QString tool = programFile(QStringLiteral("AcertaFornec.exe"));
    if (!QFileInfo::exists(tool)) {
        showMessage(QStringLiteral("O arquivo Necessário para Execução do Programa não foi Localizado\" !\r"
                                   "Arquivo: \"AcertaFornec.exe\"\r") +
                        acertaFornecDownloadLine() + QStringLiteral("\rSalve em: ") + programFolder(),
                    kTitleAttention, MsgIcon::Information);
        return;
    }
    if (!EXECUTA_PROGRAMA(tool))
        showMessage(
            QStringLiteral("Houve Algum Problema Com o \"Acerta Fornecedores\" !\r\r               Favor "
                           "Verificar !!!               "),
            kTitleAttention, MsgIcon::Information);
}
