// Export benchmark (a program, not a test): runs the March export of a demo
// year scaled up by SIZE, each run in a child process of its own, and prints
// the medians over the runs of: the time of each file, the time of the same
// file's queries run alone (rows fetched, nothing formatted or written), the
// whole run, and the child's peak memory. Given two sizes it also prints how
// much each file grows from the first to the second: a file that reads the
// year linearly grows no more than the data does.
//
//   bench_export [--data DIR] [--runs N] [--without-extra-indexes] SIZE [SIZE2]
//
//   --data DIR    keep the demo years in DIR/demo<SIZE> and reuse them on the
//                 next call (creating a size-300 year takes minutes); without
//                 it they are made in a temporary folder and removed.
//   --runs N      counted runs per size (default 5), after one run that is
//                 not counted (it also pays the database's clean-up of the
//                 generator's old row versions).
//   --without-extra-indexes
//                 run on a copy of each demo year (DIR/demo<SIZE>-bare) without
//                 the indexes the program adds to the suite's own, as a
//                 municipality's database may come.
//
// The peak memory after each file shows which file makes it grow.
#include "BenchDemo.h"
#include "BenchFigures.h"
#include "demo/DemoInstallation.h"
#include "export/ExportFiles.h"
#include "export/ExportObserver.h"
#include "export/ExportRun.h"
#include "export/preflight/PreflightChecks.h"
#include "shell/FirebirdConnection.h"
#include "shell/TcepiParameters.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <vector>

