/*
 * Maps each list code to its file name and title through a fixed table, supplies built-in rows for
 * the lists that have them, and holds one loaded list both as a ClientDataset and as a hash from
 * code to description. loadIfPresent first resets every member, then reads the file and accepts it
 * only if it has both fields. load calls loadIfPresent and, when no file exists, builds the
 * default rows, installs them the same way and writes them to that path. Every successful load
 * ends with indexCodes, so contains and description follow the dataset, while search only filters
 * the dataset and leaves the hash alone.
 */
#include "relations/CodeLists.h"

#include "dataset/DataPacket.h"
#include "shell/SystemPaths.h"

#include <QDir>
#include <QFileInfo>

namespace {

// One entry of the fixed table. All three pointers refer to string literals, so the pointers that
// specOf hands out remain valid for the whole run.
struct ListSpec {
    const char* code;
    const char* file;
    const char* title;
};

// Lookup matches the code text exactly, so "1" does not find "01"; the order of the entries does
// not matter.
const ListSpec specs[] = {
    {"11", "VODAV_RECEITAORC_2010.XML", "11 - Código da Receita Orçamentária"},
    {"08", "VODAV_RECEITAEXT_2010.XML", "08 - Código da Receita Extra"},
    {"03", "VODAV_DESPESAEXT_2010.XML", "03 - Código da Despesa Extra"},
    {"01", "VODAV_FONTE_RECURSO_2010.XML", "01 - Relação de Vinculos de Aplicação"},
};

// A linear scan that returns a pointer into the static table, or nullptr. The public helpers turn
// nullptr into an empty string.
const ListSpec* specOf(const QString& listCode) {
    for (const ListSpec& s : specs)
        if (listCode == QLatin1String(s.code))
            return &s;
    return nullptr;
}

// Descriptions shared by the extra-budget revenue (10000051..75) and
// expense (20000051..75) lists.
const char* const sharedExtra[] = {
    "Serviços da Dívida",
    "Débitos de Tesouraria",
    "Consignações - ISS",
    "Consignações - IR",
    "Consignações - Outras",
    "Depósitos",
    "Outras Operações",
    "Transferência para o FMS",
    "Transferência para o FMAS",
    "Restos a Pagar - Saúde",
    "Restos a Pagar - Educação (FUNDEB)",
    "Restos a Pagar - Educação (Demais)",
    "Restos a Pagar - Câmara Municipal",
    "Restos a Pagar - Demais",
    "Consignações - INSS (Saúde)",
    "Consignações - INSS (FUNDEB 60%)",
    "Consignações - INSS (Educação - demais)",
    "Consignações - INSS (Câmara)",
    "Consignações - INSS (Demais)",
    "Consignações - Previdência Própria (Saúde)",
    "Consignações - Previdência Própria (FUNDEB 60%)",
    "Consignações - Previdência Própria (Educação - demais)",
    "Consignações - Previdência Própria (Câmara)",
    "Consignações - Previdência Própria (Demais)",
    "Transferência para a Câmara",
};

// Numbers the shared descriptions consecutively from base+51. The array holds 25 entries, so base
// 10000000 gives 10000051 through 10000075. List "03" appends 20000076 right after that range.
CodeRows sharedRows(int base) {
    CodeRows rows;
    int code = base + 51;
    for (const char* d : sharedExtra)
        rows.append({QString::number(code++), QString::fromUtf8(d)});
    return rows;
}

// An empty folder falls back to CAMINHO_SISTEMA("TD"). Otherwise cleanPath drops any trailing
// separator and a '/' is added, so "dir/" and "dir" both become "dir/" and a file name can be
// appended directly.
QString folderOrDefault(const QString& folder) {
    return folder.isEmpty() ? CAMINHO_SISTEMA(QStringLiteral("TD"))
                            : QDir::cleanPath(folder) + QLatin1Char('/');
}

} // namespace

QString codeListFileName(const QString& listCode) {
    const ListSpec* s = specOf(listCode);
    // File names are plain ASCII, so Latin-1 decoding is enough. Titles below are decoded as UTF-8
    // because they contain accents.
    return s ? QString::fromLatin1(s->file) : QString();
}

QString codeListTitle(const QString& listCode) {
    const ListSpec* s = specOf(listCode);
    return s ? QString::fromUtf8(s->title) : QString();
}

