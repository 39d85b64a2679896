#include "dataset/ClientDataset.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <functional>

namespace {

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
    rows_.clear();
    view_.clear();
    deleted_.clear();
    buffer_.clear();
    editNatural_ = -1;
    cursor_ = -1;
    eof_ = bof_ = true;
}

void ClientDataset::createDataset(const QList<FieldDef>& fields) {
    emit aboutToReset();
    fields_ = fields;
    clearRows();
    indexes_.clear();
    indexName_.clear();
    indexFieldNames_.clear();
    filter_ = nullptr;
    sql_.clear();
    params_.clear();
    setState(State::Browse);
    emit reset();
    emit currentChanged(cursor_);
}

void ClientDataset::close() {
    emit aboutToReset();
    clearRows();
    setState(State::Inactive);
    emit reset();
    emit currentChanged(cursor_);
}

int ClientDataset::fieldIndex(const QString& name) const {
    for (int i = 0; i < fields_.size(); ++i)
        if (fields_[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

FieldDef& ClientDataset::field(const QString& name) {
    const int i = fieldIndex(name);
    Q_ASSERT_X(i >= 0, "ClientDataset::field", qPrintable(name));
    return fields_[i];
}

QStringList ClientDataset::keyFields() const {
    QStringList keys;
    for (const FieldDef& f : fields_)
        if (f.key)
            keys << f.name;
    return keys;
}

void ClientDataset::setKeyFields(const QStringList& names) {
    for (FieldDef& f : fields_)
        f.key = names.contains(f.name, Qt::CaseInsensitive);
}

// After the rows were replaced: browse state on the first row, views told.
void ClientDataset::rowsReplaced() {
    state_ = State::Browse;
    rebuildView();
    if (!view_.empty()) {
        cursor_ = 0;
        eof_ = false;
    }
    emit reset();
    emit stateChanged(state_);
    emit currentChanged(cursor_);
}

void ClientDataset::setStoredRows(const QList<QVariantList>& rows) {
    emit aboutToReset();
    clearRows();
    rows_.reserve(rows.size());
    for (const QVariantList& stored : rows) {
        Row row;
        for (int f = 0; f < fields_.size(); ++f)
            row.values << convert(f, f < stored.size() ? stored[f] : QVariant());
        rows_.push_back(std::move(row));
    }
    rowsReplaced();
}

// ---- cursor --------------------------------------------------------------------

int ClientDataset::naturalOf(int viewRow) const {
    return viewRow >= 0 && viewRow < int(view_.size()) ? view_[viewRow] : -1;
}

int ClientDataset::viewOf(int natural) const {
    const auto it = std::find(view_.begin(), view_.end(), natural);
    return it == view_.end() ? -1 : int(it - view_.begin());
}

void ClientDataset::setCursor(int row) {
    if (view_.empty())
        row = -1;
    else
        row = std::clamp(row, 0, int(view_.size()) - 1);
    const bool moved = row != cursor_;
    cursor_ = row;
    bof_ = eof_ = row < 0;
    if (moved)
        emit currentChanged(cursor_);
}

void ClientDataset::first() {
    if (!checkBrowse())
        return;
    setCursor(0);
    bof_ = true;
}

void ClientDataset::last() {
    if (!checkBrowse())
        return;
    setCursor(int(view_.size()) - 1);
    eof_ = true;
}

void ClientDataset::next() {
    if (!checkBrowse())
        return;
    if (cursor_ < 0 || cursor_ + 1 >= int(view_.size())) {
        eof_ = true;
        return;
    }
    setCursor(cursor_ + 1);
}

void ClientDataset::prior() {
    if (!checkBrowse())
        return;
    if (cursor_ <= 0) {
        bof_ = true;
        return;
    }
    setCursor(cursor_ - 1);
}

void ClientDataset::moveTo(int row) {
    if (!checkBrowse())
        return;
    setCursor(row);
}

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
    for (int row = 0; row < int(view_.size()); ++row) {
        bool match = true;
        for (int i = 0; i < idx.size() && match; ++i) {
            const FieldDef& fd = fields_[idx[i]];
            const QVariant have = valueAt(row, idx[i]);
            if (wanted[i].isNull() || have.isNull()) {
                match = wanted[i].isNull() && have.isNull();
            } else if (fd.type == FieldType::String || fd.type == FieldType::Memo) {
                const QString h = have.toString(), w = wanted[i].toString();
                match = options.partialKey ? h.startsWith(w, cs) : h.compare(w, cs) == 0;
            } else {
                bool ok = false;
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
    if (n < 0 || fieldIndex < 0 || fieldIndex >= fields_.size())
        return {};
    if (n == editNatural_)
        return buffer_.value(fieldIndex);
    return rows_[n].values.value(fieldIndex);
}

QVariant ClientDataset::value(int fieldIndex) const {
    return valueAt(cursor_, fieldIndex);
}

QVariant ClientDataset::value(const QString& name) const {
    return valueAt(cursor_, fieldIndex(name));
}

ClientDataset::RowStatus ClientDataset::rowStatus(int row) const {
    const int n = naturalOf(row);
    return n < 0 ? RowStatus::Unmodified : rows_[n].status;
}

QVariant ClientDataset::oldValueAt(int row, int fieldIndex) const {
    const int n = naturalOf(row);
    if (n < 0 || fieldIndex < 0 || fieldIndex >= fields_.size())
        return {};
    const Row& r = rows_[n];
    return r.status == RowStatus::Modified ? r.original.value(fieldIndex) : r.values.value(fieldIndex);
}

QVariant ClientDataset::convert(int fieldIndex, const QVariant& v, bool* ok) const {
    if (ok)
        *ok = true;
    if (fieldIndex < 0 || fieldIndex >= fields_.size()) {
        if (ok)
            *ok = false;
        return {};
    }
    if (v.isNull() || !v.isValid())
        return {};
    const FieldType type = fields_[fieldIndex].type;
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
        if (good && fields_[fieldIndex].integerBits < 64) {
            const qlonglong limit = qlonglong(1) << (fields_[fieldIndex].integerBits - 1);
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
    if (state_ == s)
        return;
    state_ = s;
    emit stateChanged(s);
}

void ClientDataset::insertNatural(int natural, Row row) {
    for (int& n : view_)
        if (n >= natural)
            ++n;
    for (DeletedRow& d : deleted_)
        if (d.naturalPos >= natural)
            ++d.naturalPos;
    rows_.insert(rows_.begin() + natural, std::move(row));
}

void ClientDataset::removeNatural(int natural) {
    rows_.erase(rows_.begin() + natural);
    for (int& n : view_)
        if (n > natural)
            --n;
    for (DeletedRow& d : deleted_)
        if (d.naturalPos > natural)
            --d.naturalPos;
}

void ClientDataset::insert() {
    if (!checkBrowse())
        return;
    if (state_ == State::Inactive)
        return;
    const int natural = cursor_ >= 0 ? view_[cursor_] : int(rows_.size());
    const int at = cursor_ >= 0 ? cursor_ : int(view_.size());
    Row row;
    row.status = RowStatus::Inserted;
    for (int f = 0; f < fields_.size(); ++f)
        row.values << QVariant();
    insertNatural(natural, row);
    emit rowsAboutToBeInserted(at);
    view_.insert(view_.begin() + at, natural);
    editNatural_ = natural;
    buffer_ = defaultValues();
    emit rowInserted(at);
    setState(State::Insert);
    cursor_ = -1; // force the signal: the row under the cursor is a new one
    setCursor(at);
}

void ClientDataset::append() {
    if (!checkBrowse())
        return;
    if (state_ == State::Inactive)
        return;
    last();
    cursor_ = -1;
    Row row;
    row.status = RowStatus::Inserted;
    for (int f = 0; f < fields_.size(); ++f)
        row.values << QVariant();
    const int natural = int(rows_.size());
    const int at = int(view_.size());
    rows_.push_back(row);
    emit rowsAboutToBeInserted(at);
    view_.push_back(natural);
    editNatural_ = natural;
    buffer_ = defaultValues();
    emit rowInserted(at);
    setState(State::Insert);
    setCursor(at);
}

QVariantList ClientDataset::defaultValues() const {
    QVariantList values;
    for (int f = 0; f < fields_.size(); ++f)
        values << convert(f, fields_[f].defaultValue);
    return values;
}

void ClientDataset::edit() {
    if (state_ != State::Browse || cursor_ < 0)
        return;
    editNatural_ = view_[cursor_];
    buffer_ = rows_[editNatural_].values;
    setState(State::Edit);
}

bool ClientDataset::setValue(const QString& name, const QVariant& value) {
    return setValue(fieldIndex(name), value);
}

bool ClientDataset::setValue(int fieldIndex, const QVariant& value) {
    if (fieldIndex < 0 || fieldIndex >= fields_.size())
        return false;
    bool ok = false;
    const QVariant converted = convert(fieldIndex, value, &ok);
    if (!ok)
        return false;
    if (state_ == State::Browse)
        edit();
    if (state_ != State::Insert && state_ != State::Edit)
        return false;
    buffer_[fieldIndex] = converted;
    emit rowChanged(cursor_);
    return true;
}

bool ClientDataset::post() {
    if (state_ != State::Insert && state_ != State::Edit)
        return true;
    for (int f = 0; f < fields_.size(); ++f) {
        const FieldDef& def = fields_[f];
        const QVariant& v = buffer_[f];
        // A loaded row may hold '' in a required column; only a new row is held to it.
        const bool blank = v.isNull() || (state_ == State::Insert &&
                                          (def.type == FieldType::String || def.type == FieldType::Memo) &&
                                          v.toString().trimmed().isEmpty());
        if (def.required && blank) {
            lastError_ = QStringLiteral("Field '%1' must have a value").arg(def.label());
            return false;
        }
    }
    lastError_.clear();
    const int natural = editNatural_;
    Row& row = rows_[natural];
    if (state_ == State::Insert) {
        row.values = buffer_;
        row.logSeq = nextSeq_++;
    } else if (row.status == RowStatus::Unmodified) {
        if (buffer_ != row.values) {
            row.original = row.values;
            row.values = buffer_;
            row.status = RowStatus::Modified;
            row.logSeq = nextSeq_++;
        }
    } else {
        row.values = buffer_;
        if (row.status == RowStatus::Modified && row.values == row.original) {
            row.status = RowStatus::Unmodified;
            row.original.clear();
        }
    }
    editNatural_ = -1;
    buffer_.clear();
    setState(State::Browse);
    placeAfterPost(natural);
    return true;
}

void ClientDataset::placeAfterPost(int natural) {
    // Most posts leave the row where it is (a code typed in a grid sorted by
    // name): then only that row is repainted, not the whole grid.
    const int at = viewOf(natural);
    bool inPlace = accepted(natural);
    if (const auto less = orderLess(); inPlace && less) {
        const int last = int(view_.size()) - 1;
        inPlace = (at == 0 || less(view_[at - 1], natural)) && (at == last || less(natural, view_[at + 1]));
    }
    if (inPlace)
        emit rowChanged(at);
    else
        resetView(natural);
}

void ClientDataset::cancel() {
    if (state_ == State::Edit) {
        editNatural_ = -1;
        buffer_.clear();
        setState(State::Browse);
        emit rowChanged(cursor_);
    } else if (state_ == State::Insert) {
        const int natural = editNatural_;
        const int at = viewOf(natural);
        editNatural_ = -1;
        buffer_.clear();
        emit rowAboutToBeRemoved(at);
        view_.erase(view_.begin() + at);
        removeNatural(natural);
        emit rowRemoved(at);
        setState(State::Browse);
        cursor_ = -1;
        setCursor(at);
    }
}

void ClientDataset::remove() {
    if (state_ == State::Insert) {
        cancel();
        return;
    }
    if (state_ == State::Edit)
        cancel();
    if (state_ != State::Browse || cursor_ < 0)
        return;
    const int at = cursor_;
    const int natural = view_[at];
    emit rowAboutToBeRemoved(at);
    view_.erase(view_.begin() + at);
    if (rows_[natural].status != RowStatus::Inserted)
        deleted_.push_back({rows_[natural], natural, nextSeq_++});
    removeNatural(natural);
    emit rowRemoved(at);
    cursor_ = -1;
    setCursor(at);
}

bool ClientDataset::checkBrowse() {
    if (state_ == State::Insert || state_ == State::Edit)
        return post();
    return true;
}

// ---- change log ----------------------------------------------------------------

int ClientDataset::changeCount() const {
    int count = int(deleted_.size());
    for (const Row& r : rows_)
        if (r.status != RowStatus::Unmodified)
            ++count;
    // A row being edited or inserted counts once it is posted.
    if (state_ == State::Insert)
        --count;
    return count;
}

void ClientDataset::restoreDeleted(const std::vector<int>& deletedIndexes) {
    // Latest deletion first, so each row goes back between the same neighbours.
    std::vector<int> order = deletedIndexes;
    std::sort(order.begin(), order.end(), std::greater<int>());
    for (int i : order) {
        DeletedRow d = deleted_[i];
        deleted_.erase(deleted_.begin() + i);
        insertNatural(std::min(d.naturalPos, int(rows_.size())), d.row);
    }
}

void ClientDataset::cancelUpdates() {
    if (state_ == State::Edit || state_ == State::Insert)
        cancel();
    emit aboutToReset();
    std::vector<int> all(deleted_.size());
    for (int i = 0; i < int(all.size()); ++i)
        all[i] = i;
    restoreDeleted(all);
    for (int n = int(rows_.size()) - 1; n >= 0; --n) {
        Row& r = rows_[n];
        if (r.status == RowStatus::Inserted) {
            removeNatural(n);
        } else if (r.status == RowStatus::Modified) {
            r.values = r.original;
            r.original.clear();
            r.status = RowStatus::Unmodified;
        }
    }
    rebuildView();
    cursor_ = -1;
    bof_ = eof_ = true;
    if (!view_.empty()) {
        cursor_ = 0;
        bof_ = true;
        eof_ = false;
    }
    emit reset();
    emit currentChanged(cursor_);
}

void ClientDataset::mergeChangeLog() {
    if (!checkBrowse())
        return;
    for (Row& r : rows_) {
        r.status = RowStatus::Unmodified;
        r.original.clear();
    }
    deleted_.clear();
}

// ---- view: sorting and filtering -------------------------------------------

bool ClientDataset::accepted(int natural) const {
    if (!filter_ || natural == editNatural_)
        return true;
    const Row& r = rows_[natural];
    return filter_([&r](int f) { return r.values.value(f); });
}

std::function<bool(int, int)> ClientDataset::orderLess() const {
    QStringList fieldNames = indexFieldNames_;
    QStringList desc;
    bool caseInsensitive = false;
    for (const IndexDef& d : indexes_)
        if (!indexName_.isEmpty() && d.name.compare(indexName_, Qt::CaseInsensitive) == 0) {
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
        if (f >= 0)
            keys.push_back({f, fields_[f].type, desc.contains(name, Qt::CaseInsensitive)});
    }
    if (keys.empty())
        return {};
    // Equal keys keep the natural order: the sort is stable.
    return [this, keys, caseInsensitive](int a, int b) {
        for (const SortKey& k : keys) {
            int c = compareValues(k.type, rows_[a].values.value(k.field), rows_[b].values.value(k.field),
                                  caseInsensitive);
            if (k.descending)
                c = -c;
            if (c != 0)
                return c < 0;
        }
        return a < b;
    };
}

void ClientDataset::rebuildView() {
    view_.clear();
    for (int n = 0; n < int(rows_.size()); ++n)
        if (accepted(n))
            view_.push_back(n);
    if (const auto less = orderLess())
        std::sort(view_.begin(), view_.end(), less);
}

void ClientDataset::resetView(int keepNatural) {
    emit aboutToReset();
    rebuildView();
    int row = keepNatural >= 0 ? viewOf(keepNatural) : -1;
    if (row < 0)
        row = 0;
    cursor_ = -1;
    if (!view_.empty()) {
        cursor_ = row;
        bof_ = eof_ = false;
    } else {
        bof_ = eof_ = true;
    }
    emit reset();
    emit currentChanged(cursor_);
}

void ClientDataset::addIndex(const QString& name, const QStringList& fields, const QStringList& descFields,
                             bool caseInsensitive) {
    indexes_.append({name, fields, descFields, caseInsensitive});
}

void ClientDataset::clearIndexes() {
    if (!checkBrowse())
        return;
    const bool sorted = !indexName_.isEmpty();
    indexes_.clear();
    indexName_.clear();
    if (sorted)
        resetView(naturalOf(cursor_));
}

void ClientDataset::setIndex(const QString& name) {
    if (!checkBrowse())
        return;
    indexName_.clear();
    for (const IndexDef& d : indexes_)
        if (d.name.compare(name, Qt::CaseInsensitive) == 0)
            indexName_ = d.name;
    if (!indexName_.isEmpty())
        indexFieldNames_.clear();
    resetView(naturalOf(cursor_));
}

void ClientDataset::setIndexFieldNames(const QStringList& fields) {
    if (!checkBrowse())
        return;
    indexFieldNames_ = fields;
    indexName_.clear();
    resetView(naturalOf(cursor_));
}

void ClientDataset::setFilter(Filter filter) {
    if (!checkBrowse())
        return;
    filter_ = std::move(filter);
    resetView(naturalOf(cursor_));
}
