// Export benchmark (a program, not a test): builds a demo year scaled up by
// SIZE in a temporary folder, runs the March export on it in a child process
// and prints the total time, the time of each file, the time of the same
// queries run alone (rows fetched, nothing formatted or written), and the
// child's peak memory. Memory should not grow with the number of
// commitments: compare two sizes.
//
//   bench_export [SIZE]        (default 20)
#include "demo/DemoInstallation.h"
#include "export/ExportFiles.h"
#include "export/ExportObserver.h"
#include "export/ExportRun.h"
#include "export/preflight/PreflightChecks.h"
#include "shell/FirebirdConnection.h"
#include "shell/IniFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <sys/resource.h>

namespace {

long peakKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss; // kilobytes on Linux
}

struct FileTiming {
    qint64 ms = 0;
    int lines = 0;
    QStringList queries;
};

class Timing : public ExportObserver {
public:
    QMap<int, FileTiming> files;
    qint64 preflightMs = 0;
    void statusChanged(const ExportStatusList& list, int row) override {
        const ExportStatusRow& r = list.rows()[row];
        if (r.status == QLatin1String("2")) {
            m_clock.start();
            return;
        }
        files[row + 1].ms = m_clock.elapsed();
        files[row + 1].lines = r.lines;
    }
    void queryStarted(int number, const QString& sql) override { files[number].queries << sql; }

private:
    QElapsedTimer m_clock;
};

// One March export; per-file times go to `timing`.
qint64 timedRun(QSqlDatabase conn, const ExportRequest& request, const QString& folder, Timing& timing,
                QTextStream& out) {
    ExportRun run(conn, QStringLiteral("2011"));
    run.setLogPath(folder + QStringLiteral("/LOG_ERROS.XML"));
    run.setObserver(&timing);
    run.setPreflight([&](const ExportRunValues& v, QSqlDatabase d) {
        QElapsedTimer t;
        t.start();
        const bool passed =
            PreflightChecks({d, v.mexer(), v.sDtIni(), v.sDtFim(), QString::number(v.entity), v.consolidated})
                .run()
                .passed();
        timing.preflightMs = t.elapsed();
        return passed;
    });
    QElapsedTimer total;
    total.start();
    const ExportResult result = run.run(request);
    const qint64 ms = total.elapsed();
    if (result.end != ExportEnd::Finished)
        out << "the run did not finish (end " << int(result.end) << ")\n";
    out << "export run: " << ms << " ms, errors logged: " << run.errorLog().entries().size() << "\n";
    out.flush();
    return ms;
}

// The child: exports March from the installation in `folder`.
int exportOnly(const QString& folder) {
    QTextStream out(stdout);
    const QString db = folder + QStringLiteral("/ARQ2011/VELD2011.FDB");
    QString error;
    if (!openFirebird(QStringLiteral("bench"), {db, QString()}, &error)) {
        out << "cannot open " << db << ": " << error << "\n";
        return 1;
    }
    const IniFile params(folder + QStringLiteral("/ARQ2011/TCEPIPARAM.ini"));
    ExportRequest request;
    request.chooseMonth(3);
    request.outputFolder = params.value(QStringLiteral("PCEPI"), QStringLiteral("CAMINHO"));
    request.unit = params.value(QStringLiteral("PCEPI"), QStringLiteral("UNIDADE"));
    request.entity = QStringLiteral("1");

    {
        QSqlDatabase conn = QSqlDatabase::database(QStringLiteral("bench"));
        // The first run after the demo is generated also pays the database's
        // clean-up of the generator's old row versions; the second is timed.
        Timing first;
        const qint64 firstMs = timedRun(conn, request, folder, first, out);
        Timing timing;
        const qint64 totalMs = timedRun(conn, request, folder, timing, out);

        out << "\nfile                                   lines   run ms  alone ms\n";
        qint64 aloneTotal = 0;
        for (const ExportFile& f : exportFiles()) {
            const FileTiming& t = timing.files.value(f.number);
            qint64 alone = 0;
            for (const QString& sql : t.queries) {
                QElapsedTimer a;
                a.start();
                QSqlQuery q(conn);
                q.setForwardOnly(true);
                q.exec(sql);
                while (q.next()) {
                }
                alone += a.elapsed();
            }
            aloneTotal += alone;
            out << QString::fromLatin1(f.layout.fileName).leftJustified(38)
                << QString::number(t.lines).rightJustified(6) << QString::number(t.ms).rightJustified(9)
                << (t.queries.isEmpty() ? QStringLiteral("        -")
                                        : QString::number(alone).rightJustified(10))
                << "\n";
        }
        out << "\nfirst export run after generating the demo: " << firstMs << " ms\n"
            << "pre-flight checks: " << timing.preflightMs << " ms\n"
            << "export run (pre-flight included): " << totalMs << " ms\n"
            << "the writers' queries alone: " << aloneTotal << " ms\n";
    }
    closeFirebird(QStringLiteral("bench"));
    out << "peak memory of the export process: " << peakKb() / 1024.0 << " MB\n";
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.size() == 2 && args[0] == QLatin1String("--export-only"))
        return exportOnly(args[1]);

    QTextStream out(stdout);
    const int size = args.isEmpty() ? 20 : args[0].toInt();
    if (size < 1) {
        out << "usage: bench_export [SIZE]\n";
        return 2;
    }
    QTemporaryDir dir;
    DemoResult demo;
    QString error;
    QElapsedTimer t;
    t.start();
    if (!createDemoInstallation({dir.path(), size, false}, &demo, &error)) {
        out << "demo: " << error << "\n";
        return 1;
    }
    out << "demo year of size " << size << ": " << demo.rows << " rows in " << t.elapsed() << " ms\n";
    out.flush();

    // The export runs in a process of its own, so its peak memory is its own.
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(app.applicationFilePath(), {QStringLiteral("--export-only"), dir.path()});
    child.waitForFinished(-1);
    return child.exitCode();
}
