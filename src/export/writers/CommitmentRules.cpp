/*
 * Maps a commitment's free-text columns to the codes the commitment files send; the functions
 * share no state, and creditorDocument also reports through its flag when the creditor's code
 * takes the place of an empty document.
 */
#include "export/writers/CommitmentRules.h"

#include "sagres/FieldFormat.h"

#include <QStringList>

QString biddingNumber(const QString& numlic) {
    if (numlic.isEmpty())
        return QStringLiteral("000000000");
    // Without a slash the whole text is the number; with one, the text before it is the number and
    // at most ten trimmed characters after it are the year.
    const qsizetype slash = numlic.indexOf(QLatin1Char('/'));
    if (slash < 0)
        return ZEROS_ESQUERDA(numlic, 9);
    const QString number = numlic.left(slash);
    const QString year = numlic.mid(slash + 1, 10).trimmed();
    // A two-digit year: 0x and 1x are this century, 9x the last one.
    if (year.startsWith(QLatin1Char('0')) || year.startsWith(QLatin1Char('1')))
        return ZEROS_ESQUERDA(number + QStringLiteral("20") + year, 9);
    if (year.startsWith(QLatin1Char('9')))
        return ZEROS_ESQUERDA(number + QStringLiteral("19") + year, 9);
    // Only the year's first character is looked at, so a year such as "2011", or an empty one
    // after a trailing slash, ends here and returns the number as read, unpadded and without a
    // year.
    return number;
}

QString biddingModality(const QString& licit) {
    static const std::pair<const char*, const char*> modalities[] = {
        {"PREG", "0"},     {"CONCORR", "1"}, {"TOMADA", "2"},   {"CONVITE", "3"},
        {"CONCURSO", "4"}, {"LEIL", "5"},    {"DISPENSA", "6"}, {"INEXI", "8"},
    };
    // The first entry whose text occurs anywhere in LICIT wins, in table order and
    // case-sensitively: "PREGAO DISPENSA" gives 0, and no input gives 7.
    for (const auto& [text, code] : modalities)
        if (licit.contains(QLatin1String(text)))
            return QString::fromLatin1(code);
    return QStringLiteral("9");
}

QString commitmentType(const QString& tpem) {
    if (tpem == QLatin1String("OR") || tpem == QLatin1String("AD"))
        return QStringLiteral("1");
    if (tpem == QLatin1String("ES") || tpem == QLatin1String("RD"))
        return QStringLiteral("2");
    if (tpem == QLatin1String("GL"))
        return QStringLiteral("3");
    return {};
}

QString objectClass(const QString& grupo, const QString& elemento) {
    if (grupo == QLatin1String("1"))
        return QStringLiteral("6");
    if (elemento == QLatin1String("35") || elemento == QLatin1String("36") || elemento == QLatin1String("39"))
        return QStringLiteral("1");
    if (elemento == QLatin1String("30") || elemento == QLatin1String("52"))
        return QStringLiteral("3");
    if (elemento == QLatin1String("51"))
        return QStringLiteral("4");
    return QStringLiteral("7");
}

bool isPersonnelNature(const QString& categoria, const QString& grupo, const QString& modalidade,
                       const QString& elemento) {
    static const QStringList personnel = {
        QStringLiteral("3.1.90.01"), QStringLiteral("3.1.90.03"), QStringLiteral("3.1.90.04"),
        QStringLiteral("3.1.90.05"), QStringLiteral("3.1.90.08"), QStringLiteral("3.1.90.09"),
        QStringLiteral("3.1.90.11"), QStringLiteral("3.1.90.16"), QStringLiteral("3.1.90.91"),
        QStringLiteral("3.1.90.92"),
    };
    const QString nature =
        categoria + QLatin1Char('.') + grupo + QLatin1Char('.') + modalidade + QLatin1Char('.') + elemento;
    return personnel.contains(nature) || modalidade == QLatin1String("91");
}

QString creditorDocument(bool personnel, const QString& insmf, const QString& codif, bool* missing) {
    *missing = false;
    // The flag is cleared first, and personnel natures never raise it.
    if (personnel)
        return CAMPO_NUMERO(QStringLiteral("0"), 14);
    const QString document = LIMPA_TEXTO(insmf);
    if (!document.isEmpty())
        return CAMPO_NUMERO(document, 14);
    *missing = true;
    return CAMPO_NUMERO(LIMPA_TEXTO(codif), 14);
}
