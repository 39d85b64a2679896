/*
 * Reports records sent twice in one delivery, driven by one table of files, their key fields, a
 * noun for the record and the advice to give. For each file, the key of every full-width record is
 * packed into one number. The first record with each key is remembered, and each later record with
 * the same key becomes a Duplicate finding that names both record numbers.
 */
#include "check/DuplicateKeys.h"

#include "check/FormRules.h"
#include "check/RecordKey.h"

#include <QHash>
#include <vector>

namespace {

// Each row's keys fill a three-slot array, and the slots not named are null.
#define K(...)                                                                                               \
    std::array<const char*, 3> {                                                                             \
        __VA_ARGS__                                                                                          \
    }
// clang-format off
const UniqueKeyRow unique[] = {
    {"Fornecedores.txt", K("INSMF"), "credor",
     "o credor está cadastrado mais de uma vez com o mesmo CPF/CNPJ na contabilidade: una os cadastros "
     "(ou corrija o documento do que estiver errado) e exporte o mês de novo"},
    {"CadastroContas.txt", K("CONTA"), "conta bancária",
     "a conta bancária está cadastrada mais de uma vez com o mesmo número: corrija o cadastro de contas "
     "bancárias na contabilidade e exporte o mês de novo"},
    {"ElencoContas.txt", K("CONTA"), "conta contábil",
     "a conta aparece duas vezes no plano de contas enviado: corrija o plano de contas na contabilidade e "
     "exporte o mês de novo"},
    {"Empenhos.txt", K("UNIDADE", "NEMPG"), "empenho",
     "dois empenhos da mesma unidade com o mesmo número (ou um empenho com dados diferentes em duas "
     "dotações): corrija a numeração ou o empenho na contabilidade e exporte o mês de novo"},
    {"RestosInscritos.txt", K("ANO", "UNIDADE", "NEMPG"), "resto a pagar",
     "o mesmo empenho foi inscrito duas vezes em restos a pagar: corrija a inscrição na contabilidade e "
     "exporte janeiro de novo"},
    {"UnidadeOrcamentaria.txt", K("UNIDADE"), "unidade orçamentária",
     "duas unidades têm o mesmo código SAGRES: corrija o código no cadastro de unidades"},
    {"Programas.txt", K("PROGRAMA"), "programa",
     "o programa foi enviado duas vezes: corrija o cadastro de programas na contabilidade"},
    {"Acao.txt", K("PROJATIV"), "ação",
     "a ação foi enviada duas vezes: corrija o cadastro de projetos e atividades na contabilidade"},
};
// clang-format on
#undef K

} // namespace

std::span<const UniqueKeyRow> uniqueKeys() {
    return unique;
}

void checkDuplicates(Delivery& current, FindingSink& sink) {
    // Records are visited in file order, so with three copies of one key the second and the third
    // are each reported against the first.
    for (const UniqueKeyRow& row : unique) {
        const DeliveryRecords& file = *current.file(row.file);
        const std::vector<int> keys = fieldIndexes(file.layout(), row.keys);
        QHash<quint64, int> first;
        first.reserve(file.recordCount());
        for (int i = 0; i < file.recordCount(); ++i) {
            // A record cut short is skipped, since its key fields may not all be present.
            if (!file.fullWidth(i))
                continue;
            const quint64 key = packedKey(file, i, keys);
            const auto it = first.constFind(key);
            if (it == first.cend()) {
                first.insert(key, i);
                continue;
            }
            QStringList values;
            // Lists every key field with its value, as "UNIDADE 02001, NEMPG 0000012".
            for (int k : keys)
                values << QString::fromLatin1(file.layout().fields[size_t(k)].name) + QLatin1Char(' ') +
                              fieldText(file.field(i, k));
            // The finding is placed on the first key field, and record numbers are shown 1-based.
            // After arg fills %1 and %2, each single arg fills the lowest placeholder left: %3,
            // then %4, then %5.
            sink.add(
                findingAt(CheckRule::Duplicate, file, i, QString::fromLatin1(row.keys[0]),
                          QStringLiteral("%1 %2 enviado nos registros %3 e %4 deste arquivo. O que fazer: %5")
                              .arg(QString::fromUtf8(row.what), values.join(QStringLiteral(", ")))
                              .arg(*it + 1)
                              .arg(i + 1)
                              .arg(QString::fromUtf8(row.advice))),
                QStringLiteral("duplicate|") + QString::fromLatin1(row.file));
        }
    }
}