namespace {

struct FileTiming {
    qint64 ms = 0;
    int lines = 0;
    long peakKbAfter = 0;
    QList<SqlStatement> queries;
};

class Timing : public ExportObserver {
public:
    QMap<int, FileTiming> files;
    qint64 preflightMs = 0;
    long peakKbBeforeFiles = 0;
    void runStarted() override { peakKbBeforeFiles = peakKb(); }
    void statusChanged(const ExportStatusList& list, int row) override {
        const ExportStatusRow& r = list.rows()[row];
        if (r.status == QLatin1String("2")) {
            m_clock.start();
            return;
        }
        FileTiming& f = files[row + 1];
        f.ms = m_clock.elapsed();
        f.lines = r.lines;
        f.peakKbAfter = peakKb();
    }
    void queryStarted(int number, const SqlStatement& sql) override { files[number].queries << sql; }

private:
    QElapsedTimer m_clock;
};

// ---------------------------------------------------------------------------
// The child: one March export of the installation in `folder`, then each
// file's queries alone. Prints tab-separated lines for the parent:
//   file <number> <lines> <run ms> <alone ms> <peak KB after the file>
//   run <run ms> <alone ms> <pre-flight ms> <peak KB> <peak KB before the files>

int exportOnce(const QString& folder) {
    QTextStream out(stdout);
    const QString db = folder + QStringLiteral("/ARQ2011/VELD2011.FDB");
    QString error;
    if (!openFirebird(QStringLiteral("bench"), {db, QString()}, &error)) {
        out << "error\tcannot open " << db << ": " << error << "\n";
        return 1;
    }
    const TcepiParameters params = TcepiParameters::read(folder + QStringLiteral("/ARQ2011/TCEPIPARAM.ini"));
    ExportRequest request;
    request.chooseMonth(3);
    request.outputFolder = params.outputFolder;
    request.unit = params.unit;
    request.entity = QStringLiteral("1");

    int status = 0;
    {
        QSqlDatabase conn = QSqlDatabase::database(QStringLiteral("bench"));
        Timing timing;
        ExportRun run(conn, QStringLiteral("2011"));
        run.setLogPath(folder + QStringLiteral("/LOG_ERROS.XML"));
        run.setObserver(&timing);
        run.setPreflight([&](const ExportRunValues& v, QSqlDatabase d) {
            QElapsedTimer t;
            t.start();
            const bool passed = PreflightChecks(d, v).run().passed();
            timing.preflightMs = t.elapsed();
            return passed;
        });
        QElapsedTimer total;
        total.start();
        const ExportResult result = run.run(request);
        const qint64 runMs = total.elapsed();
        if (result.end != ExportEnd::Finished) {
            out << "error\tthe run did not finish (end " << int(result.end) << "): " << result.failure
                << "\n";
            status = 1;
        }

        qint64 aloneTotal = 0;
        for (const ExportFile& f : exportFiles()) {
            const FileTiming& t = timing.files.value(f.number);
            qint64 alone = -1;
            if (!t.queries.isEmpty()) {
                QElapsedTimer a;
                a.start();
                for (const SqlStatement& sql : t.queries) {
                    QSqlQuery q(conn);
                    q.setForwardOnly(true);
                    if (!sql.prepare(q) || !q.exec())
                        out << "error\t" << f.number << ": " << q.lastError().text() << "\n";
                    while (q.next()) {
                    }
                }
                alone = a.elapsed();
                aloneTotal += alone;
            }
            out << "file\t" << f.number << "\t" << t.lines << "\t" << t.ms << "\t" << alone << "\t"
                << t.peakKbAfter << "\n";
        }
        out << "run\t" << runMs << "\t" << aloneTotal << "\t" << timing.preflightMs << "\t" << peakKb()
            << "\t" << timing.peakKbBeforeFiles << "\n";
    }
    closeFirebird(QStringLiteral("bench"));
    return status;
}

// ---------------------------------------------------------------------------
// The parent.

struct RunFigures {
    QMap<int, std::vector<double>> lines, runMs, aloneMs, peakAfterKb;
    std::vector<double> totalMs, aloneTotalMs, preflightMs, peakKb, peakBeforeFilesKb;
};

struct SizeMedians {
    int size = 0;
    QMap<int, double> lines, runMs, aloneMs, peakAfterMb;
    double totalMs = 0, aloneTotalMs = 0, preflightMs = 0, peakMb = 0, peakBeforeFilesMb = 0;
};

SizeMedians mediansOf(int size, const RunFigures& f) {
    SizeMedians m;
    m.size = size;
    for (auto it = f.runMs.begin(); it != f.runMs.end(); ++it) {
        const int n = it.key();
        m.lines[n] = median(f.lines.value(n));
        m.runMs[n] = median(it.value());
        m.aloneMs[n] = median(f.aloneMs.value(n));
        m.peakAfterMb[n] = median(f.peakAfterKb.value(n)) / 1024.0;
    }
    m.totalMs = median(f.totalMs);
    m.aloneTotalMs = median(f.aloneTotalMs);
    m.preflightMs = median(f.preflightMs);
    m.peakMb = median(f.peakKb) / 1024.0;
    m.peakBeforeFilesMb = median(f.peakBeforeFilesKb) / 1024.0;
    return m;
}

// Runs the child once on `folder`; adds its figures to `figures` unless null.
bool runChild(const QString& program, const QString& folder, RunFigures* figures, QTextStream& out) {
    QProcess child;
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.setReadChannel(QProcess::StandardOutput);
    child.start(program, {QStringLiteral("--export-once"), folder});
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit) {
        out << "the export process failed: " << child.errorString() << "\n";
        return false;
    }
    bool ok = child.exitCode() == 0;
    for (const QByteArray& raw : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> f = raw.split('\t');
        if (f.value(0) == "error") {
            out << "  " << QString::fromUtf8(raw.mid(6)) << "\n";
            ok = false;
        } else if (figures && f.value(0) == "file" && f.size() == 6) {
            const int n = f[1].toInt();
            figures->lines[n].push_back(f[2].toDouble());
            figures->runMs[n].push_back(f[3].toDouble());
            figures->aloneMs[n].push_back(f[4].toDouble());
            figures->peakAfterKb[n].push_back(f[5].toDouble());
        } else if (figures && f.value(0) == "run" && f.size() == 6) {
            figures->totalMs.push_back(f[1].toDouble());
            figures->aloneTotalMs.push_back(f[2].toDouble());
            figures->preflightMs.push_back(f[3].toDouble());
            figures->peakKb.push_back(f[4].toDouble());
            figures->peakBeforeFilesKb.push_back(f[5].toDouble());
        }
    }
    return ok;
}

