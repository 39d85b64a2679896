// Annex benchmark (a program, not a test), December, consolidated, on a demo
// year scaled by SIZE, each annex beside the query it reads run alone (rows
// fetched, nothing summed or printed):
//   - Annex III (trial balance) beside the journal query;
//   - Annex XII (commitments still to be paid) beside CALCULA_APAGAR at the
//     month's last day.
// Each is timed in a process of its own (three runs, the median printed)
// with its peak memory, which should not grow with the number of rows:
// compare two sizes.
//
//   bench_annex [SIZE]          (default 30) a fresh demo year in a temporary folder
//   bench_annex --folder DIR    an installation made before (sagrespi-cli demo DIR --size N)
//   ... --annex III|XII         only that annex and its query
#include "BenchDemo.h"
#include "BenchFigures.h"
#include "annexes/AnnexCatalog.h"
#include "annexes/TrialBalance.h"
#include "demo/DemoInstallation.h"
#include "shell/FirebirdConnection.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>

namespace {

AnnexSelection december() {
    return AnnexSelection::of(12, QStringLiteral("2011"));
}

// The child: one kind of work, three times; prints "ms rows peakKb".
int child(const QString& what, const QString& folder) {
    QTextStream out(stdout);
    const QString path = folder + QStringLiteral("/ARQ2011/VELD2011.FDB");
    QString error;
    if (!openFirebird(QStringLiteral("bench"), {path, QString()}, &error)) {
        out << "cannot open " << path << ": " << error << "\n";
        return 1;
    }
    QList<qint64> times;
    qint64 rows = 0;
    {
        QSqlDatabase db = QSqlDatabase::database(QStringLiteral("bench"));
        for (int run = 0; run < 4; ++run) {
            QElapsedTimer t;
            t.start();
            rows = 0;
            if (what == QLatin1String("apagar")) {
                QSqlQuery q(db);
                q.setForwardOnly(true);
                q.prepare(QStringLiteral("SELECT * FROM CALCULA_APAGAR(?)"));
                q.addBindValue(december().DtFim);
                q.exec();
                const int columns = q.record().count();
                while (q.next()) {
                    for (int c = 0; c < columns; ++c)
                        q.value(c);
                    ++rows;
                }
            } else if (what == QLatin1String("journal")) {
                QVariantList values;
                QSqlQuery q(db);
                q.setForwardOnly(true);
                q.prepare(trialBalanceJournalQuery(december(), &values));
                for (const QVariant& v : values)
                    q.addBindValue(v);
                q.exec();
                while (q.next()) {
                    for (int c = 0; c < 8; ++c)
                        q.value(c);
                    ++rows;
                }
            } else {
                const QString code =
                    what == QLatin1String("xii") ? QStringLiteral("XII") : QStringLiteral("III");
                AnnexRequest request;
                request.db = db;
                request.selection = december();
                request.options = findAnnex(code)->defaults();
                request.client = AnnexClient::read(db);
                AnnexReport report = findAnnex(code)->build(request);
                const AnnexOutput output = renderAnnex(report);
                if (!output.ok()) {
                    out << output.document.error << "\n";
                    return 1;
                }
                rows = output.csv.rows.size();
            }
            // The first run also warms the database's cache: it is not counted.
            if (run > 0)
                times << t.elapsed();
        }
    }
    closeFirebird(QStringLiteral("bench"));
    std::sort(times.begin(), times.end());
    out << times[1] << " " << rows << " " << peakKb() << "\n";
    return 0;
}

QStringList runChild(const QString& program, const QString& what, const QString& folder) {
    QProcess p;
    p.start(program, {QStringLiteral("--child"), what, folder});
    p.waitForFinished(-1);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
}

} // namespace

// One annex beside its query alone: the child runs' names and what is printed.
struct Pair {
    const char* code;
    const char* query;
    const char* queryTitle;
    const char* annex;
    const char* annexTitle;
};
const Pair kPairs[] = {
    {"III", "journal", "journal query alone", "annex", "Annex III"},
    {"XII", "apagar", "CALCULA_APAGAR alone", "xii", "Annex XII"},
};

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.size() == 3 && args[0] == QLatin1String("--child"))
        return child(args[1], args[2]);

    QTextStream out(stdout);
    QString only;
    if (const qsizetype i = args.indexOf(QStringLiteral("--annex")); i >= 0 && i + 1 < args.size()) {
        only = args[i + 1].toUpper();
        args.remove(i, 2);
    }
    QTemporaryDir dir;
    QString folder;
    if (args.size() == 2 && args[0] == QLatin1String("--folder")) {
        folder = args[1];
    } else {
        const int size = args.isEmpty() ? 30 : args[0].toInt();
        if (size < 1) {
            out << "usage: bench_annex [SIZE] | --folder DIR [--annex III|XII]\n";
            return 2;
        }
        folder = dir.path();
        if (!makeDemoYear(folder, size, out))
            return 1;
    }
    out.flush();
    for (const Pair& p : kPairs) {
        if (!only.isEmpty() && only != QLatin1String(p.code))
            continue;
        const QStringList query = runChild(app.applicationFilePath(), QString::fromLatin1(p.query), folder);
        const QStringList annex = runChild(app.applicationFilePath(), QString::fromLatin1(p.annex), folder);
        if (query.size() != 3 || annex.size() != 3) {
            out << "a run failed: " << query.join(' ') << " / " << annex.join(' ') << "\n";
            return 1;
        }
        const double ratio = query[0].toDouble() > 0 ? annex[0].toDouble() / query[0].toDouble() : 0;
        out << p.queryTitle << " (December, consolidated): " << query[0] << " ms, " << query[1]
            << " rows, peak " << query[2].toLong() / 1024.0 << " MB\n"
            << p.annexTitle << " (December, consolidated, lines and pages): " << annex[0] << " ms, "
            << annex[1] << " spreadsheet rows, peak " << annex[2].toLong() / 1024.0 << " MB\n"
            << "ratio annex / query: " << QString::number(ratio, 'f', 2) << "\n";
        out.flush();
    }
    return 0;
}
