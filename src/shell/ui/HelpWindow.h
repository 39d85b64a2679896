#pragma once
// The help window: the user's manual (UserManual) with its contents at the
// left, a search box above them and the page at the right. One window at a
// time; it opens above the window it was called from, so a modal window
// does not block it. F1 in any window opens the page of that window.

#include <QString>
#include <QWidget>

class QLineEdit;
class QListWidget;
class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;
class QUrl;

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    // Shows `page` ("exportacao.html#opcoes") in the help window, opening it
    // above `from`'s window when there is none there yet.
    static HelpWindow* open(const QString& page, QWidget* from);
    // The help window on screen, if any.
    static HelpWindow* current();

    void showPage(const QString& page);
    // The page shown, "exportacao.html#opcoes".
    QString page() const;
    QTextBrowser* browser() const { return m_browser; }
    QLineEdit* searchBox() const { return m_search; }
    QListWidget* results() const { return m_results; }

private:
    explicit HelpWindow(QWidget* parent);
    void fillContents();
    void search(const QString& words);
    void openResult(int row);
    void pageShown(const QUrl& url);
    void highlight();
    void nextMatch();

    QLineEdit* m_search;
    QTreeWidget* m_contents;
    QListWidget* m_results;
    QTextBrowser* m_browser;
};

// ABRE_AJUDA: opens the manual at the page of a help topic, either one of the
// suite's ("::/IDH_Topic1840.htm") or a page of the manual
// ("anexos.html#anexo-iii"), above the active window.
void ABRE_AJUDA(const QString& topic);

// The help topic F1 opens in `window` (and in the windows inside it that
// name none of their own).
void setHelpTopic(QWidget* window, const QString& topic);

// Makes F1 open the help topic of the window it is pressed in, for as long
// as `owner` lives.
void installHelpKey(QObject* owner);
