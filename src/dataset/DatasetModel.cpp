/*
 * Presents a ClientDataset to Qt item views as a flat table: one row per record the dataset
 * counts, and one column per field or per name given to setColumns. The constructor forwards the
 * dataset's reset, insert, remove and change signals to the matching model notifications, so views
 * follow changes made through the dataset. Fields registered with setCheckColumn appear as check
 * boxes that store one of two texts. Edits from a view go through the dataset's convert, edit,
 * setValue and post.
 */
#include "dataset/DatasetModel.h"

#include <QLocale>

DatasetModel::DatasetModel(ClientDataset* dataset, QObject* parent)
    : QAbstractTableModel(parent), m_dataset(dataset) {
    Q_ASSERT(dataset);
    // m_resetting pairs aboutToReset with reset. A second aboutToReset before reset does not begin
    // a nested reset, and a reset with no begin is ignored.
    connect(dataset, &ClientDataset::aboutToReset, this, [this] {
        if (!m_resetting) {
            m_resetting = true;
            beginResetModel();
        }
    });
    connect(dataset, &ClientDataset::reset, this, [this] {
        if (m_resetting) {
            m_resetting = false;
            endResetModel();
        }
    });
    connect(dataset, &ClientDataset::rowsAboutToBeInserted, this,
            [this](int row) { beginInsertRows({}, row, row); });
    connect(dataset, &ClientDataset::rowInserted, this, [this] { endInsertRows(); });
    connect(dataset, &ClientDataset::rowAboutToBeRemoved, this,
            [this](int row) { beginRemoveRows({}, row, row); });
    connect(dataset, &ClientDataset::rowRemoved, this, [this] { endRemoveRows(); });
    // A row number out of range is ignored; otherwise every column of that row is reported as
    // changed.
    connect(dataset, &ClientDataset::rowChanged, this, [this](int row) {
        if (row >= 0 && row < rowCount() && columnCount() > 0)
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
    connect(dataset, &ClientDataset::currentChanged, this, &DatasetModel::currentRowChanged);
}

void DatasetModel::setColumns(const QStringList& fieldNames) {
    beginResetModel();
    m_columns = fieldNames;
    endResetModel();
}

// With no column list, column n is field n. With a list, each column is found by name; a name the
// dataset lacks yields -1, so that column shows nothing and cannot be edited.
int DatasetModel::fieldOf(int column) const {
    if (!m_dataset || column < 0)
        return -1;
    if (m_columns.isEmpty())
        return column < m_dataset->fieldCount() ? column : -1;
    return column < m_columns.size() ? m_dataset->fieldIndex(m_columns[column]) : -1;
}

QString DatasetModel::fieldNameOf(int column) const {
    const int f = fieldOf(column);
    return f < 0 ? QString() : m_dataset->fields()[f].name;
}

int DatasetModel::columnOf(const QString& fieldName) const {
    for (int c = 0; c < columnCount(); ++c)
        if (fieldNameOf(c).compare(fieldName, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

void DatasetModel::setCheckColumn(const QString& fieldName, const QString& checked,
                                  const QString& unchecked) {
    m_checks.append({fieldName, checked, unchecked});
    const int c = columnOf(fieldName);
    if (c >= 0 && rowCount() > 0)
        emit dataChanged(index(0, c), index(rowCount() - 1, c));
}

int DatasetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !m_dataset ? 0 : m_dataset->recordCount();
}

int DatasetModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid() || !m_dataset)
        return 0;
    return m_columns.isEmpty() ? m_dataset->fieldCount() : int(m_columns.size());
}

QString DatasetModel::displayText(const FieldDef& field, const QVariant& value) {
    if (value.isNull())
        return {};
    // Floats always show two decimals in Brazilian form: 1234.5 becomes "1.234,50".
    static const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    switch (field.type) {
    case FieldType::Date:
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case FieldType::DateTime:
        return value.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    case FieldType::Float:
        return brazil.toString(value.toDouble(), 'f', 2);
    case FieldType::Boolean:
        return value.toBool() ? QStringLiteral("Sim") : QStringLiteral("Não");
    case FieldType::Memo:
        // Line breaks and runs of blanks collapse to single spaces, keeping a memo on one line of
        // the grid.
        return value.toString().simplified();
    case FieldType::Integer:
    case FieldType::String:
        break;
    }
    return value.toString();
}

QVariant DatasetModel::data(const QModelIndex& index, int role) const {
    const int f = fieldOf(index.column());
    if (!index.isValid() || f < 0 || index.row() >= rowCount())
        return {};
    const FieldDef& field = m_dataset->fields()[f];
    const QVariant value = m_dataset->valueAt(index.row(), f);
    // A check column answers only CheckStateRole, so no text is drawn beside the box. For example,
    // with checked text "S", a stored "s" shows as checked.
    for (const CheckColumn& c : m_checks) {
        if (c.field.compare(field.name, Qt::CaseInsensitive) != 0)
            continue;
        if (role == Qt::CheckStateRole)
            return value.toString().compare(c.checked, Qt::CaseInsensitive) == 0 ? Qt::Checked
                                                                                 : Qt::Unchecked;
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
        return displayText(field, value);
    case Qt::EditRole:
        return value;
    case Qt::TextAlignmentRole:
        if (field.type == FieldType::Integer || field.type == FieldType::Float)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default:
        return {};
    }
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    const int f = fieldOf(section);
    return f < 0 ? QVariant() : QVariant(m_dataset->fields()[f].label());
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex& index) const {
    const int f = fieldOf(index.column());
    if (!index.isValid() || f < 0)
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_dataset->fields()[f].readOnly)
        return flags;
    for (const CheckColumn& c : m_checks)
        if (c.field.compare(m_dataset->fields()[f].name, Qt::CaseInsensitive) == 0)
            return flags | Qt::ItemIsUserCheckable;
    return flags | Qt::ItemIsEditable;
}

bool DatasetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    const int f = fieldOf(index.column());
    if (!index.isValid() || f < 0 || index.row() >= rowCount() || m_dataset->fields()[f].readOnly)
        return false;
    QVariant stored = value;
    bool isCheck = false;
    for (const CheckColumn& c : m_checks)
        if (c.field.compare(m_dataset->fields()[f].name, Qt::CaseInsensitive) == 0) {
            isCheck = true;
            stored = Qt::CheckState(value.toInt()) == Qt::Checked ? c.checked : c.unchecked;
        }
    // A check column accepts only CheckStateRole and any other column accepts only EditRole.
    // Anything else is refused.
    if (isCheck ? role != Qt::CheckStateRole : role != Qt::EditRole)
        return false;
    // The edit applies to the dataset's current record, so the cursor is first moved to the edited
    // row.
    if (m_dataset->recNo() != index.row())
        m_dataset->moveTo(index.row());
    bool ok = false;
    // A value that cannot be converted is refused before edit() starts, so no record is left in
    // edit mode.
    m_dataset->convert(f, stored, &ok);
    if (!ok)
        return false;
    m_dataset->edit();
    m_dataset->setValue(f, stored);
    m_dataset->post();
    return true;
}
