/*
 * Keeps an export run's error entries in the order they were logged, along with a set of
 * case-folded subject/key pairs that turns away repeats. The log can be saved as a dataset packet
 * with fixed-width text fields and regrouped for the report. ESCREVE_ERRO and clear are the only
 * places that change both containers, so the two stay in step.
 */
#include "export/ExportErrorLog.h"

#include "dataset/ClientDataset.h"
#include "dataset/DataPacket.h"

#include <QFile>
#include <algorithm>

namespace {
// The log's text fields are of fixed width; longer texts are cut as the
// dataset would store them.
constexpr int tipoWidth = 60;
constexpr int idWidth = 60;
constexpr int erroWidth = 256;

// Joins the two folded texts with the 0x1F character so that different splits do not collide:
// ("AB","C") becomes "ab<1F>c" while ("A","BC") becomes "a<1F>bc".
QString keyOf(const QString& tipo, const QString& id) {
    return tipo.toCaseFolded() + QChar(0x1F) + id.toCaseFolded();
}
} // namespace

bool ExportErrorLog::ESCREVE_ERRO(int seq, const QString& tipo, const QString& id, const QString& erro,
                                  const QString& solucao) {
    // The texts are cut before the key is made, so two IDs that differ only after their 60th
    // character count as the same entry.
    ExportError e{seq,    QStringLiteral("E"), tipo.left(tipoWidth), id.left(idWidth), erro.left(erroWidth),
                  solucao};
    const QString key = keyOf(e.tipo, e.id);
    // A repeat is neither stored nor counted, and false tells the caller not to announce it.
    if (m_keys.contains(key))
        return false;
    m_keys.insert(key);
    m_entries.append(std::move(e));
    return true;
}

void ExportErrorLog::clear() {
    m_entries.clear();
    m_keys.clear();
}

bool ExportErrorLog::save(const QString& path, QString* error) const {
    ClientDataset ds;
    ds.createDataset({
        {QStringLiteral("SEQ"), FieldType::Integer},
        {QStringLiteral("STATUS"), FieldType::String, 1},
        {QStringLiteral("TIPO"), FieldType::String, tipoWidth},
        {QStringLiteral("ID"), FieldType::String, idWidth},
        {QStringLiteral("ERRO"), FieldType::String, erroWidth},
        {QStringLiteral("SOLUCAO"), FieldType::Memo},
    });
    QList<QVariantList> rows;
    rows.reserve(m_entries.size());
    for (const auto& e : m_entries)
        rows.append({e.seq, e.status, e.tipo, e.id, e.erro, e.solucao});
    ds.setStoredRows(rows);
    return DataPacket::saveToFile(ds, path, error);
}

// If the old file cannot be removed, save still tries to write to the same path, and its result is
// what reset returns.
bool ExportErrorLog::reset(const QString& path, QString* error) {
    QFile::remove(path);
    clear();
    return save(path, error);
}

// Each group keeps the spelling of the first entry logged for it. Later entries whose subject and
// key match it without regard to case are appended to it.
QList<ExportErrorLog::Group> ExportErrorLog::groups() const {
    QList<Group> result;
    for (const auto& e : m_entries) {
        auto it = std::find_if(result.begin(), result.end(), [&](const Group& g) {
            return g.tipo.compare(e.tipo, Qt::CaseInsensitive) == 0 &&
                   g.id.compare(e.id, Qt::CaseInsensitive) == 0;
        });
        if (it == result.end())
            result.append({e.tipo, e.id, {e}});
        else
            it->entries.append(e);
    }
    // Keys are compared as text, not as numbers: with the same subject, key "12" sorts before key
    // "7".
    std::stable_sort(result.begin(), result.end(), [](const Group& a, const Group& b) {
        const int byTipo = a.tipo.compare(b.tipo, Qt::CaseInsensitive);
        return byTipo != 0 ? byTipo < 0 : a.id.compare(b.id, Qt::CaseInsensitive) < 0;
    });
    return result;
}
