/*
 * Serves the records of an opened DeliveryFile to Qt views as a table. m_rows maps each visible
 * row to a 0-based record number. Every role of data and headerData reads the record's text
 * through a one-entry cache and then cuts the field out by the file's layout. open and setFilter
 * rebuild m_rows inside a model reset, always in ascending record order, and rowOfRecord's binary
 * search relies on that order. Display text comes from FieldText unless the raw-text switch is on,
 * while tooltips, the "!" header mark and the pale background flag records the file does not
 * report as well formed.
 */
#include "viewer/DeliveryModel.h"

#include "viewer/FieldText.h"

#include <QBrush>
#include <QColor>
#include <numeric>

namespace {
// A record of the wrong width or line end stands out in every view.
const QColor problemColor(255, 214, 214);
} // namespace

DeliveryModel::DeliveryModel(QObject* parent) : QAbstractTableModel(parent) {
}

// The reset begins before the file is opened, so views never pair rows of the old file with the
// new layout. On failure the model has no rows and no filter. The cache index goes back to -1
// because record numbers of the new file would otherwise return the old file's text.
bool DeliveryModel::open(const QString& path, QString* error) {
    beginResetModel();
    const bool ok = m_file.open(path, error);
    m_rows.clear();
    if (ok) {
        m_rows.resize(size_t(m_file.recordCount()));
        // Unfiltered, row r shows record r: for 3 records m_rows is {0, 1, 2}.
        std::iota(m_rows.begin(), m_rows.end(), 0);
    }
    m_filter.clear();
    m_cachedIndex = -1;
    endResetModel();
    return ok;
}

int DeliveryModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

int DeliveryModel::columnCount(const QModelIndex& parent) const {
    // There are no columns until a file is open, so an empty model never reads the layout.
    return parent.isValid() || !m_file.isOpen() ? 0 : int(m_file.layout().fields.size());
}

// Keeps one record only. A view paints a row cell by cell, so consecutive calls for the same
// record decode it once, and a call for any other record replaces the text. The members are
// mutable and unguarded, so const callers on more than one thread would race.
const QString& DeliveryModel::cachedRecord(int record) const {
    if (record != m_cachedIndex) {
        m_cachedText = m_file.record(record);
        m_cachedIndex = record;
    }
    return m_cachedText;
}

QVariant DeliveryModel::data(const QModelIndex& index, int role) const {
    // Indexes out of range, such as stale ones after a reset, give an empty value.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const int record = m_rows[size_t(index.row())];
    const FieldSpec& field = m_file.layout().fields[size_t(index.column())];
    switch (role) {
    case Qt::DisplayRole:
    case RawRole: {
        // RawRole always returns the field as written. DisplayRole does so only while raw text is
        // on; otherwise FieldText::display rewrites dates and amounts.
        const QStringView raw = m_file.field(cachedRecord(record), index.column());
        if (role == RawRole || m_raw)
            return raw.toString();
        return FieldText::display(field, raw);
    }
    case Qt::ToolTipRole: {
        // Repeats the header tooltip (title, name, escaped description, position) and adds the
        // record's problem in red when the file reports one, with the record numbered from 1.
        const QString problem = m_file.problem(record);
        QString tip =
            QStringLiteral("<b>%1</b> (%2)<br>%3<br>%4")
                .arg(QString::fromUtf8(field.title), QString::fromLatin1(field.name),
                     QString::fromUtf8(field.description).toHtmlEscaped(), fieldPlace(index.column()));
        if (!problem.isEmpty())
            tip += QStringLiteral("<br><font color=\"#b00000\">Registro %1: %2</font>")
                       .arg(record + 1)
                       .arg(problem.toHtmlEscaped());
        return tip;
    }
    case Qt::TextAlignmentRole:
        // Amount columns align right, so their decimal commas line up.
        return QVariant::fromValue(FieldText::isAmount(field) ? Qt::AlignRight | Qt::AlignVCenter
                                                              : Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        if (!m_file.wellFormed(record))
            return QBrush(problemColor);
        return {};
    case Qt::ForegroundRole:
        // Constants of the layout in grey: the eye goes to the data.
        if (field.fill == Fill::Fixed)
            return QBrush(QColor(120, 120, 120));
        return {};
    default:
        return {};
    }
}

QVariant DeliveryModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= columnCount())
            return {};
        const FieldSpec& field = m_file.layout().fields[size_t(section)];
        if (role == Qt::DisplayRole)
            return QString::fromUtf8(field.title);
        if (role == Qt::ToolTipRole)
            return QStringLiteral("<b>%1</b> (%2)<br>%3<br>%4")
                .arg(QString::fromUtf8(field.title), QString::fromLatin1(field.name),
                     QString::fromUtf8(field.description).toHtmlEscaped(), fieldPlace(section));
        return {};
    }
    if (section < 0 || section >= rowCount())
        return {};
    const int record = m_rows[size_t(section)];
    const bool ok = m_file.wellFormed(record);
    switch (role) {
    case Qt::DisplayRole:
        // Header labels are 1-based: record 0 shows "1", or "1 !" when the file reports it as not
        // well formed.
        return ok ? QString::number(record + 1) : QStringLiteral("%1 !").arg(record + 1);
    case Qt::ToolTipRole:
        return ok ? QStringLiteral("Registro %1").arg(record + 1)
                  : QStringLiteral("Registro %1: %2").arg(record + 1).arg(m_file.problem(record));
    case Qt::BackgroundRole:
        return ok ? QVariant() : QVariant(QBrush(problemColor));
    default:
        return {};
    }
}