// "08" yields 26 rows (10000010, then 10000051..75). "03" yields 27 rows (20000010, 20000051..75,
// then 20000076). "01" yields 12 fixed rows. "11" and any unknown code get an empty list, and load
// treats that as having nothing to build.
CodeRows defaultCodeRows(const QString& listCode) {
    if (listCode == QLatin1String("08"))
        return CodeRows{{QStringLiteral("10000010"), QStringLiteral("CONSIGNAÇÕES - INSS")}} +
               sharedRows(10000000);
    if (listCode == QLatin1String("03"))
        return CodeRows{{QStringLiteral("20000010"), QStringLiteral("RESTOS A PAGAR")}} +
               sharedRows(20000000) +
               CodeRows{{QStringLiteral("20000076"), QStringLiteral("Outras transferências")}};
    if (listCode == QLatin1String("01"))
        return {
            {QStringLiteral("05"), QStringLiteral("Recursos do FUNDEB - Magistério (60%)")},
            {QStringLiteral("06"), QStringLiteral("Recursos do FUNDEB - Outras Despesas (40%)")},
            {QStringLiteral("09"), QStringLiteral("Recursos Transferidos pelo SUS")},
            {QStringLiteral("10"), QStringLiteral("Recursos de Convênios")},
            {QStringLiteral("12"), QStringLiteral("Contribuições Previdênciários")},
            {QStringLiteral("13"), QStringLiteral("Recursos Próprios - (Ordinário, não vinculado)")},
            {QStringLiteral("14"), QStringLiteral("Operação de Crédito")},
            {QStringLiteral("15"), QStringLiteral("Recursos Transferidos pelo FNDE")},
            {QStringLiteral("16"), QStringLiteral("Recursos Transferidos pelo FNAS")},
            {QStringLiteral("17"), QStringLiteral("Impostos e Transferências MDE")},
            {QStringLiteral("18"), QStringLiteral("Impostos e Transferências Saúde")},
            {QStringLiteral("99"), QStringLiteral("Outros")},
        };
    return {};
}

QString missingCodeListText() {
    return QStringLiteral(
        "Arquivo XML não encontrado, faça o Download do Módulo:\r\rArquivos Auxiliares (Tabdef)"
        "\r\rInstale a Atualização ");
}

QString codeListHelpText() {
    return QStringLiteral("Atulize o Arquivo XML, faça o Download do Módulo:\r\rArquivos Auxiliares (Tabdef)"
                          "\r\rInstale o Aplicativo ");
}

// This one definition creates the empty dataset, the file that is written and the structure a
// loaded file must match, so all three stay consistent.
QList<FieldDef> codeListFields() {
    return {FieldDef(QStringLiteral("CODIGO"), FieldType::String, 256),
            FieldDef(QStringLiteral("DESCRICAO"), FieldType::String, 256)};
}

// Each pair becomes a row in field order CODIGO, DESCRICAO. Success and the error text come from
// DataPacket::saveToFile.
bool writeCodeRows(const QString& path, const CodeRows& rows, QString* error) {
    ClientDataset data;
    data.createDataset(codeListFields());
    QList<QVariantList> stored;
    for (const auto& [code, description] : rows)
        stored.append({code, description});
    data.setStoredRows(stored);
    return DataPacket::saveToFile(data, path, error);
}

bool SagresCodeList::loadIfPresent(const QString& listCode, const QString& folder) {
    // The reset happens before any check, so a failed call leaves an empty dataset with the right
    // fields, isLoaded false, source Missing and an empty hash, and never the previously loaded
    // list.
    m_loaded = false;
    m_source = Source::Missing;
    m_byCode.clear();
    m_data.createDataset(codeListFields());
    const QString path = folderOrDefault(folder) + codeListFileName(listCode);
    // An unknown code has an empty file name, and the path then names only the folder, so this
    // name check has to stand alongside the existence check.
    if (codeListFileName(listCode).isEmpty() || !QFileInfo::exists(path))
        return false;
    // A file that loads but lacks CODIGO or DESCRICAO is rejected just like an unreadable one.
    if (!DataPacket::loadFromFile(path, m_data) || m_data.fieldIndex(QStringLiteral("CODIGO")) < 0 ||
        m_data.fieldIndex(QStringLiteral("DESCRICAO")) < 0) {
        // Recreating the fields discards whatever structure the failed read left in the dataset.
        m_data.createDataset(codeListFields());
        return false;
    }
    // The dataset is indexed on CODIGO so its rows are in code order, and the cursor is placed on
    // the first row.
    m_data.setIndexFieldNames({QStringLiteral("CODIGO")});
    m_data.first();
    indexCodes();
    m_loaded = true;
    m_source = Source::File;
    return true;
}