QString num(double v, int width, int decimals = 0) {
    return QString::number(v, 'f', decimals).rightJustified(width);
}

QString ratio(double a, double b, int width) {
    return b > 0 ? (QString::number(a / b, 'f', 2) + QLatin1Char('x')).rightJustified(width)
                 : QStringLiteral("-").rightJustified(width);
}

void printSize(const SizeMedians& m, QTextStream& out) {
    out << "\nsize " << m.size << " (medians)\n"
        << "file                                   lines   run ms  alone ms  run/alone  peak MB after\n";
    double worst = 0;
    QString worstName;
    for (const ExportFile& f : exportFiles()) {
        const int n = f.number;
        const double alone = m.aloneMs.value(n, -1);
        out << QString::fromLatin1(f.layout.fileName).leftJustified(38) << num(m.lines.value(n), 6)
            << num(m.runMs.value(n), 9) << (alone < 0 ? QStringLiteral("        -") : num(alone, 10))
            << (alone < 0 ? QStringLiteral("          -") : ratio(m.runMs.value(n), alone, 11))
            << num(m.peakAfterMb.value(n), 15, 1) << "\n";
        if (alone >= 50 && m.runMs.value(n) / alone > worst) {
            worst = m.runMs.value(n) / alone;
            worstName = QString::fromLatin1(f.layout.fileName);
        }
    }
    out << "pre-flight checks: " << num(m.preflightMs, 0) << " ms\n"
        << "export run (pre-flight included): " << num(m.totalMs, 0) << " ms\n"
        << "the writers' queries alone: " << num(m.aloneTotalMs, 0) << " ms\n"
        << "run / queries alone: " << ratio(m.totalMs, m.aloneTotalMs, 0) << "\n"
        << "worst file whose queries alone take 50 ms or more: "
        << (worstName.isEmpty() ? QStringLiteral("none")
                                : worstName + QStringLiteral(" ") + ratio(worst, 1, 0))
        << "\n"
        << "peak memory of the export process: " << num(m.peakMb, 0, 1) << " MB ("
        << num(m.peakBeforeFilesMb, 0, 1) << " MB before the first file)\n";
}

void printGrowth(const SizeMedians& a, const SizeMedians& b, QTextStream& out) {
    out << "\ngrowth from size " << a.size << " to size " << b.size << " (data " << ratio(b.size, a.size, 0)
        << ")\n"
        << "file                                   lines  run ms " << a.size << " -> " << b.size
        << "    growth\n";
    double worst = 0;
    QString worstName;
    for (const ExportFile& f : exportFiles()) {
        const int n = f.number;
        const double ra = a.runMs.value(n), rb = b.runMs.value(n);
        out << QString::fromLatin1(f.layout.fileName).leftJustified(38)
            << ratio(b.lines.value(n), a.lines.value(n), 7) << num(ra, 9) << " ->" << num(rb, 7)
            << ratio(rb, ra, 10) << "\n";
        // A file of a few milliseconds has no growth worth the name.
        if (rb >= 20 && ra > 0 && rb / ra > worst) {
            worst = rb / ra;
            worstName = QString::fromLatin1(f.layout.fileName);
        }
    }
    out << "largest growth of a file of 20 ms or more: "
        << (worstName.isEmpty() ? QStringLiteral("none")
                                : worstName + QStringLiteral(" ") + ratio(worst, 1, 0))
        << "\n"
        << "export run: " << ratio(b.totalMs, a.totalMs, 0)
        << ", queries alone: " << ratio(b.aloneTotalMs, a.aloneTotalMs, 0)
        << ", peak memory: " << ratio(b.peakMb, a.peakMb, 0) << "\n";
}

bool copyFolder(const QString& from, const QString& to) {
    QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + source.mid(from.size());
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(source, target))
            return false;
    }
    return true;
}

