#include "ReportEngine.h"

#include "ReportFormat.h"

#include <QMap>

namespace {

// One band evaluated for one row: its items, placed relative to the band's
// top (x already from the paper's edge), and the height it takes.
struct Block {
    double height = 0;
    QList<ReportItem> items;
    ReportRow row;
    bool keepWithNext = false; // group headers: never alone at the foot of a page
};

// Work waiting to be placed on the pages. Blocks queue up while a group that
// is kept together is still open, until its height is known.
struct Entry {
    enum Kind { Place, KeepStart, GroupOpened, GroupClosed, NewPage };
    Kind kind = Place;
    Block block;            // Place
    double keepHeight = 0;  // KeepStart
    int level = -1;         // GroupOpened, GroupClosed
    QList<Block> repeated;  // GroupOpened: headers to print again on the next pages

    static Entry place(Block b) {
        Entry e;
        e.block = std::move(b);
        return e;
    }
    static Entry marker(Kind kind, int level = -1) {
        Entry e;
        e.kind = kind;
        e.level = level;
        return e;
    }
};

class LayoutRun {
public:
    explicit LayoutRun(const ReportDefinition& def) : m_def(def) {
        m_doc.title = def.title;
        m_doc.page = def.page;
        for (const auto& b : def.bands)
            for (const auto& e : b.elements)
                if (e.kind == ElementKind::Sum || e.kind == ElementKind::Count)
                    m_sumLevel.insert(&e, -1);
        for (int l = 0; l < int(def.groups.size()); ++l)
            for (const auto& b : def.groups[l].footers)
                for (const auto& e : b.elements)
                    if (e.kind == ElementKind::Sum || e.kind == ElementKind::Count)
                        m_sumLevel.insert(&e, l);
    }

    ReportDocument run(ReportCursor& rows);

private:
    Block build(const ReportBand& band, const ReportRow& row, bool shaded = false) const;
    QString valueText(const ReportElement& e, const ReportRow& row) const;
    void resetSums(int level);
    void addToSums(const ReportRow& row);
    void openGroups(int from, const ReportRow& row);
    void closeGroups(int from, const ReportRow& row);
    void enqueueBands(BandKind kind, const ReportRow& row);
    void enqueue(Entry e);
    void flush();
    void placeBody(const Block& b, double heightNeeded);
    void put(const Block& b);
    void startPage(const ReportRow& row);
    void finishPage();
    double bodyBottom(bool firstPage) const;
    double freshBodyHeight() const;
    void numberPages();

    const ReportDefinition& m_def;
    ReportDocument m_doc;
    QHash<const ReportElement*, int> m_sumLevel; // -1: whole report
    QHash<const ReportElement*, double> m_sums;
    int m_detailIndex = 0;

    QList<Entry> m_queue;
    QList<qsizetype> m_openKeeps; // queue positions of the KeepStart of open kept groups
    bool m_holdForNext = false;   // a group header waits for the band that follows it