bool SagresCodeList::load(const QString& listCode, const QString& folder, QString* error) {
    if (loadIfPresent(listCode, folder))
        return true;
    // loadIfPresent has already failed at this point. An existing file therefore failed to read or
    // lacks a field, and it is reported rather than overwritten.
    const QString path = folderOrDefault(folder) + codeListFileName(listCode);
    if (QFileInfo::exists(path)) {
        if (error)
            *error = QStringLiteral("Arquivo XML do SAGRES inválido: ") + path;
        return false;
    }
    const CodeRows rows = defaultCodeRows(listCode);
    if (rows.isEmpty())
        return true; // "11": the user downloads it
    QList<QVariantList> stored;
    for (const auto& [code, description] : rows)
        stored.append({code, description});
    // The defaults are installed and flagged as Default before the write is attempted. If
    // writeCodeRows then fails, the list is still usable and the return value reports only the
    // write.
    m_data.createDataset(codeListFields());
    m_data.setStoredRows(stored);
    m_data.setIndexFieldNames({QStringLiteral("CODIGO")});
    m_data.first();
    indexCodes();
    m_loaded = true;
    m_source = Source::Default;
    return writeCodeRows(path, rows, error);
}

void SagresCodeList::indexCodes() {
    m_byCode.clear();
    const int c = m_data.fieldIndex(QStringLiteral("CODIGO"));
    const int d = m_data.fieldIndex(QStringLiteral("DESCRICAO"));
    // Rows are walked from last to first and QHash::insert replaces existing keys, so for a
    // duplicated code the earliest row wins. For example, "05"->A at row 0 and "05"->B at row 3
    // leave A. Keys and values are stored trimmed.
    for (int natural = m_data.totalRowCount() - 1; natural >= 0; --natural) {
        const QVariantList values = m_data.rowValues(natural);
        m_byCode.insert(values.value(c).toString().trimmed(), values.value(d).toString().trimmed());
    }
}

bool SagresCodeList::contains(const QString& code) const {
    // The stored codes are trimmed but the argument is not, so callers must pass a code without
    // surrounding blanks.
    return m_byCode.contains(code);
}

QString SagresCodeList::description(const QString& code) const {
    return m_byCode.value(code);
}

// The result is empty while nothing is loaded. Codes compare as text, so among "12" and "105" the
// prefix "1" yields "105". An empty prefix yields the smallest code.
QString SagresCodeList::firstStartingWith(const QString& prefix) const {
    if (!m_loaded)
        return {};
    const int c = m_data.fieldIndex(QStringLiteral("CODIGO"));
    QString best;
    for (int natural = 0; natural < m_data.totalRowCount(); ++natural) {
        const QString code = m_data.rowValues(natural).value(c).toString().trimmed();
        if (code.startsWith(prefix) && (best.isEmpty() || code < best))
            best = code;
    }
    return best;
}

void SagresCodeList::search(const QString& code, const QString& description) {
    const int c = m_data.fieldIndex(QStringLiteral("CODIGO"));
    const int d = m_data.fieldIndex(QStringLiteral("DESCRICAO"));
    // A non-empty code wins over the description. Code matching is a case-sensitive prefix test on
    // the trimmed code, while description matching uppercases both sides and looks anywhere in the
    // text. With both empty the filter is cleared, and first() then moves to the first visible
    // row.
    if (!code.isEmpty()) {
        m_data.setFilter([c, code](const ClientDataset::RowValue& v) {
            return v(c).toString().trimmed().startsWith(code);
        });
    } else if (!description.isEmpty()) {
        const QString wanted = description.toUpper();
        m_data.setFilter([d, wanted](const ClientDataset::RowValue& v) {
            return v(d).toString().toUpper().contains(wanted);
        });
    } else {
        m_data.setFilter({});
    }
    m_data.first();
}
