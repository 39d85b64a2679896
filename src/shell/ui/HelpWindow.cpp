/*
 * A single help window shows the manual's pages from UserManual, with a contents tree, a search
 * list that replaces the tree while words are typed, and a browser. open creates or reuses the one
 * window held in s_window; showPage sets the browser's source, and the browser's sourceChanged
 * drives pageShown, which follows the page in the tree and reapplies the search marks. The HelpKey
 * filter and ABRE_AJUDA both end in open with the page of a topic.
 */
#include "shell/ui/HelpWindow.h"

#include "shell/UserManual.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Dynamic property on a widget that names its help topic; set by setHelpTopic and read by HelpKey.
const char kTopicProperty[] = "helpTopic";

// Guarded pointer: the window deletes itself on close, which leaves this null so open builds a new
// one.
QPointer<HelpWindow> s_window;

// F1 anywhere: the topic of the innermost widget that names one, up to its
// window (an inner window names its own, inside the main window).
class HelpKey : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only a plain F1; Shift+F1 and the like pass through.
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier)
            return false;
        QString topic;
        // Walks up from the widget with the key to the first topic, not past the enclosing window;
        // with none found the empty topic goes to pageForTopic.
        for (auto* w = static_cast<QWidget*>(watched); w && topic.isEmpty(); w = w->parentWidget()) {
            topic = w->property(kTopicProperty).toString();
            if (w->isWindow())
                break;
        }
        HelpWindow::open(UserManual::pageForTopic(topic), static_cast<QWidget*>(watched));
        // The key is consumed, so no other widget sees this F1.
        return true;
    }
};

// Only the last path segment, without the fragment.
QString fileOf(const QUrl& url) {
    return url.fileName();
}

} // namespace

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Ajuda - Manual do Módulo SAGRES TCE-PI"));
    setAttribute(Qt::WA_DeleteOnClose);
    setHelpTopic(this, QStringLiteral("index.html#como-usar"));

    auto* side = new QWidget(this);
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    m_search = new QLineEdit(side);
    m_search->setObjectName(QStringLiteral("edPesquisa"));
    m_search->setPlaceholderText(QStringLiteral("Pesquisar no manual"));
    m_search->setToolTip(
        QStringLiteral("Digite uma ou mais palavras; Enter vai à próxima ocorrência na página"));
    m_search->setClearButtonEnabled(true);
    m_contents = new QTreeWidget(side);
    m_contents->setObjectName(QStringLiteral("trvConteudo"));
    m_contents->setHeaderLabel(QStringLiteral("Conteúdo"));
    m_results = new QListWidget(side);
    m_results->setObjectName(QStringLiteral("lstResultados"));
    // Hidden until a search has words; search swaps it with the contents tree.
    m_results->setVisible(false);
    sideLayout->addWidget(new QLabel(QStringLiteral("Pesquisar:"), side));
    sideLayout->addWidget(m_search);
    sideLayout->addWidget(m_contents, 1);
    sideLayout->addWidget(m_results, 1);

    auto* pageSide = new QWidget(this);
    auto* pageLayout = new QVBoxLayout(pageSide);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    auto* nav = new QHBoxLayout;
    auto* back = new QPushButton(QStringLiteral("< &Voltar"), pageSide);
    back->setObjectName(QStringLiteral("btnVoltar"));
    auto* forward = new QPushButton(QStringLiteral("&Avançar >"), pageSide);
    forward->setObjectName(QStringLiteral("btnAvancar"));
    auto* home = new QPushButton(QStringLiteral("&Início"), pageSide);
    home->setObjectName(QStringLiteral("btnInicio"));
    auto* btnFechar = new QPushButton(QStringLiteral("&Fechar"), pageSide);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    for (QPushButton* b : {back, forward, home})
        nav->addWidget(b);
    nav->addStretch();
    nav->addWidget(btnFechar);
    m_browser = new QTextBrowser(pageSide);
    m_browser->setObjectName(QStringLiteral("txtPagina"));
    // The manual is all inside the program; an address outside it is shown, not followed.
    m_browser->setOpenLinks(true);
    // Links inside the manual are followed; external addresses are not handed to the system.
    m_browser->setOpenExternalLinks(false);
    pageLayout->addLayout(nav);
    pageLayout->addWidget(m_browser, 1);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(side);
    splitter->addWidget(pageSide);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({310, 650});
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(6, 6, 6, 6);
    root->addWidget(splitter);

    fillContents();
    // Both activation and a single click open the item's page or page#anchor.
    connect(m_contents, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { showPage(item->data(0, Qt::UserRole).toString()); });
    connect(m_contents, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { showPage(item->data(0, Qt::UserRole).toString()); });
    connect(m_search, &QLineEdit::textChanged, this, &HelpWindow::search);
    connect(m_search, &QLineEdit::returnPressed, this, &HelpWindow::nextMatch);
    connect(m_results, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { openResult(m_results->row(item)); });
    connect(m_results, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { openResult(m_results->row(item)); });
    connect(m_browser, &QTextBrowser::sourceChanged, this, &HelpWindow::pageShown);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
    connect(back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, m_browser, &QTextBrowser::forward);
    // The first page of the manual serves as its start.
    connect(home, &QPushButton::clicked, this, [this] { showPage(UserManual::pages().first().file); });
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
    // Disabled until the browser reports history in either direction.
    back->setEnabled(false);
    forward->setEnabled(false);
    resize(960, 680);
}

