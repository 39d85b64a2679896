#include "dataset/DatasetModel.h"

#include <QLocale>

DatasetModel::DatasetModel(ClientDataset* dataset, QObject* parent)
    : QAbstractTableModel(parent), dataset_(dataset) {
    Q_ASSERT(dataset);
    connect(dataset, &ClientDataset::aboutToReset, this, [this] {
        if (!resetting_) {
            resetting_ = true;
            beginResetModel();
        }
    });
    connect(dataset, &ClientDataset::reset, this, [this] {
        if (resetting_) {
            resetting_ = false;
            endResetModel();
        }
    });
    connect(dataset, &ClientDataset::rowsAboutToBeInserted, this,
            [this](int row) { beginInsertRows({}, row, row); });
    connect(dataset, &ClientDataset::rowInserted, this, [this] { endInsertRows(); });
    connect(dataset, &ClientDataset::rowAboutToBeRemoved, this,
            [this](int row) { beginRemoveRows({}, row, row); });
    connect(dataset, &ClientDataset::rowRemoved, this, [this] { endRemoveRows(); });
    connect(dataset, &ClientDataset::rowChanged, this, [this](int row) {
        if (row >= 0 && row < rowCount() && columnCount() > 0)
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
    connect(dataset, &ClientDataset::currentChanged, this, &DatasetModel::currentRowChanged);
}

void DatasetModel::setColumns(const QStringList& fieldNames) {
    beginResetModel();
    columns_ = fieldNames;
    endResetModel();
}

int DatasetModel::fieldOf(int column) const {
    if (!dataset_ || column < 0)
        return -1;
    if (columns_.isEmpty())
        return column < dataset_->fieldCount() ? column : -1;
    return column < columns_.size() ? dataset_->fieldIndex(columns_[column]) : -1;
}

QString DatasetModel::fieldNameOf(int column) const {
    const int f = fieldOf(column);
    return f < 0 ? QString() : dataset_->fields()[f].name;
}

int DatasetModel::columnOf(const QString& fieldName) const {
    for (int c = 0; c < columnCount(); ++c)
        if (fieldNameOf(c).compare(fieldName, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

void DatasetModel::setCheckColumn(const QString& fieldName, const QString& checked,
                                  const QString& unchecked) {
    checks_.append({fieldName, checked, unchecked});
    const int c = columnOf(fieldName);
    if (c >= 0 && rowCount() > 0)
        emit dataChanged(index(0, c), index(rowCount() - 1, c));
}

int DatasetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !dataset_ ? 0 : dataset_->recordCount();
}

int DatasetModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid() || !dataset_)
        return 0;
    return columns_.isEmpty() ? dataset_->fieldCount() : int(columns_.size());
}

QString DatasetModel::displayText(const FieldDef& field, const QVariant& value) {
    if (value.isNull())
        return {};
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
    const FieldDef& field = dataset_->fields()[f];
    const QVariant value = dataset_->valueAt(index.row(), f);
    for (const CheckColumn& c : checks_) {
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
    return f < 0 ? QVariant() : QVariant(dataset_->fields()[f].label());
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex& index) const {
    const int f = fieldOf(index.column());
    if (!index.isValid() || f < 0)
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (dataset_->fields()[f].readOnly)
        return flags;
    for (const CheckColumn& c : checks_)
        if (c.field.compare(dataset_->fields()[f].name, Qt::CaseInsensitive) == 0)
            return flags | Qt::ItemIsUserCheckable;
    return flags | Qt::ItemIsEditable;
}

bool DatasetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    const int f = fieldOf(index.column());
    if (!index.isValid() || f < 0 || index.row() >= rowCount() || dataset_->fields()[f].readOnly)
        return false;
    QVariant stored = value;
    bool isCheck = false;
    for (const CheckColumn& c : checks_)
        if (c.field.compare(dataset_->fields()[f].name, Qt::CaseInsensitive) == 0) {
            isCheck = true;
            stored = Qt::CheckState(value.toInt()) == Qt::Checked ? c.checked : c.unchecked;
        }
    if (isCheck ? role != Qt::CheckStateRole : role != Qt::EditRole)
        return false;
    if (dataset_->recNo() != index.row())
        dataset_->moveTo(index.row());
    bool ok = false;
    dataset_->convert(f, stored, &ok);
    if (!ok)
        return false;
    dataset_->edit();
    dataset_->setValue(f, stored);
    dataset_->post();
    return true;
}
