#pragma once
// A client dataset as report rows: its rows in the dataset's current order
// (index, filter), its fields by name. The dataset's own current row is not
// moved. Groups break on consecutive keys, so sort the dataset by the group
// columns first.

#include "dataset/ClientDataset.h"
#include "report/ReportCursor.h"

class DatasetCursor : public ReportCursor {
public:
    explicit DatasetCursor(const ClientDataset& dataset) : m_dataset(dataset) {}
    bool first() override {
        m_row = 0;
        return !atEnd();
    }
    bool next() override {
        if (!atEnd())
            ++m_row;
        return !atEnd();
    }
    bool atEnd() const override { return m_row >= m_dataset.recordCount(); }
    QVariant value(const QString& column) const override {
        const int f = m_dataset.fieldIndex(column);
        return f < 0 || atEnd() ? QVariant() : m_dataset.valueAt(m_row, f);
    }
    QStringList columns() const override {
        QStringList names;
        for (const auto& f : m_dataset.fields())
            names << f.name;
        return names;
    }

private:
    const ClientDataset& m_dataset;
    int m_row = 0;
};
