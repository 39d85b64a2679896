/*
 * Lays a report definition and its rows out into pages. BodyRun reads the cursor once and detects
 * group breaks by comparing each row's keys with the previous row's. It keeps running totals per
 * Sum and Count element and turns each visible band into a Block through PageFlow::build. PageFlow
 * queues blocks as entries, holding them while a keep-together run is open or a group header
 * waits. It then places them on pages, adding page bands, repeated headers and footers. Page
 * numbers are filled in last, once the count is known.
 */
#include "ReportEngine.h"

#include "ReportFormat.h"

#include <QMap>

namespace {

using Sums = QHash<const ReportElement*, double>;

// One band evaluated for one row: its items, placed relative to the band's
// top (x already from the paper's edge), and the height it takes.
struct Block {
    double height = 0;
    QList<ReportItem> items;
    QStringList texts; // per element of the band, what it prints
    ReportRow row;
    bool keepWithNext = false; // group headers: never alone at the foot of a page
};

// Work waiting to be placed on the pages. Blocks queue up while a group that
// is kept together is still open, until its height is known.
struct Entry {
    enum Kind { Place, KeepStart, GroupOpened, GroupClosed, NewPage };
    Kind kind = Place;
    Block block;           // Place
    double keepHeight = 0; // KeepStart
    int group = -1;        // GroupOpened, GroupClosed
    QList<Block> repeated; // GroupOpened: headers to print again on the next pages

    static Entry place(Block b) {
        Entry e;
        e.block = std::move(b);
        return e;
    }
    static Entry marker(Kind kind, int group = -1) {
        Entry e;
        e.kind = kind;
        e.group = group;
        return e;
    }
};

// Text elements print their caption as written. Field reads its expression or column, and Sum and
// Count read the running total kept for that element; lines and boxes print nothing. A null or
// invalid value prints as empty.
QString valueText(const ReportElement& e, const ReportRow& row, const Sums& sums) {
    QVariant v;
    switch (e.kind) {
    case ElementKind::Text:
        return e.caption;
    case ElementKind::Field:
        v = e.expression ? e.expression(row) : row.value(e.column);
        break;
    case ElementKind::Sum:
        // Totals are keyed by the element's address, so only the element that owns a total reads
        // it. An element that was never summed reads 0.
        v = sums.value(&e, 0.0);
        break;
    case ElementKind::Count:
        v = qRound64(sums.value(&e, 0.0));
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
        // Blank-when-zero compares the formatted text with the formatted zero, so any value whose
        // text equals zero's is blanked too.
        return e.blankWhenZero && s == ReportFormat::formatNumber(0.0, e.pattern) ? QString() : s;
    }
    case ValueFormat::Date:
    case ValueFormat::Plain:
        // Date values go through formatDate whether or not date() was called, because Date and
        // Plain share this path.
        if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
            return ReportFormat::formatDate(v.toDate());
        // Strings are never blanked, even when they read as zero. Only non-text values that
        // convert to 0 are.
        if (e.blankWhenZero && v.typeId() != QMetaType::QString && v.canConvert<double>() &&
            v.toDouble() == 0)
            return {};
        return v.toString();
    }
    return {};
}

// Lays blocks on pages: page bands of the main report, page breaks,
// keep-together, repeated group headers, page numbers.
class PageFlow {
public:
    PageFlow(const ReportDefinition& def, ReportBandObserver* observer) : m_def(def), m_observer(observer) {
        m_doc.title = def.title;
        m_doc.page = def.page;
        m_freshHeight = freshBodyHeight();
    }

    Block build(const ReportBand& band, const ReportRow& row, const Sums& sums, bool shaded = false) const;
    void observe(const ReportBand& band, const Block& block) const {
        if (m_observer)
            m_observer->bandFilled(band, block.texts);
    }
    void enqueue(Entry e);
    // A run of blocks that goes to the next page whole when it does not fit;
    // beginKeep() gives the handle endKeep() takes.
    int beginKeep();
    void endKeep(int keep);
    int newGroupId() { return m_nextGroupId++; }
    void setError(const QString& error) {
        if (m_doc.error.isEmpty())
            m_doc.error = error;
    }
    void noData();
    ReportDocument finish();

private:
    // Places the first `count` entries of the queue (all by default) and
    // removes them from it.
    void flush(qsizetype count = -1);
    void releaseTallKeeps();
    void placeBody(const Block& b, double heightNeeded);
    void put(const Block& b);
    void startPage(const ReportRow& row);
    void finishPage();
    bool firstPage() const { return m_doc.pages.size() == 1; }
    double bodyBottom(bool firstPage) const;
    double freshBodyHeight() const;
    void numberPages();

