/*
 * Builds the one-line summary shown when a run ends, from the run's result and its status rows. A
 * run that was refused before writing reports that nothing was written. A finished run reports its
 * counts by status and the time it took. A run that stopped early also looks in the output folder
 * for each listed file past the rows written, and reports those left from an earlier export and
 * those missing.
 */
#include "export/ExportSummary.h"

#include "export/ExportFiles.h"

#include <QFileInfo>
#include <QLocale>

namespace {

QString seconds(qint64 ms) {
    // Uses the default locale's decimal separator, so 1234 ms shows as "1,2 s" or "1.2 s".
    return QLocale().toString(double(ms) / 1000.0, 'f', 1) + QStringLiteral(" s");
}

} // namespace

QString exportSummary(const ExportResult& result, const ExportStatusList& status, const QString& folder,
                      const QString& prefix, qint64 elapsedMs) {
    if (result.end == ExportEnd::InputRejected || result.end == ExportEnd::PreflightStopped)
        return QStringLiteral("Nenhum arquivo foi gravado.");
    int ok = 0, withErrors = 0, empty = 0, unfinished = 0;
    for (const ExportStatusRow& row : status.rows()) {
        // Rows still at "2", or at any code other than "1", "0" and "3", count as unfinished.
        if (row.status == QLatin1String("1"))
            ++ok;
        else if (row.status == QLatin1String("0"))
            ++withErrors;
        else if (row.status == QLatin1String("3"))
            ++empty;
        else
            ++unfinished;
    }
    const int total = int(exportFiles().size());
    const QString counts = QStringLiteral("%1 gerados com sucesso, %2 com erros, %3 sem informação")
                               .arg(ok)
                               .arg(withErrors)
                               .arg(empty);
    if (result.end == ExportEnd::Finished)
        return QStringLiteral("Resumo: %1 arquivos - %2. Tempo: %3.")
            .arg(total)
            .arg(counts, seconds(elapsedMs));

    // Stopped early: the files after the last one written may be missing or
    // still hold an earlier export of the same month and unit.
    int earlier = 0, missing = 0;
    for (const ExportFile& f : exportFiles()) {
        // A file counts as started when its number is at most the row count. With 14 rows, files
        // numbered 15 and above are looked for in the folder.
        if (f.number <= status.rows().size())
            continue;
        // A file present under its final name here is one this run did not rewrite.
        if (QFileInfo::exists(folder + prefix + QLatin1String(f.layout.fileName)))
            ++earlier;
        else
            ++missing;
    }
    QString text =
        QStringLiteral("Exportação interrompida após %1 de %2 arquivos (%3; tempo: %4). Na pasta: ")
            .arg(status.rows().size())
            .arg(total)
            .arg(counts, seconds(elapsedMs));
    QStringList held;
    // Rows with a final status are this run's files, and unfinished rows are listed separately.
    held << QStringLiteral("%1 arquivos desta exportação").arg(ok + withErrors + empty);
    if (unfinished > 0)
        held << QStringLiteral("%1 incompleto").arg(unfinished);
    if (earlier > 0)
        held << QStringLiteral("%1 de uma exportação anterior, não atualizados").arg(earlier);
    if (missing > 0)
        held << QStringLiteral("%1 ausentes").arg(missing);
    return text + held.join(QStringLiteral(", ")) + QStringLiteral(". Gere novamente antes de enviar.");
}