HelpWindow* HelpWindow::open(const QString& page, QWidget* from) {
    QWidget* owner = from ? from->window() : nullptr;
    // F1 pressed in the help window itself: its own parent stays the owner, so it is not deleted
    // and recreated above itself.
    if (s_window && owner == s_window)
        owner = s_window->parentWidget();
    // Above another window than before (a modal one opened since): that
    // window would block it, so it is opened again above the new one.
    if (s_window && s_window->parentWidget() != owner)
        delete s_window;
    if (!s_window)
        s_window = new HelpWindow(owner);
    s_window->showPage(page);
    s_window->show();
    s_window->raise();
    s_window->activateWindow();
    return s_window;
}

HelpWindow* HelpWindow::current() {
    return s_window;
}

void HelpWindow::fillContents() {
    for (const ManualPage& page : UserManual::pages()) {
        auto* item = new QTreeWidgetItem(m_contents, {page.title});
        item->setData(0, Qt::UserRole, page.file);
        item->setToolTip(0, page.title);
        for (const ManualSection& s : page.sections) {
            auto* child = new QTreeWidgetItem(item, {s.title});
            child->setData(0, Qt::UserRole, page.file + QLatin1Char('#') + s.anchor);
            child->setToolTip(0, s.title);
        }
    }
}

void HelpWindow::showPage(const QString& page) {
    const QUrl url = UserManual::url(page);
    // The same page with the same anchor is only scrolled, not loaded again.
    if (url == m_browser->source())
        m_browser->scrollToAnchor(url.fragment());
    else
        m_browser->setSource(url);
}

QString HelpWindow::page() const {
    const QUrl url = m_browser->source();
    // A source ending in exportacao.html#opcoes gives "exportacao.html#opcoes"; without a fragment
    // only the file name.
    return url.hasFragment() ? fileOf(url) + QLatin1Char('#') + url.fragment() : fileOf(url);
}

// `url` is the new page: while the signal runs, the browser still names the old one.
void HelpWindow::pageShown(const QUrl& url) {
    const QString file = fileOf(url);
    const QString shown = url.hasFragment() ? file + QLatin1Char('#') + url.fragment() : file;
    setWindowTitle(m_browser->documentTitle() + QStringLiteral(" - Ajuda do Módulo SAGRES TCE-PI"));
    // The contents follow the page, so the reader sees where it is.
    QTreeWidgetItem* best = nullptr;
    // The first top-level item of this file is taken; a child whose data equals file#fragment
    // replaces it, so exportacao.html#opcoes selects its section and exportacao.html the page
    // itself.
    for (int i = 0; i < m_contents->topLevelItemCount() && !best; ++i) {
        QTreeWidgetItem* top = m_contents->topLevelItem(i);
        if (top->data(0, Qt::UserRole).toString() != file)
            continue;
        best = top;
        for (int j = 0; j < top->childCount(); ++j)
            if (top->child(j)->data(0, Qt::UserRole).toString() == shown)
                best = top->child(j);
    }
    if (best) {
        // The tree's signals are held back while the current item is set from code.
        const QSignalBlocker quiet(m_contents);
        m_contents->setCurrentItem(best);
        best->setExpanded(true);
    }
    // The new document needs its search marks again.
    highlight();
}

