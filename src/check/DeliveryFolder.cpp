/*
 * Finds which delivery a folder holds by reading its file names, and parses the month and year out
 * of the prefix chosen. deliveryPrefixes collects the text before each known file name.
 * findDelivery takes the prefix asked for, or the only one there is, and fills in the folder.
 */
#include "check/DeliveryFolder.h"

#include "sagres/DeliveryRecords.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <cstring>

namespace {
// The layout file name a file's name ends with; the longest wins, so
// "...Liquidacao.txt" is not taken for "...Acao.txt".
QString prefixOf(const QString& fileName) {
    // "207001032011Empenhos.txt" gives "207001032011". A name that is exactly a layout's file
    // name, or that ends with none, gives an empty prefix, which the caller skips.
    const RecordLayout* layout = layoutEnding(fileName);
    const qsizetype name = layout ? qsizetype(std::strlen(layout->fileName)) : 0;
    return layout && fileName.size() > name ? fileName.left(fileName.size() - name) : QString();
}
} // namespace

QString DeliveryFolder::filePath(const RecordLayout& layout) const {
    return QDir(dir).filePath(prefix + QString::fromLatin1(layout.fileName));
}

QString DeliveryFolder::title() const {
    // A prefix with no month parsed from it is shown as it is.
    if (month == 0)
        return prefix;
    return QStringLiteral("%1/%2 (%3)").arg(month, 2, 10, QLatin1Char('0')).arg(year).arg(prefix);
}

QStringList deliveryPrefixes(const QString& dir) {
    // A set is used because each of a delivery's files yields the same prefix; sorting keeps the
    // list and the messages in a stable order.
    QSet<QString> found;
    const QFileInfoList entries = QDir(dir).entryInfoList(QDir::Files | QDir::NoDotAndDotDot);
    for (const QFileInfo& info : entries) {
        const QString prefix = prefixOf(info.fileName());
        if (!prefix.isEmpty())
            found.insert(prefix);
    }
    QStringList list(found.begin(), found.end());
    list.sort();
    return list;
}

FolderSearch findDelivery(const QString& dir, const QString& wantedPrefix) {
    FolderSearch s;
    const QFileInfo info(dir);
    // Returns with the default Unreadable outcome.
    if (!info.exists() || !info.isDir() || !info.isReadable()) {
        s.message = QStringLiteral("A pasta %1 não existe ou não pode ser lida.").arg(dir);
        return s;
    }
    s.prefixes = deliveryPrefixes(dir);
    QString prefix = wantedPrefix;
    if (prefix.isEmpty()) {
        if (s.prefixes.isEmpty()) {
            s.outcome = FolderOutcome::NoDelivery;
            s.message = QStringLiteral("A pasta %1 não tem arquivos de uma entrega SAGRES.").arg(dir);
            return s;
        }
        if (s.prefixes.size() > 1) {
            s.outcome = FolderOutcome::Ambiguous;
            s.message = QStringLiteral("A pasta %1 tem mais de uma entrega (%2): escolha uma com --prefix.")
                            .arg(dir, s.prefixes.join(QStringLiteral(", ")));
            return s;
        }
        prefix = s.prefixes.first();
    } else if (!s.prefixes.contains(prefix)) {
        s.outcome = FolderOutcome::NoDelivery;
        s.message = QStringLiteral("A pasta %1 não tem arquivos com o prefixo %2.").arg(dir, prefix);
        return s;
    }
    s.outcome = FolderOutcome::Found;
    s.folder.dir = dir;
    s.folder.prefix = prefix;
    // The prefix ends with the month and the year: "...032011".
    if (prefix.size() >= 6) {
        bool monthOk = false, yearOk = false;
        const int month = prefix.right(6).left(2).toInt(&monthOk);
        const int year = prefix.right(4).toInt(&yearOk);
        if (monthOk && yearOk && month >= 1 && month <= 12 && year >= 1900) {
            s.folder.month = month;
            s.folder.year = year;
        }
    }
    return s;
}