    const ReportDefinition& m_def;
    ReportBandObserver* m_observer;
    const Sums m_noSums;
    ReportDocument m_doc;
    QList<Entry> m_queue;
    struct OpenKeep {
        int id;
        qsizetype start; // queue position of its KeepStart
        double height;   // of the blocks queued since
    };
    QList<OpenKeep> m_openKeeps; // outermost first
    int m_nextKeepId = 0;
    double m_freshHeight = 0;   // freshBodyHeight(), which the definition fixes
    bool m_holdForNext = false; // a group header waits for the band that follows it
    int m_nextGroupId = 0;
    bool m_pageOpen = false;
    bool m_hasBody = false;
    double m_y = 0;
    ReportRow m_lastRow;              // of the last band placed: what the page footer sees
    QMap<int, QList<Block>> m_repeat; // group -> headers to repeat, outermost first
};

// Evaluates each element for one row at y 0. texts gets one entry per element, empty for hidden
// elements, lines and boxes, so an observer can index it by element position. The block's height
// is the band height, raised to the bottom of any element that reaches lower, such as a wrapped
// text.
Block PageFlow::build(const ReportBand& band, const ReportRow& row, const Sums& sums, bool shaded) const {
    Block b;
    b.row = row;
    b.height = band.heightMm;
    b.keepWithNext = band.kind == BandKind::GroupHeader;
    const double left = m_def.page.marginsMm.left();
    for (const auto& e : band.elements) {
        b.texts << QString();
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
            item.text = valueText(e, row, sums);
            b.texts.last() = item.text;
            item.pointSize = e.pointSize;
            item.bold = e.isBold;
            item.italic = e.isItalic;
            item.wraps = e.wraps;
            item.alignment = e.alignment;
            // Only static texts containing '{' are marked for page tokens. They are not shrunk to
            // fit, because their final length is known only after the pages are counted.
            item.pageTokens = e.kind == ElementKind::Text && e.caption.contains(QLatin1Char('{'));
            if (e.wraps && !item.text.isEmpty()) {
                const double h =
                    ReportText::wrappedHeightMm(item.text, e.mm.width(), e.pointSize, e.isBold, e.isItalic);
                item.mm.setHeight(qMax(e.mm.height(), h));
            } else if (!item.pageTokens) {
                // Cut at the column's edge a name would lose characters silently
                // (the spreadsheet keeps the whole text: b.texts above).
                item.pointSize = ReportText::fittedPointSize(item.text, e.mm.width(), e.pointSize, e.isBold,
                                                             e.isItalic, &item.text);
            }
            break;
        }
        b.height = qMax(b.height, item.mm.bottom());
        b.items << item;
    }
    // The shade is prepended so it is drawn beneath the band's other items. It spans the whole
    // body width at the block's final height.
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

// A Place entry adds its height to every open keep and sets the hold flag from the block, so a
// group header holds the queue until the next placed block arrives. The queue flushes at once when
// nothing holds it. When the outermost open keep grows taller than a fresh page, it can no longer
// move whole and is released.
void PageFlow::enqueue(Entry e) {
    if (e.kind == Entry::Place) {
        m_holdForNext = e.block.keepWithNext;
        for (OpenKeep& k : m_openKeeps)
            k.height += e.block.height;
    }
    m_queue.append(std::move(e));
    if (m_openKeeps.isEmpty() && !m_holdForNext)
        flush();
    else if (!m_openKeeps.isEmpty() && m_openKeeps.first().height > m_freshHeight)
        releaseTallKeeps();
}

int PageFlow::beginKeep() {
    // The keep records the queue position of its KeepStart marker. Its height starts at 0 and
    // grows as blocks are enqueued.
    m_openKeeps << OpenKeep{m_nextKeepId++, m_queue.size(), 0};
    m_queue.append(Entry::marker(Entry::KeepStart));
    return m_openKeeps.last().id;
}

void PageFlow::endKeep(int keep) {
    for (qsizetype i = 0; i < m_openKeeps.size(); ++i)
        if (m_openKeeps[i].id == keep) {
            // The final height goes into the KeepStart marker, where flush reads it to decide on a
            // page break before the run.
            m_queue[m_openKeeps[i].start].keepHeight = m_openKeeps[i].height;
            m_openKeeps.removeAt(i);
            break;
        }
    // A keep released earlier is already placed: nothing left to do for it.
    if (m_openKeeps.isEmpty() && !m_holdForNext)
        flush();
}