    bool m_pageOpen = false;
    bool m_hasBody = false;
    double m_y = 0;
    QMap<int, QList<Block>> m_repeat; // level -> headers to repeat
};

QString LayoutRun::valueText(const ReportElement& e, const ReportRow& row) const {
    QVariant v;
    switch (e.kind) {
    case ElementKind::Text:
        return e.caption;
    case ElementKind::Field:
        v = e.expression ? e.expression(row) : row.value(e.column);
        break;
    case ElementKind::Sum:
    case ElementKind::Count:
        v = m_sums.value(&e, 0.0);
        if (e.kind == ElementKind::Count)
            v = qRound64(v.toDouble());
        break;
    default:
        return {};
    }
    if (!v.isValid() || v.isNull())
        return {};
    switch (e.format) {
    case ValueFormat::Amount:
        return ReportFormat::formatAmount(v.toDouble(), e.blankWhenZero);
    case ValueFormat::Pattern: {
        const QString s = ReportFormat::formatNumber(v.toDouble(), e.pattern);
        return e.blankWhenZero && s == ReportFormat::formatNumber(0.0, e.pattern) ? QString() : s;
    }
    case ValueFormat::Date:
    case ValueFormat::Plain:
        if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
            return ReportFormat::formatDate(v.toDate());
        if (e.blankWhenZero && v.canConvert<double>() && v.typeId() != QMetaType::QString && v.toDouble() == 0)
            return {};
        return v.toString();
    }
    return {};
}

Block LayoutRun::build(const ReportBand& band, const ReportRow& row, bool shaded) const {
    Block b;
    b.row = row;
    b.height = band.heightMm;
    b.keepWithNext = band.kind == BandKind::GroupHeader;
    const double left = m_def.page.marginsMm.left();
    for (const auto& e : band.elements) {
        if (e.visibleIf && !e.visibleIf(row))
            continue;
        ReportItem item;
        item.mm = e.mm.translated(left, 0);
        item.penMm = e.penMm;
        switch (e.kind) {
        case ElementKind::Line:
            item.kind = ReportItem::Line;
            break;
        case ElementKind::Box:
            item.kind = ReportItem::Box;
            item.fill = e.fill;
            break;
        default:
            item.kind = ReportItem::Text;
            item.text = valueText(e, row);
            item.pointSize = e.pointSize;
            item.bold = e.isBold;
            item.italic = e.isItalic;
            item.wraps = e.wraps;
            item.alignment = e.alignment;
            if (e.wraps && !item.text.isEmpty()) {
                const double h = ReportText::wrappedHeightMm(item.text, e.mm.width(), e.pointSize, e.isBold, e.isItalic);
                item.mm.setHeight(qMax(e.mm.height(), h));
            }
            break;
        }
        b.height = qMax(b.height, item.mm.bottom());
        b.items << item;
    }
    if (shaded) {
        ReportItem shade;
        shade.kind = ReportItem::Box;
        shade.mm = QRectF(left, 0, m_def.page.bodyWidthMm(), b.height);
        shade.penMm = 0;
        shade.fill = band.shade;
        b.items.prepend(shade);
    }
    return b;
}

void LayoutRun::resetSums(int level) {
    for (auto it = m_sumLevel.cbegin(); it != m_sumLevel.cend(); ++it)
        if (it.value() == level)
            m_sums[it.key()] = 0;
}

void LayoutRun::addToSums(const ReportRow& row) {
    for (auto it = m_sumLevel.cbegin(); it != m_sumLevel.cend(); ++it) {
        const ReportElement& e = *it.key();
        if (e.countsIf && !e.countsIf(row))
            continue;
        if (e.kind == ElementKind::Count)
            m_sums[&e] += 1;
        else
            m_sums[&e] += (e.expression ? e.expression(row) : row.value(e.column)).toDouble();
    }
}

void LayoutRun::openGroups(int from, const ReportRow& row) {
    for (int l = from; l < int(m_def.groups.size()); ++l) {
        const ReportGroup& g = m_def.groups[l];
        resetSums(l);
        m_detailIndex = 0;
        if (g.newPage)
            enqueue(Entry::marker(Entry::NewPage));
        if (g.keepTogether) {
            m_openKeeps << m_queue.size();
            m_queue.append(Entry::marker(Entry::KeepStart));
        }
        QList<Block> headers;
        for (const auto& band : g.headers)
            if (!band.visibleIf || band.visibleIf(row))
                headers << build(band, row);
        for (const auto& h : headers)
            enqueue(Entry::place(h));
        Entry opened = Entry::marker(Entry::GroupOpened, l);
        if (g.repeatHeader)
            opened.repeated = headers;
        enqueue(opened);
    }
}

void LayoutRun::closeGroups(int from, const ReportRow& row) {
    for (int l = int(m_def.groups.size()) - 1; l >= from; --l) {
        const ReportGroup& g = m_def.groups[l];
        for (const auto& band : g.footers)
            if (!band.visibleIf || band.visibleIf(row))
                enqueue(Entry::place(build(band, row)));
        enqueue(Entry::marker(Entry::GroupClosed, l));
        if (g.keepTogether) {
            const qsizetype start = m_openKeeps.takeLast();
            double h = 0;
            for (qsizetype i = start + 1; i < m_queue.size(); ++i)
                if (m_queue[i].kind == Entry::Place)
                    h += m_queue[i].block.height;
            m_queue[start].keepHeight = h;
            if (m_openKeeps.isEmpty() && !m_holdForNext)
                flush();
        }
    }
}

void LayoutRun::enqueueBands(BandKind kind, const ReportRow& row) {
    for (const ReportBand* band : m_def.bandsOf(kind))
        if (!band->visibleIf || band->visibleIf(row))
            enqueue(Entry::place(build(*band, row, band->shadeAlternate && (m_detailIndex % 2) == 1)));
}

void LayoutRun::enqueue(Entry e) {
    if (e.kind == Entry::Place)
        m_holdForNext = e.block.keepWithNext;
    m_queue.append(std::move(e));
    if (m_openKeeps.isEmpty() && !m_holdForNext)
        flush();
}

void LayoutRun::flush() {
    for (qsizetype i = 0; i < m_queue.size(); ++i) {
        const Entry& e = m_queue[i];
        switch (e.kind) {
        case Entry::NewPage:
            if (m_pageOpen && m_hasBody)
                finishPage();
            break;
        case Entry::KeepStart:
            if (m_pageOpen && m_hasBody && m_y + e.keepHeight > bodyBottom(m_doc.pages.size() == 1) + 1e-6
                && e.keepHeight <= freshBodyHeight())
                finishPage();
            break;
        case Entry::GroupOpened:
            if (!e.repeated.isEmpty())
                m_repeat.insert(e.level, e.repeated);
            break;
        case Entry::GroupClosed:
            m_repeat.remove(e.level);
            break;
        case Entry::Place: {
            // A header needs room for itself and the bands it leads to.
            double needed = e.block.height;
            bool more = e.block.keepWithNext;
            for (qsizetype j = i + 1; more && j < m_queue.size(); ++j)
                if (m_queue[j].kind == Entry::Place) {
                    needed += m_queue[j].block.height;
                    more = m_queue[j].block.keepWithNext;
                }
            placeBody(e.block, needed);
            break;
        }
        }
    }
    m_queue.clear();
}

void LayoutRun::placeBody(const Block& b, double heightNeeded) {
    if (m_pageOpen && m_hasBody && m_y + heightNeeded > bodyBottom(m_doc.pages.size() == 1) + 1e-6
        && heightNeeded <= freshBodyHeight())
        finishPage();
    else if (m_pageOpen && m_hasBody && m_y + b.height > bodyBottom(m_doc.pages.size() == 1) + 1e-6)
        finishPage();
    if (!m_pageOpen)
        startPage(b.row);
    put(b);
    m_hasBody = true;
}

void LayoutRun::put(const Block& b) {
    ReportPage& page = m_doc.pages.last();
    for (ReportItem item : b.items) {
        item.mm.translate(0, m_y);
        page.items << item;
    }
    m_y += b.height;
}

void LayoutRun::startPage(const ReportRow& row) {
    m_doc.pages.append(ReportPage{});
    m_pageOpen = true;
    m_hasBody = false;
    m_y = m_def.page.marginsMm.top();
    const bool first = m_doc.pages.size() == 1;
    for (BandKind kind : {BandKind::PageHeader, BandKind::Title, BandKind::ColumnTitles}) {
        if (kind == BandKind::Title && !first)
            continue;
        for (const ReportBand* band : m_def.bandsOf(kind))
            if ((!first || band->printOnFirstPage) && (!band->visibleIf || band->visibleIf(row)))
                put(build(*band, row));
    }
    for (const auto& headers : std::as_const(m_repeat))
        for (const auto& h : headers)
            put(h);
}

void LayoutRun::finishPage() {
    const bool first = m_doc.pages.size() == 1;
    m_y = bodyBottom(first);
    for (const ReportBand* band : m_def.bandsOf(BandKind::PageFooter))
        if (!first || band->printOnFirstPage)
            put(build(*band, {}));
    m_pageOpen = false;
}

double LayoutRun::bodyBottom(bool firstPage) const {
    double footers = 0;
    for (const ReportBand* band : m_def.bandsOf(BandKind::PageFooter))
        if (!firstPage || band->printOnFirstPage)
            footers += band->heightMm;
    return m_def.page.paperMm().height() - m_def.page.marginsMm.bottom() - footers;
}

double LayoutRun::freshBodyHeight() const {
    double top = m_def.page.marginsMm.top();
    for (BandKind kind : {BandKind::PageHeader, BandKind::ColumnTitles})
        for (const ReportBand* band : m_def.bandsOf(kind))
            top += band->heightMm;
    return bodyBottom(false) - top;
}

void LayoutRun::numberPages() {
    const QString count = QString::number(m_doc.pages.size());
    for (int p = 0; p < m_doc.pages.size(); ++p)
        for (auto& item : m_doc.pages[p].items)
            if (item.kind == ReportItem::Text && item.text.contains(QLatin1Char('{')))
                item.text.replace(ReportElement::PageToken, QString::number(p + 1))
                    .replace(ReportElement::PagesToken, count);
}

ReportDocument LayoutRun::run(ReportCursor& rows) {
    resetSums(-1);
    if (!rows.first()) {
        m_doc.error = rows.errorText();
        startPage({});
        ReportItem note;
        note.text = m_def.noDataText;
        note.pointSize = 10;
        note.alignment = Qt::AlignCenter;
        note.mm = QRectF(m_def.page.marginsMm.left(), m_y + 5, m_def.page.bodyWidthMm(), 8);
        m_doc.pages.last().items << note;
        finishPage();
        numberPages();
        return m_doc;
    }
    const int levels = int(m_def.groups.size());
    ReportRow row = ReportRow::snapshot(rows);
    QVariantList keys;
    for (const auto& g : m_def.groups)
        keys << g.keyOf(row);
    openGroups(0, row);
    for (;;) {
        addToSums(row);
        enqueueBands(BandKind::Detail, row);
        ++m_detailIndex;
        if (!rows.next())
            break;
        const ReportRow next = ReportRow::snapshot(rows);
        int changed = levels;
        for (int l = 0; l < levels; ++l) {
            const QVariant k = m_def.groups[l].keyOf(next);
            if (changed == levels && k != keys[l])
                changed = l;
            keys[l] = k;
        }
        if (changed < levels) {
            closeGroups(changed, row);
            openGroups(changed, next);
        }
        row = next;
    }
    m_doc.error = rows.errorText();
    closeGroups(0, row);
    m_openKeeps << m_queue.size();
    m_queue.append(Entry::marker(Entry::KeepStart));
    for (const ReportBand* band : m_def.bandsOf(BandKind::Summary))
        if (!band->visibleIf || band->visibleIf(row))
            m_queue.append(Entry::place(build(*band, row)));
    double h = 0;
    for (qsizetype i = m_openKeeps.last() + 1; i < m_queue.size(); ++i)
        h += m_queue[i].block.height;
    m_queue[m_openKeeps.takeLast()].keepHeight = h;
    flush();
    if (m_pageOpen)
        finishPage();
    numberPages();
    return m_doc;
}

} // namespace

namespace ReportEngine {
ReportDocument layout(const ReportDefinition& definition, ReportCursor& rows) {
    return LayoutRun(definition).run(rows);
}
} // namespace ReportEngine
