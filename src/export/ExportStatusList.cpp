/*
 * Keeps the export's file rows and fills them in from the written files. ESCREVE_ESTATUS opens a
 * row on status "2", and a later "1" or "0" reads the file in the read folder to get its line
 * count and size, while the row's path points at the final output folder. countLines and sizeText
 * serve that step, and legend turns a status code into the caption shown under the list.
 */
#include "export/ExportStatusList.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <cmath>

int ExportStatusList::ESCREVE_ESTATUS(const QString& displayName, const QString& status) {
    // A first call with any status also opens a row, because m_current starts at -1 and so there
    // is no current row yet.
    if (status == QLatin1String("2") || m_current < 0) {
        ExportStatusRow row;
        row.displayName = displayName;
        row.status = status;
        m_rows.append(row);
        m_current = int(m_rows.size()) - 1;
        return m_current;
    }
    ExportStatusRow& row = m_rows[m_current];
    if (status == QLatin1String("3")) {
        row.status = status;
        return m_current;
    }
    const QString written = m_readFolder + displayName;
    const int lines = countLines(written);
    // A written file with no lines, or one that cannot be opened, is shown as "3" whatever status
    // was passed.
    if (lines == 0) {
        row.status = QStringLiteral("3");
        return m_current;
    }
    row.lines = lines;
    row.date = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    row.size = sizeText(written);
    row.path = m_folder + displayName;
    row.status = status;
    return m_current;
}

int ExportStatusList::countLines(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    int lines = 0;
    // Starting at '\n' makes an empty file count 0. For "a\r\nb" there is one newline plus one for
    // the unterminated last line, which gives 2.
    char last = '\n';
    char buffer[65536];
    qint64 n;
    while ((n = f.read(buffer, sizeof buffer)) > 0) {
        for (qint64 i = 0; i < n; ++i)
            if (buffer[i] == '\n')
                ++lines;
        last = buffer[n - 1];
    }
    if (last != '\n')
        ++lines;
    return lines;
}

QString ExportStatusList::sizeText(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("1 Kb");
    return sizeText(info.size());
}

QString ExportStatusList::sizeText(qint64 bytes) {
    // Rounds to hundredths of a kilobyte. 1536 bytes gives "1.50", which becomes "1,5 Kb" once the
    // trailing zeros are cut and the point is swapped for a comma; 2048 bytes gives "2 Kb".
    const double kb = std::round(double(bytes) / 1024.0 * 100.0) / 100.0;
    QString text = QString::number(kb, 'f', 2);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text + QStringLiteral(" Kb");
}

QString ExportStatusList::legend(const QString& status) {
    if (status == QLatin1String("2"))
        return QStringLiteral("Sendo Preenchido");
    if (status == QLatin1String("1"))
        return QStringLiteral("Gerado com Sucesso");
    if (status == QLatin1String("0"))
        return QStringLiteral("Dados incorretos no arquivo");
    // Any other code, "3" included, reads as nothing found.
    return QStringLiteral("Nenhuma Informação Encontrada");
}
