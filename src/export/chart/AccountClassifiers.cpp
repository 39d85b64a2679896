/*
 * Classifies SAGRES ledger and bank accounts from their codes. CLASSE_CONTA returns the class of
 * the first rule whose prefix begins the code. CODIGO_TIPO_CONTA lets the accountant's explicit
 * type win and otherwise looks at the code's first four characters.
 */
#include "export/chart/AccountClassifiers.h"

#include "sagres/FieldFormat.h"

#include <initializer_list>

QString CLASSE_CONTA(const QString& balco) {
    struct Rule {
        std::initializer_list<const char*> prefixes;
        const char* klass;
    };
    // First match wins: the order is the court's, not alphabetical.
    static const Rule rules[] = {
        {{"311", "312"}, "1"},
        {{"1111", "1112", "1117", "1118", "153", "1411", "1412", "2211", "2212", "4111", "4112", "162"}, "2"},
        {{"121", "163", "151", "152"}, "3"},
        {{"1119", "1419", "2219", "4119"}, "2"},
        {{"24"}, "5"},
        {{"32"}, "6"},
    };
    // Rules and prefixes are tried in table order. For example, "311101" matches "311" and gives
    // "1", "1119" is first matched by the fourth rule and gives "2", and "2401" gives "5".
    for (const auto& rule : rules)
        for (const char* prefix : rule.prefixes)
            if (balco.startsWith(QLatin1String(prefix)))
                return QString::fromLatin1(rule.klass);
    // Any code no rule matches, the empty code included, is class "7".
    return QStringLiteral("7");
}

QString CODIGO_TIPO_CONTA(const QString& balco, const QString& explicitType) {
    // Whenever the explicit type has digits, they are returned whole, so the ledger account is
    // ignored. fillCadastroContas keeps only the first character.
    const QString digits = SO_NUMEROS(explicitType).trimmed();
    if (!digits.isEmpty())
        return digits;
    // With no explicit digits, only the first four characters decide: "311401" gives "2", "312101"
    // gives "5", and a code shorter than four characters gives "1".
    const QString group = balco.left(4);
    if (group == QLatin1String("3114"))
        return QStringLiteral("2");
    if (group == QLatin1String("3113") || group == QLatin1String("3121"))
        return QStringLiteral("5");
    return QStringLiteral("1");
}
