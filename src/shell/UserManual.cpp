/*
 * Serves the manual's HTML pages from the :/manual/ resources. describe() pulls each page's title
 * and its h2 sections out with regular expressions, and pages() builds that list once in the order
 * of kPages. pageForTopic() maps suite topics through kTopics and passes through topics that name
 * a known page; everything else opens the first page. search() folds each page's plain text once
 * and keeps it, counts every search word in it, and keeps only the pages holding all the words. It
 * then sorts them by total count, and the stable sort leaves ties in reading order.
 */
#include "shell/UserManual.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTextDocumentFragment>
#include <algorithm>

namespace {

// The contents, in the order the manual is read.
const char* const kPages[] = {
    "index.html",
    "rotina-mensal.html",
    "janela-principal.html",
    "cadastros.html",
    "relacionamentos.html",
    "utilitarios.html",
    "exportacao.html",
    "verificacoes-previas.html",
    "situacoes-e-erros.html",
    "verificacao-da-entrega.html",
    "visualizar-campos.html",
    "anexos.html",
    "instalacao-servidor.html",
    "linha-de-comando.html",
};

// The topics the suite's windows have always used, and the section of the
// manual that answers each.
struct TopicPage {
    const char* topic;
    const char* page;
};
// The IDH_Topic part of a topic is compared exactly with these entries; a number that is not
// listed opens kPages[0].
const TopicPage kTopics[] = {
    {"IDH_Topic1840", "janela-principal.html"},
    {"IDH_Topic2200", "cadastros.html#agentes-politicos"},
    {"IDH_Topic2210", "cadastros.html#ordenadores"},
    {"IDH_Topic2220", "cadastros.html#gestores"},
    {"IDH_Topic2230", "cadastros.html#estatisticas"},
    {"IDH_Topic2240", "relacionamentos.html#entidades"},
    {"IDH_Topic2250", "relacionamentos.html#vinculos"},
    {"IDH_Topic2260", "relacionamentos.html#receita-orcamentaria"},
    {"IDH_Topic2270", "relacionamentos.html#receita-extra"},
    {"IDH_Topic2280", "relacionamentos.html#despesa-extra"},
    {"IDH_Topic2290", "utilitarios.html#elenco-contabil"},
    {"IDH_Topic2300", "utilitarios.html#contas-correntes"},
    {"IDH_Topic2310", "exportacao.html"},
    {"IDH_Topic2320", "utilitarios.html#informacoes-gerais"},
};

const QString kRoot = QStringLiteral(":/manual/");

// Empty when the resource is absent, so such a page gets no title or sections and search never
// finds anything in it.
QString readPage(const QString& file) {
    QFile f(kRoot + file);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The visible text of a bit of HTML: tags gone, entities resolved.
QString plain(const QString& html) {
    return QTextDocumentFragment::fromHtml(html).toPlainText().simplified();
}

ManualPage describe(const QString& file) {
    ManualPage page{file, {}, {}};
    const QString html = readPage(file);
    // Lazy and dot-matches-all, so a title broken across lines is still taken whole, up to the
    // first closing tag.
    static const QRegularExpression title(QStringLiteral("<title>(.*?)</title>"),
                                          QRegularExpression::DotMatchesEverythingOption);
    page.title = plain(title.match(html).captured(1));
    // Only headings written exactly as <h2 id="..."> become sections; an h2 with other attributes
    // before id is skipped.
    static const QRegularExpression heading(QStringLiteral("<h2 id=\"([^\"]+)\">(.*?)</h2>"),
                                            QRegularExpression::DotMatchesEverythingOption);
    for (auto it = heading.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        page.sections.append({m.captured(1), plain(m.captured(2))});
    }
    return page;
}

// Counts non-overlapping matches, because each new search starts after the end of the last one:
// "aa" in "aaaa" counts 2.
int occurrences(const QString& folded, const QString& word) {
    int n = 0;
    for (qsizetype at = folded.indexOf(word); at >= 0; at = folded.indexOf(word, at + word.size()))
        ++n;
    return n;
}

} // namespace

const QList<ManualPage>& UserManual::pages() {
    // Filled on the first call by the static initializer and reused by every later call.
    static const QList<ManualPage> all = [] {
        QList<ManualPage> out;
        for (const char* file : kPages)
            out.append(describe(QString::fromLatin1(file)));
        return out;
    }();
    return all;
}

QString UserManual::pageForTopic(const QString& topic) {
    static const QRegularExpression suiteTopic(QStringLiteral("^::/(IDH_Topic\\d+)\\.htm$"));
    const QRegularExpressionMatch m = suiteTopic.match(topic);
    if (m.hasMatch()) {
        for (const TopicPage& t : kTopics)
            if (m.captured(1) == QLatin1String(t.topic))
                return QString::fromLatin1(t.page);
        return QString::fromLatin1(kPages[0]);
    }
    // Only the part before '#' has to name a known page; the anchor is returned unchecked, so
    // "anexos.html#x" comes back as it is.
    const QString file = topic.section(QLatin1Char('#'), 0, 0);
    for (const char* page : kPages)
        if (file == QLatin1String(page))
            return topic;
    return QString::fromLatin1(kPages[0]);
}

QUrl UserManual::url(const QString& page) {
    // "qrc" + ":/manual/" + "exportacao.html#opcoes" gives "qrc:/manual/exportacao.html#opcoes",
    // and the part after '#' becomes the URL's fragment.
    return QUrl(QStringLiteral("qrc") + kRoot + page);
}

QString UserManual::html(const QString& file) {
    return readPage(file);
}

QString UserManual::text(const QString& file) {
    return QTextDocumentFragment::fromHtml(readPage(file)).toPlainText();
}

QString UserManual::fold(const QString& text) {
    // One character for one: the simple case mapping and the base letter of
    // a composed one.
    QString out = text;
    for (QChar& c : out) {
        c = c.toLower();
        // Follows canonical decompositions down to their first character: "Ç" is lowered to "ç"
        // and then decomposes to "c". One QChar in means one QChar out, so positions stay the
        // same.
        while (c.decompositionTag() == QChar::Canonical)
            c = c.decomposition().at(0);
    }
    return out;
}

QStringList UserManual::searchWords(const QString& words) {
    return fold(words).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

QList<ManualHit> UserManual::search(const QString& words) {
    const QStringList wanted = searchWords(words);
    QList<ManualHit> hits;
    if (wanted.isEmpty())
        return hits;
    // Keyed by file name and kept for the program's life, so each page is read and folded at most
    // once over all searches.
    static QHash<QString, QString> foldedText;
    for (const ManualPage& page : pages()) {
        auto it = foldedText.find(page.file);
        if (it == foldedText.end())
            it = foldedText.insert(page.file, fold(text(page.file)));
        int total = 0;
        // A page is a hit only if every wanted word occurs at least once; total adds up the
        // occurrences of all the words.
        bool all = true;
        for (const QString& w : wanted) {
            const int n = occurrences(*it, w);
            all = all && n > 0;
            total += n;
        }
        if (all)
            hits.append({page.file, page.title, total});
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const ManualHit& a, const ManualHit& b) { return a.matches > b.matches; });
    return hits;
}