// A run taller than a fresh page starts where it is, whatever follows, so it
// need not wait for its end: what stands before the next open run is placed
// now and the queue (and memory) stays as short as the runs that can still move.
void PageFlow::releaseTallKeeps() {
    // Every Place adds to all open keeps, so an inner keep is never taller than the one enclosing
    // it. Only a leading run of keeps can exceed a fresh page.
    while (!m_openKeeps.isEmpty() && m_openKeeps.first().height > m_freshHeight) {
        m_queue[m_openKeeps.first().start].keepHeight = m_openKeeps.first().height;
        m_openKeeps.removeFirst();
    }
    if (m_holdForNext)
        return;
    // Entries before the next still-open keep are placed now. The remaining keeps' positions shift
    // down by the number removed. Example: a keep starting at 12, after 12 entries are flushed,
    // starts at 0.
    const qsizetype count = m_openKeeps.isEmpty() ? m_queue.size() : m_openKeeps.first().start;
    flush(count);
    for (OpenKeep& k : m_openKeeps)
        k.start -= count;
}

void PageFlow::flush(qsizetype count) {
    if (count < 0)
        count = m_queue.size();
    for (qsizetype i = 0; i < count; ++i) {
        const Entry& e = m_queue[i];
        switch (e.kind) {
        case Entry::NewPage:
            if (m_pageOpen && m_hasBody)
                finishPage();
            break;
        case Entry::KeepStart:
            // The run moves to a new page only when three things hold: the page already has body,
            // the run does not fit below y, and it would fit on a fresh page. The 1e-6 tolerance
            // stops a run that fits exactly from breaking on rounding.
            if (m_pageOpen && m_hasBody && m_y + e.keepHeight > bodyBottom(firstPage()) + 1e-6 &&
                e.keepHeight <= freshBodyHeight())
                finishPage();
            break;
        case Entry::GroupOpened:
            if (!e.repeated.isEmpty())
                m_repeat.insert(e.group, e.repeated);
            break;
        case Entry::GroupClosed:
            m_repeat.remove(e.group);
            break;
        case Entry::Place: {
            // A header needs room for itself and the bands it leads to.
            double needed = e.block.height;
            bool more = e.block.keepWithNext;
            // The heights of the following headers are added, then the first non-header block
            // after them, so a chain of group headers travels with its first detail. Markers in
            // between are skipped.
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
    m_queue.remove(0, count);
}

void PageFlow::placeBody(const Block& b, double heightNeeded) {
    if (m_pageOpen && m_hasBody) {
        const double bottom = bodyBottom(firstPage()) + 1e-6;
        // A new page starts when the header chain does not fit here but would fit on a fresh page,
        // or when the block alone overflows. A page with no body yet takes the block regardless,
        // so an oversized block is placed rather than pushed onto empty pages.
        if ((m_y + heightNeeded > bottom && heightNeeded <= freshBodyHeight()) || m_y + b.height > bottom)
            finishPage();
    }
    if (!m_pageOpen)
        startPage(b.row);
    put(b);
    m_hasBody = true;
    m_lastRow = b.row;
}

void PageFlow::put(const Block& b) {
    ReportPage& page = m_doc.pages.last();
    for (ReportItem item : b.items) {
        // Blocks are built at y 0 and shifted here, so the same block, such as a repeated header,
        // can be placed on several pages.
        item.mm.translate(0, m_y);
        page.items << item;
    }
    m_y += b.height;
}

void PageFlow::startPage(const ReportRow& row) {
    m_doc.pages.append(ReportPage{});
    m_pageOpen = true;
    m_hasBody = false;
    m_y = m_def.page.marginsMm.top();
    const bool first = firstPage();
    // On the first page the title follows the page header. Only the first page's bands go to the
    // observer, so each page band is observed once.
    for (BandKind kind : {BandKind::PageHeader, BandKind::Title, BandKind::ColumnTitles}) {
        if (kind == BandKind::Title && !first)
            continue;
        for (const ReportBand* band : m_def.bandsOf(kind))
            if ((!first || band->printOnFirstPage) && (!band->visibleIf || band->visibleIf(row))) {
                const Block b = build(*band, row, m_noSums);
                if (first)
                    observe(*band, b);
                put(b);
            }
    }
    // Headers of groups still open print again below the page bands. They come outermost first,
    // because group ids rise with nesting and the map is ordered by id. They do not set m_hasBody,
    // so they never by themselves cause a break.
    for (const auto& headers : std::as_const(m_repeat))
        for (const auto& h : headers)
            put(h);
}

void PageFlow::finishPage() {
    const bool first = firstPage();
    // Footers sit at the bottom of the body area, not below the last band, so they appear at the
    // same height on every page.
    m_y = bodyBottom(first);
    for (const ReportBand* band : m_def.bandsOf(BandKind::PageFooter))
        if (!first || band->printOnFirstPage)
            put(build(*band, m_lastRow, m_noSums));
    m_pageOpen = false;
}

// Example: A4 portrait with 10 mm margins and one 8 mm footer gives 297 − 10 − 8 = 279 mm.
double PageFlow::bodyBottom(bool first) const {
    double footers = 0;
    for (const ReportBand* band : m_def.bandsOf(BandKind::PageFooter))
        if (!first || band->printOnFirstPage)
            footers += band->heightMm;
    return m_def.page.paperMm().height() - m_def.page.marginsMm.bottom() - footers;
}

// The body height of a page after the first, less every page header and column title band. The
// title and repeated group headers are not counted.
double PageFlow::freshBodyHeight() const {
    double top = m_def.page.marginsMm.top();
    for (BandKind kind : {BandKind::PageHeader, BandKind::ColumnTitles})
        for (const ReportBand* band : m_def.bandsOf(kind))
            top += band->heightMm;
    return bodyBottom(false) - top;
}

void PageFlow::noData() {
    // An empty row is passed to the page bands, so their fields print empty.
    startPage({});
    ReportItem note;
    note.text = m_def.noDataText;
    note.pointSize = 10;
    note.alignment = Qt::AlignCenter;
    note.mm = QRectF(m_def.page.marginsMm.left(), m_y + 5, m_def.page.bodyWidthMm(), 8);
    m_doc.pages.last().items << note;
}

void PageFlow::numberPages() {
    // Pages are numbered from 1. The total is the page count at the end of the layout.
    const QString count = QString::number(m_doc.pages.size());
    for (int p = 0; p < m_doc.pages.size(); ++p)
        for (auto& item : m_doc.pages[p].items)
            if (item.pageTokens)
                item.text.replace(ReportElement::PageToken, QString::number(p + 1))
                    .replace(ReportElement::PagesToken, count);
}

ReportDocument PageFlow::finish() {
    // Entries still queued, such as a held header or an open keep, are placed before the last page
    // closes.
    flush();
    if (m_pageOpen)
        finishPage();
    numberPages();
    return m_doc;
}

// Runs the rows of one definition (the main report or a sub-report) through
// its groups, detail and summary bands, into the page flow.
class BodyRun {
public:
    // Each Sum or Count element gets a level. It is -1 outside group footers, for totals over the
    // whole run, and the group's index inside that group's footer. Totals are keyed by element
    // address, so a sub-report's run keeps totals apart from the main report's.
    BodyRun(const ReportDefinition& def, PageFlow& flow) : m_def(def), m_flow(flow) {
        for (const auto& b : def.bands)
            for (const auto& e : b.elements)
                if (e.kind == ElementKind::Sum || e.kind == ElementKind::Count)
                    m_sumLevel.insert(&e, -1);
        for (int l = 0; l < int(def.groups.size()); ++l)
            for (const auto& b : def.groups[l].footers)
                for (const auto& e : b.elements)
                    if (e.kind == ElementKind::Sum || e.kind == ElementKind::Count)
                        m_sumLevel.insert(&e, l);
        m_groupIds.resize(def.groups.size());
        m_keeps.resize(def.groups.size());
    }

    // False when there was no row at all.
    bool run(ReportCursor& rows);

private:
    void resetSums(int level);
    void addToSums(const ReportRow& row);
    void openGroups(int from, const ReportRow& row);
    void closeGroups(int from, const ReportRow& row);
    void printBand(const ReportBand& band, const ReportRow& row, bool shaded = false);
    void printBands(BandKind kind, const ReportRow& row);

    const ReportDefinition& m_def;
    PageFlow& m_flow;
    QHash<const ReportElement*, int> m_sumLevel; // -1: the whole report
    Sums m_sums;
    int m_detailIndex = 0;
    QList<int> m_groupIds;
    QList<int> m_keeps;
};

void BodyRun::resetSums(int level) {
    for (auto it = m_sumLevel.cbegin(); it != m_sumLevel.cend(); ++it)
        if (it.value() == level)
            m_sums[it.key()] = 0;
}

void BodyRun::addToSums(const ReportRow& row) {
    for (auto it = m_sumLevel.cbegin(); it != m_sumLevel.cend(); ++it) {
        const ReportElement& e = *it.key();
        // countsIf filters per element, so two sums of one column can total different sets of
        // rows.
        if (e.countsIf && !e.countsIf(row))
            continue;
        if (e.kind == ElementKind::Count)
            m_sums[&e] += 1;
        else
            m_sums[&e] += (e.expression ? e.expression(row) : row.value(e.column)).toDouble();
    }
}

// The band is built with the running totals as they stand, so a footer's totals include the
// group's last row. A sub-report gets a fresh BodyRun with its own totals over the same page flow,
// so its blocks queue right after this band.
void BodyRun::printBand(const ReportBand& band, const ReportRow& row, bool shaded) {
    if (band.visibleIf && !band.visibleIf(row))
        return;
    Block b = m_flow.build(band, row, m_sums, shaded);
    m_flow.observe(band, b);
    m_flow.enqueue(Entry::place(std::move(b)));
    if (band.subReport && band.subReport->rows) {
        std::unique_ptr<ReportCursor> rows = band.subReport->rows(row);
        if (rows)
            BodyRun(band.subReport->definition, m_flow).run(*rows);
    }
}

void BodyRun::printBands(BandKind kind, const ReportRow& row) {
    for (const ReportBand* band : m_def.bandsOf(kind))
        printBand(*band, row, kind == BandKind::Detail && band->shadeAlternate && (m_detailIndex % 2) == 1);
}

// Opens each level from `from` inward. It resets the level's totals, gives it a new id, and queues
// a page break and a keep start when asked. It then queues the headers built from the group's
// first row. The GroupOpened marker follows those headers, so repeats begin only on later pages.
void BodyRun::openGroups(int from, const ReportRow& row) {
    for (int l = from; l < int(m_def.groups.size()); ++l) {
        const ReportGroup& g = m_def.groups[l];
        resetSums(l);
        m_detailIndex = 0;
        m_groupIds[l] = m_flow.newGroupId();
        if (g.newPage)
            m_flow.enqueue(Entry::marker(Entry::NewPage));
        if (g.keepTogether)
            m_keeps[l] = m_flow.beginKeep();
        QList<Block> headers;
        for (const auto& band : g.headers)
            if (!band.visibleIf || band.visibleIf(row)) {
                headers << m_flow.build(band, row, m_sums);
                m_flow.observe(band, headers.last());
            }
        for (const auto& h : headers)
            m_flow.enqueue(Entry::place(h));
        Entry opened = Entry::marker(Entry::GroupOpened, m_groupIds[l]);
        if (g.repeatHeader)
            opened.repeated = headers;
        m_flow.enqueue(opened);
    }
}

// Closes from the innermost level outward, with footers seeing the group's last row. The keep ends
// after the footers and the GroupClosed marker, so the footers travel with their group.
void BodyRun::closeGroups(int from, const ReportRow& row) {
    for (int l = int(m_def.groups.size()) - 1; l >= from; --l) {
        const ReportGroup& g = m_def.groups[l];
        for (const auto& band : g.footers)
            printBand(band, row);
        m_flow.enqueue(Entry::marker(Entry::GroupClosed, m_groupIds[l]));
        if (g.keepTogether)
            m_flow.endKeep(m_keeps[l]);
    }
}

bool BodyRun::run(ReportCursor& rows) {
    resetSums(-1);
    // With no first row, the cursor's error, if any, is kept and the caller prints the no-data
    // page.
    if (!rows.first()) {
        m_flow.setError(rows.errorText());
        return false;
    }
    const int levels = int(m_def.groups.size());
    ReportRow row = ReportRow::snapshot(rows);
    QVariantList keys;
    for (const auto& g : m_def.groups)
        keys << g.keyOf(row);
    openGroups(0, row);
    for (;;) {
        addToSums(row);
        printBands(BandKind::Detail, row);
        ++m_detailIndex;
        if (!rows.next())
            break;
        const ReportRow next = ReportRow::snapshot(rows);
        // changed is the outermost level whose key differs, and every deeper level closes and
        // reopens too. Example: with groups A and B, keys (1, 5) followed by (1, 6) give changed
        // 1, so only B closes.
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
    // A cursor that stopped on an error keeps the pages printed so far. The error is recorded and
    // the groups still close.
    m_flow.setError(rows.errorText());
    closeGroups(0, row);
    // The summary bands form one keep, so they move to a new page together.
    const int keep = m_flow.beginKeep();
    printBands(BandKind::Summary, row);
    m_flow.endKeep(keep);
    return true;
}

} // namespace

namespace ReportEngine {
ReportDocument layout(const ReportDefinition& definition, ReportCursor& rows, ReportBandObserver* observer) {
    PageFlow flow(definition, observer);
    // A run with no rows still produces a single page that holds the no-data note.
    if (!BodyRun(definition, flow).run(rows))
        flow.noData();
    return flow.finish();
}
} // namespace ReportEngine
