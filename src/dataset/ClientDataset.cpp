/*
 * Holds a table in memory: field definitions, rows in natural order, and a view that lists the
 * natural indexes passing the filter in index order, with a cursor on the view. Changes go through
 * an edit buffer for the one row in Edit or Insert state and reach the row only on post. Each row
 * keeps a status and, when modified, its original values, and removed rows go to a deleted list;
 * together these form the change log that cancelUpdates undoes and mergeChangeLog accepts.
 * Navigation and view changes post a pending edit first.
 */
#include "dataset/ClientDataset.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <functional>

namespace {

// Returns below, at or above zero; strings and memos fall through the switch to the collator.
int compareValues(FieldType type, const QVariant& a, const QVariant& b, bool caseInsensitive) {
    // Nulls sort first, as empty values do in the grids.
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    switch (type) {
    case FieldType::Integer: {
        const qlonglong x = a.toLongLong(), y = b.toLongLong();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case FieldType::Float: {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case FieldType::Date: {
        const QDate x = a.toDate(), y = b.toDate();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case FieldType::DateTime: {
        const QDateTime x = a.toDateTime(), y = b.toDateTime();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case FieldType::Boolean:
        return int(a.toBool()) - int(b.toBool());
    case FieldType::String:
    case FieldType::Memo:
        break;
    }
    // Names sort as a Brazilian reader expects: "Álvaro" beside "Alvaro", not after "Zé".
    static const QCollator sensitive = [] {
        QCollator c(QLocale(QLocale::Portuguese, QLocale::Brazil));
        c.setCaseSensitivity(Qt::CaseSensitive);
        return c;
    }();
    static const QCollator insensitive = [] {
        QCollator c(QLocale(QLocale::Portuguese, QLocale::Brazil));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return (caseInsensitive ? insensitive : sensitive).compare(a.toString(), b.toString());
}

} // namespace

ClientDataset::ClientDataset(QObject* parent) : QObject(parent) {
}

ClientDataset::~ClientDataset() = default;

// ---- structure ---------------------------------------------------------------

void ClientDataset::clearRows() {
    m_rows.clear();
    m_view.clear();
    m_deleted.clear();
    m_buffer.clear();
    // Leaves no row being edited and no cursor, with both ends flagged, as for an empty view.
    m_editNatural = -1;
    m_cursor = -1;
    m_eof = m_bof = true;
}

void ClientDataset::createDataset(const QList<FieldDef>& fields) {
    // Views are told before anything changes and again after, so they never read half-reset state.
    emit aboutToReset();
    m_fields = fields;
    clearRows();
    m_indexes.clear();
    m_indexName.clear();
    m_indexFieldNames.clear();
    // The definitions are replaced, so indexes, sort fields, filter, and the stored query and
    // parameters from before are dropped too.
    m_filter = nullptr;
    m_sql.clear();
    m_params.clear();
    setState(State::Browse);
    emit reset();
    emit currentChanged(m_cursor);
}

void ClientDataset::close() {
    emit aboutToReset();
    clearRows();
    // Unlike createDataset, close keeps fields, indexes and filter; only the rows go.
    setState(State::Inactive);
    emit reset();
    emit currentChanged(m_cursor);
}

// Looks up the name without regard to case; -1 when no field has the name.
int ClientDataset::fieldIndex(const QString& name) const {
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

FieldDef& ClientDataset::field(const QString& name) {
    const int i = fieldIndex(name);
    // Callers must pass an existing name; the assertion reports the name in debug builds.
    Q_ASSERT_X(i >= 0, "ClientDataset::field", qPrintable(name));
    return m_fields[i];
}

QStringList ClientDataset::keyFields() const {
    QStringList keys;
    for (const FieldDef& f : m_fields)
        if (f.key)
            keys << f.name;
    return keys;
}

// After the rows were replaced: browse state on the first row, views told.
void ClientDataset::rowsReplaced() {
    // As called after clearRows, bof stays true, so the cursor sits on the first row with bof set.
    m_state = State::Browse;
    rebuildView();
    if (!m_view.empty()) {
        m_cursor = 0;
        m_eof = false;
    }
    emit reset();
    emit stateChanged(m_state);
    emit currentChanged(m_cursor);
}

void ClientDataset::setStoredRows(const QList<QVariantList>& rows) {
    emit aboutToReset();
    clearRows();
    m_rows.reserve(rows.size());
    for (const QVariantList& stored : rows) {
        Row row;
        for (int f = 0; f < m_fields.size(); ++f)
            row.values << convert(f, f < stored.size() ? stored[f] : QVariant());
        m_rows.push_back(std::move(row));
    }
    rowsReplaced();
}

// ---- cursor --------------------------------------------------------------------

int ClientDataset::naturalOf(int viewRow) const {
    // Maps a view row to its index in m_rows; -1 outside the view.
    return viewRow >= 0 && viewRow < int(m_view.size()) ? m_view[viewRow] : -1;
}

int ClientDataset::viewOf(int natural) const {
    // Searches linearly, so the cost grows with the view.
    const auto it = std::find(m_view.begin(), m_view.end(), natural);
    return it == m_view.end() ? -1 : int(it - m_view.begin());
}

// Clamps into the view, e.g. 7 on a 3-row view lands on 2; an empty view gives -1 with both ends
// flagged.
void ClientDataset::setCursor(int row) {
    if (m_view.empty())
        row = -1;
    else
        row = std::clamp(row, 0, int(m_view.size()) - 1);
    const bool moved = row != m_cursor;
    m_cursor = row;
    m_bof = m_eof = row < 0;
    // Signals only when the row changes; callers that must signal for the same position set
    // m_cursor to -1 first.
    if (moved)
        emit currentChanged(m_cursor);
}

void ClientDataset::first() {
    if (!checkBrowse())
        return;
    setCursor(0);
    // Set after setCursor, which clears the flag for any row.
    m_bof = true;
}

void ClientDataset::last() {
    if (!checkBrowse())
        return;
    setCursor(int(m_view.size()) - 1);
    m_eof = true;
}

void ClientDataset::next() {
    if (!checkBrowse())
        return;
    if (m_cursor < 0 || m_cursor + 1 >= int(m_view.size())) {
        // At the last row, or without a row, next only raises eof and does not move.
        m_eof = true;
        return;
    }
    setCursor(m_cursor + 1);
}

void ClientDataset::prior() {
    if (!checkBrowse())
        return;
    if (m_cursor <= 0) {
        m_bof = true;
        return;
    }
    setCursor(m_cursor - 1);
}

void ClientDataset::moveTo(int row) {
    if (!checkBrowse())
        return;
    setCursor(row);
}

// Moves to the first view row whose fields all match. An unknown field name fails the whole
// search, and values missing at the end count as nulls, which match only null.
bool ClientDataset::locate(const QStringList& fieldNames, const QVariantList& values, LocateOptions options) {
    if (!checkBrowse())
        return false;
    QList<int> idx;
    QVariantList wanted;
    for (int i = 0; i < fieldNames.size(); ++i) {
        const int f = fieldIndex(fieldNames[i]);
        if (f < 0)
            return false;
        idx << f;
        wanted << (i < values.size() ? values[i] : QVariant());
    }
    const Qt::CaseSensitivity cs = options.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (int row = 0; row < int(m_view.size()); ++row) {
        bool match = true;
        for (int i = 0; i < idx.size() && match; ++i) {
            const FieldDef& fd = m_fields[idx[i]];
            const QVariant have = valueAt(row, idx[i]);
            if (wanted[i].isNull() || have.isNull()) {
                match = wanted[i].isNull() && have.isNull();
            } else if (fd.type == FieldType::String || fd.type == FieldType::Memo) {
                const QString h = have.toString(), w = wanted[i].toString();
                match = options.partialKey ? h.startsWith(w, cs) : h.compare(w, cs) == 0;
            } else {
                bool ok = false;
                // Other types are converted to the field's type first; a wanted value that fails
                // to convert matches nothing.
                const QVariant w = convert(idx[i], wanted[i], &ok);
                match = ok && compareValues(fd.type, have, w, false) == 0;
            }
        }
        if (match) {
            setCursor(row);
            return true;
        }
    }
    return false;
}

// ---- values --------------------------------------------------------------------

QVariant ClientDataset::valueAt(int row, int fieldIndex) const {
    const int n = naturalOf(row);
    if (n < 0 || fieldIndex < 0 || fieldIndex >= m_fields.size())
        return {};
    // The row being edited is read from the buffer, so views show unposted changes.
    if (n == m_editNatural)
        return m_buffer.value(fieldIndex);
    return m_rows[n].values.value(fieldIndex);
}

QVariant ClientDataset::value(int fieldIndex) const {
    return valueAt(m_cursor, fieldIndex);
}

QVariant ClientDataset::value(const QString& name) const {
    return valueAt(m_cursor, fieldIndex(name));
}

ClientDataset::RowStatus ClientDataset::rowStatus(int row) const {
    const int n = naturalOf(row);
    return n < 0 ? RowStatus::Unmodified : m_rows[n].status;
}

QVariant ClientDataset::oldValueAt(int row, int fieldIndex) const {
    const int n = naturalOf(row);
    if (n < 0 || fieldIndex < 0 || fieldIndex >= m_fields.size())
        return {};
    const Row& r = m_rows[n];
    // Only a Modified row holds originals; other rows return their current values.
    return r.status == RowStatus::Modified ? r.original.value(fieldIndex) : r.values.value(fieldIndex);
}

// Brings a value to the field's type, returning null when the input is null or the conversion
// fails. ok is false only on failure or a bad field index, so a null input counts as success.
QVariant ClientDataset::convert(int fieldIndex, const QVariant& v, bool* ok) const {
    if (ok)
        *ok = true;
    if (fieldIndex < 0 || fieldIndex >= m_fields.size()) {
        if (ok)
            *ok = false;
        return {};
    }
    if (v.isNull() || !v.isValid())
        return {};
    const FieldType type = m_fields[fieldIndex].type;
    if (type == FieldType::String || type == FieldType::Memo) {
        if (v.typeId() == QMetaType::QByteArray) // text blobs arrive as UTF-8 bytes
            return QString::fromUtf8(v.toByteArray());
        return v.toString();
    }
    // For the other types, empty text is "no value".
    const bool isText = v.typeId() == QMetaType::QString;
    const QString text = isText ? v.toString().trimmed() : QString();
    if (isText && text.isEmpty())
        return {};
    bool good = true;
    QVariant out;
    switch (type) {
    case FieldType::Integer: {
        qlonglong n = 0;
        if (isText)
            n = text.toLongLong(&good);
        else if (v.canConvert<qlonglong>())
            n = v.toLongLong(&good);
        else
            good = false;
        // integerBits bounds signed integers, e.g. 16 bits accepts -32768 through 32767 and
        // rejects 40000.
        if (good && m_fields[fieldIndex].integerBits < 64) {
            const qlonglong limit = qlonglong(1) << (m_fields[fieldIndex].integerBits - 1);
            good = n >= -limit && n < limit;
        }
        out = n;
        break;
    }
    case FieldType::Float:
        if (isText) {
            // Accountants type a decimal comma; files and SQL carry a point.
            out = text.toDouble(&good);
            if (!good)
                out = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(text, &good);
        } else {
            out = v.toDouble(&good);
        }
        break;
    case FieldType::Date:
        if (v.typeId() == QMetaType::QDate) {
            out = v.toDate();
        } else if (v.typeId() == QMetaType::QDateTime) {
            out = v.toDateTime().date();
        } else if (isText) {
            // Day/month/year text is tried before ISO form.
            QDate d = QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
            if (!d.isValid())
                d = QDate::fromString(text, Qt::ISODate);
            out = d;
            good = d.isValid();
        } else {
            good = false;
        }
        break;
    case FieldType::DateTime:
        if (v.typeId() == QMetaType::QDateTime) {
            out = v.toDateTime();
        } else if (v.typeId() == QMetaType::QDate) {
            out = QDateTime(v.toDate(), QTime(0, 0));
        } else if (isText) {
            // Tries the full date and time first, then the date alone at midnight, then ISO form.
            QDateTime d = QDateTime::fromString(text, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
            if (!d.isValid())
                d = QDateTime::fromString(text, QStringLiteral("dd/MM/yyyy"));
            if (!d.isValid())
                d = QDateTime::fromString(text, Qt::ISODate);
            out = d;
            good = d.isValid();
        } else {
            good = false;
        }
        break;
    case FieldType::Boolean:
        if (isText) {
            // Case is ignored: "s" and "true" both give true; any other text fails.
            const QString u = text.toUpper();
            if (u == QLatin1String("S") || u == QLatin1String("T") || u == QLatin1String("TRUE") ||
                u == QLatin1String("1"))
                out = true;
            else if (u == QLatin1String("N") || u == QLatin1String("F") || u == QLatin1String("FALSE") ||
                     u == QLatin1String("0"))
                out = false;
            else
                good = false;
        } else {
            out = v.toBool();
        }
        break;
    case FieldType::String:
    case FieldType::Memo:
        break;
    }
    if (ok)
        *ok = good;
    return good ? out : QVariant();
}

// ---- editing -------------------------------------------------------------------

void ClientDataset::setState(State s) {
    if (m_state == s)
        return;
    m_state = s;
    emit stateChanged(s);
}

// Shifts view entries and deleted-row positions at or after the new index, so they keep naming the
// same rows.
void ClientDataset::insertNatural(int natural, Row row) {
    for (int& n : m_view)
        if (n >= natural)
            ++n;
    for (DeletedRow& d : m_deleted)
        if (d.naturalPos >= natural)
            ++d.naturalPos;
    m_rows.insert(m_rows.begin() + natural, std::move(row));
}

// Mirrors insertNatural: indexes above the removed row move down by one.
void ClientDataset::removeNatural(int natural) {
    m_rows.erase(m_rows.begin() + natural);
    for (int& n : m_view)
        if (n > natural)
            --n;
    for (DeletedRow& d : m_deleted)
        if (d.naturalPos > natural)
            --d.naturalPos;
}

// Places the new row before the cursor row, both in m_rows and in the view, or at the end when
// there is no cursor; a pending edit that fails to post stops the insert.
void ClientDataset::insert() {
    if (!checkBrowse())
        return;
    if (m_state == State::Inactive)
        return;
    const int natural = m_cursor >= 0 ? m_view[m_cursor] : int(m_rows.size());
    const int at = m_cursor >= 0 ? m_cursor : int(m_view.size());
    Row row;
    row.status = RowStatus::Inserted;
    for (int f = 0; f < m_fields.size(); ++f)
        row.values << QVariant();
    insertNatural(natural, row);
    emit rowsAboutToBeInserted(at);
    m_view.insert(m_view.begin() + at, natural);
    m_editNatural = natural;
    m_buffer = defaultValues();
    emit rowInserted(at);
    setState(State::Insert);
    m_cursor = -1; // force the signal: the row under the cursor is a new one
    setCursor(at);
}

void ClientDataset::append() {
    if (!checkBrowse())
        return;
    if (m_state == State::Inactive)
        return;
    // last posts any pending edit and, when there are rows, moves to the end; m_cursor is then
    // reset so setCursor signals the new row.
    last();
    m_cursor = -1;
    Row row;
    row.status = RowStatus::Inserted;
    for (int f = 0; f < m_fields.size(); ++f)
        row.values << QVariant();
    const int natural = int(m_rows.size());
    const int at = int(m_view.size());
    // The new row goes after every natural row and after every view row, even when the view is
    // sorted.
    m_rows.push_back(row);
    emit rowsAboutToBeInserted(at);
    m_view.push_back(natural);
    m_editNatural = natural;
    m_buffer = defaultValues();
    emit rowInserted(at);
    setState(State::Insert);
    setCursor(at);
}

// Defaults pass through convert, so one that does not fit its field starts as null.
QVariantList ClientDataset::defaultValues() const {
    QVariantList values;
    for (int f = 0; f < m_fields.size(); ++f)
        values << convert(f, m_fields[f].defaultValue);
    return values;
}

void ClientDataset::edit() {
    // Only a Browse dataset on a row can enter Edit; otherwise nothing happens.
    if (m_state != State::Browse || m_cursor < 0)
        return;
    m_editNatural = m_view[m_cursor];
    m_buffer = m_rows[m_editNatural].values;
    setState(State::Edit);
}

bool ClientDataset::setValue(const QString& name, const QVariant& value) {
    return setValue(fieldIndex(name), value);
}

bool ClientDataset::setValue(int fieldIndex, const QVariant& value) {
    if (fieldIndex < 0 || fieldIndex >= m_fields.size())
        return false;
    bool ok = false;
    // A value that fails conversion is refused before any state change.
    const QVariant converted = convert(fieldIndex, value, &ok);
    if (!ok)
        return false;
    // Writing in Browse opens Edit on the cursor row; with no row, the state stays Browse and the
    // write is refused.
    if (m_state == State::Browse)
        edit();
    if (m_state != State::Insert && m_state != State::Edit)
        return false;
    m_buffer[fieldIndex] = converted;
    emit rowChanged(m_cursor);
    return true;
}

bool ClientDataset::post() {
    if (m_state != State::Insert && m_state != State::Edit)
        return true;
    // A failed check leaves the state and buffer as they were, with the reason in m_lastError.
    for (int f = 0; f < m_fields.size(); ++f) {
        const FieldDef& def = m_fields[f];
        const QVariant& v = m_buffer[f];
        // A loaded row may hold '' in a required column; only a new row is held to it.
        const bool blank = v.isNull() || (m_state == State::Insert &&
                                          (def.type == FieldType::String || def.type == FieldType::Memo) &&
                                          v.toString().trimmed().isEmpty());
        if (def.required && blank) {
            m_lastError = QStringLiteral("Field '%1' must have a value").arg(def.label());
            return false;
        }
    }
    m_lastError.clear();
    const int natural = m_editNatural;
    Row& row = m_rows[natural];
    // A new row keeps status Inserted and takes the next sequence number.
    if (m_state == State::Insert) {
        row.values = m_buffer;
        row.logSeq = m_nextSeq++;
    } else if (row.status == RowStatus::Unmodified) {
        // An edit that changed nothing leaves the row out of the change log.
        if (m_buffer != row.values) {
            row.original = row.values;
            row.values = m_buffer;
            row.status = RowStatus::Modified;
            row.logSeq = m_nextSeq++;
        }
    } else {
        // An Inserted or already Modified row keeps its first originals and sequence number; a
        // Modified row edited back to its originals leaves the log.
        row.values = m_buffer;
        if (row.status == RowStatus::Modified && row.values == row.original) {
            row.status = RowStatus::Unmodified;
            row.original.clear();
        }
    }
    m_editNatural = -1;
    m_buffer.clear();
    setState(State::Browse);
    // The state is Browse and the edit row cleared before placing, so the filter now judges the
    // posted values.
    placeAfterPost(natural);
    return true;
}

void ClientDataset::placeAfterPost(int natural) {
    // Most posts leave the row where it is (a code typed in a grid sorted by
    // name): then only that row is repainted, not the whole grid.
    const int at = viewOf(natural);
    bool inPlace = accepted(natural);
    if (const auto less = orderLess(); inPlace && less) {
        const int last = int(m_view.size()) - 1;
        // The row stays put when it still passes the filter and still sorts after the row above
        // and before the row below; otherwise the view is rebuilt around it.
        inPlace = (at == 0 || less(m_view[at - 1], natural)) && (at == last || less(natural, m_view[at + 1]));
    }
    if (inPlace)
        emit rowChanged(at);
    else
        resetView(natural);
}

void ClientDataset::cancel() {
    if (m_state == State::Edit) {
        m_editNatural = -1;
        m_buffer.clear();
        setState(State::Browse);
        emit rowChanged(m_cursor);
    } else if (m_state == State::Insert) {
        // Cancelling an insert removes the new row from view and rows; the cursor stays at the
        // same view position, clamped, so it lands on the following row or on the new last one.
        const int natural = m_editNatural;
        const int at = viewOf(natural);
        m_editNatural = -1;
        m_buffer.clear();
        emit rowAboutToBeRemoved(at);
        m_view.erase(m_view.begin() + at);
        removeNatural(natural);
        emit rowRemoved(at);
        setState(State::Browse);
        m_cursor = -1;
        setCursor(at);
    }
}

void ClientDataset::remove() {
    // During Insert, remove only drops the new row; during Edit, the edit is discarded and the row
    // itself is then removed.
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    if (m_state == State::Edit)
        cancel();
    if (m_state != State::Browse || m_cursor < 0)
        return;
    const int at = m_cursor;
    const int natural = m_view[at];
    emit rowAboutToBeRemoved(at);
    m_view.erase(m_view.begin() + at);
    // A row of status Inserted is dropped without trace; others are kept with their position and
    // the next sequence number, so cancelUpdates can put them back.
    if (m_rows[natural].status != RowStatus::Inserted)
        m_deleted.push_back({m_rows[natural], natural, m_nextSeq++});
    removeNatural(natural);
    emit rowRemoved(at);
    m_cursor = -1;
    setCursor(at);
}

// Posts a pending edit; returns false when a required field blocks the post, which callers take as
// a reason to do nothing.
bool ClientDataset::checkBrowse() {
    if (m_state == State::Insert || m_state == State::Edit)
        return post();
    return true;
}

// ---- change log ----------------------------------------------------------------

int ClientDataset::changeCount() const {
    int count = int(m_deleted.size());
    for (const Row& r : m_rows)
        if (r.status != RowStatus::Unmodified)
            ++count;
    // A row being edited or inserted counts once it is posted.
    if (m_state == State::Insert)
        --count;
    return count;
}

void ClientDataset::restoreDeleted(const std::vector<int>& deletedIndexes) {
    // Latest deletion first, so each row goes back between the same neighbours.
    std::vector<int> order = deletedIndexes;
    // Descending indexes keep the lower entries of m_deleted at their positions while higher ones
    // are erased; positions past the end are clamped to the row count.
    std::sort(order.begin(), order.end(), std::greater<int>());
    for (int i : order) {
        DeletedRow d = m_deleted[i];
        m_deleted.erase(m_deleted.begin() + i);
        insertNatural(std::min(d.naturalPos, int(m_rows.size())), d.row);
    }
}

void ClientDataset::cancelUpdates() {
    if (m_state == State::Edit || m_state == State::Insert)
        cancel();
    emit aboutToReset();
    std::vector<int> all(m_deleted.size());
    for (int i = 0; i < int(all.size()); ++i)
        all[i] = i;
    restoreDeleted(all);
    // Walking down from the last row lets inserted rows be removed without shifting the ones still
    // to visit.
    for (int n = int(m_rows.size()) - 1; n >= 0; --n) {
        Row& r = m_rows[n];
        if (r.status == RowStatus::Inserted) {
            removeNatural(n);
        } else if (r.status == RowStatus::Modified) {
            r.values = r.original;
            r.original.clear();
            r.status = RowStatus::Unmodified;
        }
    }
    // No row signals are sent; the reset around the whole operation covers the change.
    rebuildView();
    m_cursor = -1;
    // Ends with the cursor on the first row and bof set, or on no row with both ends set.
    m_bof = m_eof = true;
    if (!m_view.empty()) {
        m_cursor = 0;
        m_bof = true;
        m_eof = false;
    }
    emit reset();
    emit currentChanged(m_cursor);
}

void ClientDataset::mergeChangeLog() {
    // A pending edit is posted first; if it fails, nothing is merged.
    if (!checkBrowse())
        return;
    // Accepting changes clears statuses, originals and deletions; sequence numbers already given
    // stay on the rows.
    for (Row& r : m_rows) {
        r.status = RowStatus::Unmodified;
        r.original.clear();
    }
    m_deleted.clear();
}

// ---- view: sorting and filtering -------------------------------------------

bool ClientDataset::accepted(int natural) const {
    // The row in the edit buffer always passes, so it does not vanish while being typed; the
    // filter reads stored values, not the buffer.
    if (!m_filter || natural == m_editNatural)
        return true;
    const Row& r = m_rows[natural];
    return m_filter([&r](int f) { return r.values.value(f); });
}

std::function<bool(int, int)> ClientDataset::orderLess() const {
    // Field names apply only while no named index matches; a matching index supplies its own
    // fields, descending fields and case rule.
    QStringList fieldNames = m_indexFieldNames;
    QStringList desc;
    bool caseInsensitive = false;
    for (const IndexDef& d : m_indexes)
        if (!m_indexName.isEmpty() && d.name.compare(m_indexName, Qt::CaseInsensitive) == 0) {
            fieldNames = d.fields;
            desc = d.descFields;
            caseInsensitive = d.caseInsensitive;
        }
    struct SortKey {
        int field;
        FieldType type;
        bool descending;
    };
    std::vector<SortKey> keys;
    for (const QString& name : fieldNames) {
        const int f = fieldIndex(name);
        // Unknown field names are skipped; if none remain, the empty function leaves the view in
        // natural order.
        if (f >= 0)
            keys.push_back({f, m_fields[f].type, desc.contains(name, Qt::CaseInsensitive)});
    }
    if (keys.empty())
        return {};
    // Equal keys keep the natural order: the sort is stable.
    return [this, keys, caseInsensitive](int a, int b) {
        for (const SortKey& k : keys) {
            int c = compareValues(k.type, m_rows[a].values.value(k.field), m_rows[b].values.value(k.field),
                                  caseInsensitive);
            if (k.descending)
                c = -c;
            if (c != 0)
                return c < 0;
        }
        return a < b;
    };
}

// Filters in natural order, then sorts when an order is set.
void ClientDataset::rebuildView() {
    m_view.clear();
    for (int n = 0; n < int(m_rows.size()); ++n)
        if (accepted(n))
            m_view.push_back(n);
    if (const auto less = orderLess())
        std::sort(m_view.begin(), m_view.end(), less);
}

void ClientDataset::resetView(int keepNatural) {
    emit aboutToReset();
    rebuildView();
    // Finds the kept row's new place, or the first row when it left the view.
    int row = keepNatural >= 0 ? viewOf(keepNatural) : -1;
    if (row < 0)
        row = 0;
    m_cursor = -1;
    if (!m_view.empty()) {
        m_cursor = row;
        m_bof = m_eof = false;
    } else {
        m_bof = m_eof = true;
    }
    emit reset();
    emit currentChanged(m_cursor);
}

void ClientDataset::addIndex(const QString& name, const QStringList& fields, const QStringList& descFields,
                             bool caseInsensitive) {
    // Only registers the index; the view is not re-sorted until setIndex.
    m_indexes.append({name, fields, descFields, caseInsensitive});
}

void ClientDataset::clearIndexes() {
    if (!checkBrowse())
        return;
    // The view is rebuilt only if a named index was in use; an order by field names is kept.
    const bool sorted = !m_indexName.isEmpty();
    m_indexes.clear();
    m_indexName.clear();
    if (sorted)
        resetView(naturalOf(m_cursor));
}

void ClientDataset::setIndex(const QString& name) {
    if (!checkBrowse())
        return;
    m_indexName.clear();
    for (const IndexDef& d : m_indexes)
        if (d.name.compare(name, Qt::CaseInsensitive) == 0)
            m_indexName = d.name;
    // A known name drops the field-name order; an unknown one clears the index and leaves the
    // field-name order in force.
    if (!m_indexName.isEmpty())
        m_indexFieldNames.clear();
    resetView(naturalOf(m_cursor));
}

void ClientDataset::setIndexFieldNames(const QStringList& fields) {
    if (!checkBrowse())
        return;
    m_indexFieldNames = fields;
    // Field names replace any named index.
    m_indexName.clear();
    resetView(naturalOf(m_cursor));
}

void ClientDataset::setFilter(Filter filter) {
    if (!checkBrowse())
        return;
    // An empty filter shows every row.
    m_filter = std::move(filter);
    resetView(naturalOf(m_cursor));
}
