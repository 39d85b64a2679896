/*
 * Turns a column-title click into an index change on the dataset. It decides a direction from the
 * dataset's current ordering, then lets sortBy rebuild the pair of index definitions for the
 * clicked field and select one of them. It ends by moving the dataset to its first row. The field
 * name is taken from the dataset's own field list, so the index names keep the dataset's spelling
 * of it.
 */
#include "dataset/GridSort.h"

#include "dataset/ClientDataset.h"

namespace {

QString ascName(const QString& field) { return QStringLiteral("idx") + field + QStringLiteral("Asc"); }
QString decName(const QString& field) { return QStringLiteral("idx") + field + QStringLiteral("Dec"); }

// Every call clears all index definitions first, so at most the two definitions of the last sorted
// field exist. The second addIndex passes the field as a descending field as well.
void sortBy(ClientDataset& ds, const QString& field, bool descending) {
    ds.clearIndexes();
    ds.addIndex(ascName(field), {field});
    ds.addIndex(decName(field), {field}, {field});
    ds.setIndex(descending ? decName(field) : ascName(field));
}

} // namespace

void ORDENA_GRADE(ClientDataset* dataset, const QString& fieldName) {
    if (!dataset || !dataset->isActive() || dataset->isEmpty())
        return;
    const int f = dataset->fieldIndex(fieldName);
    if (f < 0 || dataset->fields()[f].type == FieldType::Memo)
        return;
    const QString field = dataset->fields()[f].name;
    const auto sameField = [&field](const QStringList& fields) {
        return fields.size() == 1 && fields.first().compare(field, Qt::CaseInsensitive) == 0;
    };

    if (dataset->indexes().isEmpty()) {
        // With no index definitions, only an index field list made of exactly this field (any
        // case) counts as the previous ascending sort, so this click goes descending.
        sortBy(*dataset, field, sameField(dataset->indexFieldNames()));
    } else {
        const ClientDataset::IndexDef* current = nullptr;
        // Finds the definition named like the current index (any case). If several match, the last
        // one is used.
        for (const ClientDataset::IndexDef& d : dataset->indexes())
            if (!dataset->indexName().isEmpty() && d.name.compare(dataset->indexName(), Qt::CaseInsensitive) == 0)
                current = &d;
        // Any index on another field, on several fields, or no matching definition falls through
        // to a fresh ascending sort.
        if (current && sameField(current->fields)) {
            // the other direction of the same column
            const bool wasDescending = current->name.endsWith(QLatin1String("Dec"), Qt::CaseInsensitive) ||
                                       !current->descFields.isEmpty();
            sortBy(*dataset, field, !wasDescending);
        } else {
            sortBy(*dataset, field, false);
        }
    }
    dataset->first();
}
