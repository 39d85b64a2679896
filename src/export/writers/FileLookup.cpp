/*
 * Loads a grouped query's rows once into a hash keyed by text built from the key columns, then
 * answers per-row look-ups from memory. The constructor and find build keys the same way through
 * keyOf, and the NullKey choice decides whether a key with a NULL part exists at all.
 */
#include "export/writers/FileLookup.h"

#include "export/ExportFileJob.h"
#include "sagres/RowValues.h"

#include <QSqlError>
#include <vector>

namespace {
// Between the parts of a key, and in front of a NULL: neither occurs in text
// read from the database.
constexpr QChar kSeparator(0x1F);
constexpr QChar kNull(0x01);
} // namespace

FileLookup::FileLookup(QSqlQuery rows, int keyColumns, NullKey nulls) : m_nulls(nulls) {
    std::vector<QVariant> key(static_cast<size_t>(keyColumns));
    // Asked once: the driver describes the columns anew each time.
    const int columns = rows.record().count();
    while (rows.next()) {
        for (int i = 0; i < keyColumns; ++i)
            key[size_t(i)] = rows.value(i);
        const QString k = keyOf(key.data(), key.data() + key.size());
        // An empty key means a NULL under NoMatch and is never stored; a key seen again keeps the
        // first row read.
        if (k.isEmpty() || m_rows.contains(k))
            continue;
        QVariantList values;
        values.reserve(columns - keyColumns);
        for (int i = keyColumns; i < columns; ++i)
            values << rows.value(i);
        m_rows.insert(k, values);
    }
    // A read error ends the loop as the last row would, so it is checked once after it.
    if (rows.lastError().isValid()) {
        const QSqlError e = rows.lastError();
        throw ExportFailure(e.databaseText().isEmpty() ? e.text() : e.databaseText());
    }
}

QString FileLookup::keyOf(const QVariant* begin, const QVariant* end) const {
    QString k;
    for (const QVariant* v = begin; v != end; ++v) {
        if (v->isNull()) {
            if (m_nulls == NullKey::NoMatch)
                return {};
            k += kNull;
        } else {
            k += columnText(*v);
        }
        // Every part ends in the separator, so ("A","BC") and ("AB","C") give different keys, and
        // the NULL marker keeps a NULL apart from empty text.
        k += kSeparator;
    }
    return k;
}

const QVariantList* FileLookup::find(std::initializer_list<QVariant> key) const {
    const QString k = keyOf(key.begin(), key.end());
    if (k.isEmpty())
        return nullptr;
    const auto it = m_rows.constFind(k);
    return it == m_rows.constEnd() ? nullptr : &*it;
}

QString FileLookup::text(std::initializer_list<QVariant> key) const {
    const QVariantList* values = find(key);
    return values && !values->isEmpty() ? columnText(values->first()) : QString();
}

double FileLookup::number(std::initializer_list<QVariant> key, int column) const {
    const QVariantList* values = find(key);
    return values && column < values->size() ? values->at(column).toDouble() : 0.0;
}
