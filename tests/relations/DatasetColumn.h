#pragma once
// The values of one field over the rows a dataset shows, trimmed.

#include "dataset/ClientDataset.h"

#include <QStringList>

inline QStringList column(ClientDataset& data, const char* field) {
    QStringList out;
    for (int r = 0; r < data.recordCount(); ++r)
        out << data.valueAt(r, QString::fromLatin1(field)).toString().trimmed();
    return out;
}
