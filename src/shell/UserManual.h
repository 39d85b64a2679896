#pragma once
// The user's manual: HTML pages (UTF-8) kept in docs/manual and embedded in
// the program under :/manual/, so the help works without network or an
// external viewer. This side knows the pages, their sections, which page a
// window's help topic opens and how to search the text; the help window only
// shows them.

#include <QList>
#include <QString>
#include <QUrl>

struct ManualSection {
    QString anchor; // the id of the section's heading, "opcoes"
    QString title;  // the heading's text, "Opções da exportação"
};

struct ManualPage {
    QString file;  // "exportacao.html"
    QString title; // the page's <title>
    QList<ManualSection> sections;
};

struct ManualHit {
    QString file;
    QString title;
    int matches = 0; // occurrences of the search's words in the page
};

class UserManual {
public:
    // The pages in reading order: the order of the contents.
    static const QList<ManualPage>& pages();

    // The page (and section) a help topic opens. Topics are the suite's
    // ("::/IDH_Topic2310.htm") or a page of the manual ("anexos.html#anexo-iii");
    // anything else opens the first page.
    static QString pageForTopic(const QString& topic);

    // "exportacao.html#opcoes" as the address the help window loads.
    static QUrl url(const QString& page);

    // The page's HTML and its text as the reader sees it.
    static QString html(const QString& file);
    static QString text(const QString& file);

    // The pages holding every word of `words`, most occurrences first, ties
    // in reading order. Case and accents do not matter: "orcamento" finds
    // "Orçamento".
    static QList<ManualHit> search(const QString& words);

    // `text` in lower case without accents, character for character, so a
    // position found in the folded text is the same position in `text`.
    static QString fold(const QString& text);
    // The words a search looks for, folded.
    static QStringList searchWords(const QString& words);
};