void DeliveryModel::setRawText(bool raw) {
    // Only DisplayRole depends on this switch, so dataChanged names just that role over every
    // cell. An empty model emits nothing, since its corner indexes would be invalid.
    if (raw == m_raw)
        return;
    m_raw = raw;
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::DisplayRole});
}

bool DeliveryModel::matches(int record, const QString& text) const {
    const QString& line = cachedRecord(record);
    // A cheap test on the whole line comes first. It can also hit text spanning two fields, so a
    // hit is only a hint, and each field is checked below.
    const bool anywhere = line.contains(text, Qt::CaseInsensitive);
    // Dates and amounts are shown with characters the file does not hold
    // ("/", the thousands ".", a "-" before the first digit): only a text with
    // one of them can be found in the shown form and not in the written one.
    const bool shownOnly = text.contains(u'/') || text.contains(u'.') || text.contains(u'-');
    // Neither test can succeed here, so the fields are not cut. For example, "abc" absent from the
    // line returns false at once.
    if (!anywhere && !shownOnly)
        return false;
    const int fields = int(m_file.layout().fields.size());
    for (int c = 0; c < fields; ++c) {
        const QStringView raw = m_file.field(line, c);
        if (anywhere && raw.contains(text, Qt::CaseInsensitive))
            return true;
        const FieldSpec& field = m_file.layout().fields[size_t(c)];
        // Only amount and date fields have a shown form that differs from the written one. An
        // amount written 0000001234567,89 is shown as 1.234.567,89, so it matches "1.234" even
        // though the written line does not hold that text.
        if (shownOnly && (FieldText::isAmount(field) || FieldText::isDate(field)) &&
            FieldText::display(field, raw).contains(text, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

void DeliveryModel::setFilter(const QString& text) {
    // Surrounding spaces are dropped, so typing a trailing space reruns nothing. An unchanged
    // filter returns before the reset and keeps the view's current cell and scroll position.
    const QString wanted = text.trimmed();
    if (wanted == m_filter)
        return;
    beginResetModel();
    m_filter = wanted;
    m_rows.clear();
    // Scans every record in file order, which keeps m_rows sorted. matches reads through the
    // cache, so each record is decoded once per scan.
    for (int r = 0; r < m_file.recordCount(); ++r)
        if (m_filter.isEmpty() || matches(r, m_filter))
            m_rows.push_back(r);
    endResetModel();
}

int DeliveryModel::rowOfRecord(int record) const {
    // The binary search is valid because m_rows is ascending. With rows {2, 5, 9}, record 5 gives
    // row 1 and record 6 gives -1.
    const auto it = std::lower_bound(m_rows.begin(), m_rows.end(), record);
    return it != m_rows.end() && *it == record ? int(it - m_rows.begin()) : -1;
}

int DeliveryModel::columnOfField(const QString& name) const {
    // Compares both the name and the title without letter case. The first matching field wins, and
    // an unmatched name gives -1.
    for (int c = 0; c < columnCount(); ++c) {
        const FieldSpec& field = m_file.layout().fields[size_t(c)];
        if (name.compare(QLatin1String(field.name), Qt::CaseInsensitive) == 0 ||
            name.compare(QString::fromUtf8(field.title), Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

QString DeliveryModel::recordText(int row) const {
    return cachedRecord(m_rows[size_t(row)]);
}

QString DeliveryModel::fieldPlace(int column) const {
    // fieldStart is 0-based, while the text is 1-based and inclusive: start 96 and width 16 give
    // "Posição 97 a 112, largura 16".
    const int start = m_file.fieldStart(column) + 1;
    const int width = m_file.layout().fields[size_t(column)].width;
    return QStringLiteral("Posição %1 a %2, largura %3").arg(start).arg(start + width - 1).arg(width);
}

QList<DeliveryModel::Total> DeliveryModel::totals() const {
    QList<Total> sums;
    // Only amount columns get a Total, in column order, each starting at zero.
    for (int c = 0; c < columnCount(); ++c)
        if (FieldText::isAmount(m_file.layout().fields[size_t(c)]))
            sums.append({c, 0});
    if (sums.isEmpty())
        return sums;
    // Sums run over the shown rows only, so a filter narrows them. A field that cents cannot read
    // adds 0, so blank or malformed fields do not stop the sum. Values stay as integer cents in
    // qint64, with no rounding.
    for (int record : m_rows) {
        const QString& line = cachedRecord(record);
        for (Total& t : sums)
            t.cents += FieldText::cents(m_file.field(line, t.column)).value_or(0);
    }
    return sums;
}

QString DeliveryModel::tabSeparated(const QList<int>& rows) const {
    QStringList lines;
    QStringList titles;
    // The title line lists every field of the layout. Cells come from data with DisplayRole, so
    // they follow the raw-text switch. Tabs inside a cell become spaces so they cannot split a
    // column. The text ends with a line end.
    for (const FieldSpec& field : m_file.layout().fields)
        titles << QString::fromUtf8(field.title);
    lines << titles.join(u'\t');
    for (int row : rows) {
        QStringList cells;
        for (int c = 0; c < columnCount(); ++c)
            cells << data(index(row, c)).toString().replace(u'\t', u' ');
        lines << cells.join(u'\t');
    }
    return lines.join(u'\n') + u'\n';
}