void HelpWindow::search(const QString& words) {
    m_results->clear();
    // Text that yields no search words shows the contents tree and no results.
    const bool searching = !UserManual::searchWords(words).isEmpty();
    m_results->setVisible(searching);
    m_contents->setVisible(!searching);
    if (searching) {
        const QList<ManualHit> hits = UserManual::search(words);
        for (const ManualHit& hit : hits) {
            auto* item =
                new QListWidgetItem(QStringLiteral("%1 (%2)").arg(hit.title).arg(hit.matches), m_results);
            item->setData(Qt::UserRole, hit.file);
        }
        if (hits.isEmpty()) {
            auto* none =
                new QListWidgetItem(QStringLiteral("Nenhuma página tem todas essas palavras."), m_results);
            // Not selectable, and these flags let nextMatch tell it from a real hit.
            none->setFlags(Qt::NoItemFlags);
        }
    }
    highlight();
}

void HelpWindow::openResult(int row) {
    // The placeholder row carries no file, so clicking it does nothing.
    const QString file = m_results->item(row)->data(Qt::UserRole).toString();
    if (file.isEmpty())
        return;
    showPage(file);
    // From the top, so nextMatch lands on the page's first occurrence.
    m_browser->moveCursor(QTextCursor::Start);
    nextMatch();
}

// Every occurrence of the search's words in the page, marked.
void HelpWindow::highlight() {
    QList<QTextEdit::ExtraSelection> marks;
    const QStringList words = UserManual::searchWords(m_search->text());
    if (!words.isEmpty()) {
        QTextDocument* doc = m_browser->document();
        // The offsets found in the folded text are used directly as document positions.
        const QString folded = UserManual::fold(doc->toPlainText());
        QTextCharFormat marked;
        marked.setBackground(QColor(255, 230, 120));
        for (const QString& w : words)
            for (qsizetype at = folded.indexOf(w); at >= 0; at = folded.indexOf(w, at + w.size())) {
                QTextCursor c(doc);
                c.setPosition(int(at));
                c.setPosition(int(at + w.size()), QTextCursor::KeepAnchor);
                marks.append({c, marked});
            }
    }
    // With no words an empty list clears the previous marks.
    m_browser->setExtraSelections(marks);
}

// Enter in the search box: the next occurrence after the cursor, from the
// top again after the last; another page when this one has none.
void HelpWindow::nextMatch() {
    const QList<QTextEdit::ExtraSelection> marks = m_browser->extraSelections();
    if (marks.isEmpty()) {
        // No marks here: the first real result is opened instead, which itself calls nextMatch.
        if (m_results->count() > 0 && m_results->item(0)->flags() != Qt::NoItemFlags)
            openResult(0);
        return;
    }
    // Starting at the selection's end skips the occurrence now selected.
    const int from = m_browser->textCursor().selectionEnd();
    const QTextEdit::ExtraSelection* next = nullptr;
    for (const QTextEdit::ExtraSelection& m : marks)
        if (m.cursor.selectionStart() >= from &&
            (!next || m.cursor.selectionStart() < next->cursor.selectionStart()))
            next = &m;
    // None after the cursor: wrap to the earliest mark.
    if (!next)
        next = &*std::min_element(marks.begin(), marks.end(), [](const auto& a, const auto& b) {
            return a.cursor.selectionStart() < b.cursor.selectionStart();
        });
    m_browser->setTextCursor(next->cursor);
    m_browser->ensureCursorVisible();
}

void ABRE_AJUDA(const QString& topic) {
    // A modal window first, so help opens above the window that would otherwise block it.
    QWidget* from = QApplication::activeModalWidget();
    if (!from)
        from = QApplication::activeWindow();
    if (!from)
        from = QApplication::focusWidget();
    HelpWindow::open(UserManual::pageForTopic(topic), from);
}

void setHelpTopic(QWidget* window, const QString& topic) {
    window->setProperty(kTopicProperty, topic);
}

void installHelpKey(QObject* owner) {
    // Filters the events of every object in the application; the filter is a child of owner and
    // goes with it.
    qApp->installEventFilter(new HelpKey(owner));
}