// The indexes the program adds to the suite's own, as its schema scripts name them.
QStringList extraIndexes() {
    QFile script(QStringLiteral(":/db/050_indexes.sql"));
    QStringList names;
    if (!script.open(QIODevice::ReadOnly))
        return names;
    static const QRegularExpression create(
        QStringLiteral("CREATE\\s+(?:DESCENDING\\s+|ASCENDING\\s+)?INDEX\\s+(\\w+)"),
        QRegularExpression::CaseInsensitiveOption);
    auto it = create.globalMatch(QString::fromUtf8(script.readAll()));
    while (it.hasNext())
        names << it.next().captured(1);
    return names;
}

// A copy of the installation `folder` without the program's extra indexes.
bool bareCopy(const QString& folder, const QString& bare, QTextStream& out) {
    if (QFile::exists(bare + QStringLiteral("/Veld.ini")))
        return true;
    if (!copyFolder(folder, bare)) {
        out << "cannot copy " << folder << " to " << bare << "\n";
        return false;
    }
    bool ok = false;
    {
        // Dropping an index takes the owner of the tables, not the suite's user.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("bare"));
        db.setDatabaseName(bare + QStringLiteral("/ARQ2011/VELD2011.FDB"));
        db.setUserName(QStringLiteral("SYSDBA"));
        if (!db.open()) {
            out << "cannot open the copy: " << db.lastError().text() << "\n";
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("bare"));
            return false;
        }
        ok = true;
        for (const QString& name : extraIndexes()) {
            QSqlQuery q(db);
            if (!q.exec(QStringLiteral("DROP INDEX ") + name)) {
                out << "DROP INDEX " << name << ": " << q.lastError().text() << "\n";
                ok = false;
            }
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bare"));
    if (!ok)
        QDir(bare).removeRecursively();
    return ok;
}

int usage(QTextStream& out) {
    out << "usage: bench_export [--data DIR] [--runs N] [--without-extra-indexes] SIZE [SIZE2]\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 2 && args[0] == QLatin1String("--export-once"))
        return exportOnce(args[1]);

    QTextStream out(stdout);
    QString dataDir;
    int runs = 5;
    bool bare = false;
    QList<int> sizes;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--data") && i + 1 < args.size()) {
            dataDir = QDir(args[++i]).absolutePath();
        } else if (args[i] == QLatin1String("--runs") && i + 1 < args.size()) {
            runs = args[++i].toInt();
        } else if (args[i] == QLatin1String("--without-extra-indexes")) {
            bare = true;
        } else {
            bool ok = false;
            const int size = args[i].toInt(&ok);
            if (!ok || size < 1)
                return usage(out);
            sizes << size;
        }
    }
    if (sizes.isEmpty() || sizes.size() > 2 || runs < 1)
        return usage(out);

    QTemporaryDir temporary;
    if (dataDir.isEmpty())
        dataDir = temporary.path();

    std::vector<SizeMedians> medians;
    for (int size : sizes) {
        QString folder = dataDir + QStringLiteral("/demo") + QString::number(size);
        if (!QFile::exists(folder + QStringLiteral("/Veld.ini")) && !makeDemoYear(folder, size, out))
            return 1;
        if (bare) {
            const QString copy = folder + QStringLiteral("-bare");
            if (!bareCopy(folder, copy, out))
                return 1;
            folder = copy;
        }
        out << "size " << size << ": " << folder << ", " << runs << " runs after one not counted\n";
        out.flush();
        RunFigures figures;
        bool ok = runChild(app.applicationFilePath(), folder, nullptr, out);
        for (int r = 0; ok && r < runs; ++r)
            ok = runChild(app.applicationFilePath(), folder, &figures, out);
        if (!ok)
            return 1;
        medians.push_back(mediansOf(size, figures));
        printSize(medians.back(), out);
        out.flush();
    }
    if (medians.size() == 2)
        printGrowth(medians[0], medians[1], out);
    return 0;
}
