// Annex IV benchmark (a program, not a test): the financial statement of
// March and of December, consolidated, on the expense basis EMPENHADA (the
// one with the month loops), on installations made before. For each month it
// prints the median time of the whole annex (statement read, pages laid out)
// and the number of statements it ran; for December also:
//   - the baseline: each distinct statement text the annex ran, run once with
//     the same values, every row fetched;
//   - the month loops read month by month (one statement per month) instead
//     of one statement grouped by month, for comparison.
// December should cost at most twice March, and the annex at most twice its
// baseline.
//
//   bench_annex_iv [--runs N] FOLDER...   (e.g. an installation made by
//                                          sagrespi-cli demo DIR --size 300)
#include "BenchFigures.h"
#include "annexes/FinancialStatement.h"
#include "shell/FirebirdConnection.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSet>
#include <QSqlQuery>
#include <QTextStream>
#include <algorithm>

namespace {

AnnexRequest requestOf(QSqlDatabase db, int month) {
    AnnexRequest r;
    r.db = db;
    r.selection = AnnexSelection::of(month, QStringLiteral("2011"));
    r.options.insert(QStringLiteral("expense"), QStringLiteral("committed"));
    r.client = AnnexClient::read(db);
    return r;
}

// Median ms of `work` over `runs` runs after one that is not counted (it warms
// the database's cache).
template <typename Work> qint64 timed(int runs, Work work) {
    QList<qint64> times;
    for (int run = 0; run <= runs; ++run) {
        QElapsedTimer t;
        t.start();
        if (!work())
            return -1;
        if (run > 0)
            times << t.elapsed();
    }
    return qint64(median(std::vector<qint64>(times.begin(), times.end())));
}

bool benchFolder(const QString& folder, int runs, QTextStream& out) {
    const QString path = folder + QStringLiteral("/ARQ2011/VELD2011.FDB");
    QString error;
    if (!openFirebird(QStringLiteral("bench"), {path, QString()}, &error)) {
        out << "cannot open " << path << ": " << error << "\n";
        return false;
    }
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::database(QStringLiteral("bench"));
        out << folder << "\n";
        qint64 annexMs[13] = {};
        for (int month : {3, 12}) {
            const AnnexRequest request = requestOf(db, month);
            annexMs[month] = timed(runs, [&] {
                AnnexReport report = annexFinancialStatement(request);
                const AnnexOutput output = renderAnnex(report);
                if (!output.ok())
                    out << output.document.error << "\n";
                return output.ok();
            });
            QList<StatementText> ran, looped;
            FinancialStatement st;
            buildFinancialStatement(request, ExpenseBasis::Committed, &st, &error, {false, &ran});
            out << "  Annex IV " << (month == 3 ? "March   " : "December") << ": " << annexMs[month]
                << " ms, " << ran.size() << " statements\n";
            if (month != 12)
                continue;
            const qint64 loopMs = timed(runs, [&] {
                looped.clear();
                return buildFinancialStatement(request, ExpenseBasis::Committed, &st, &error,
                                               {true, &looped});
            });
            // The baseline: every distinct statement text once.
            QList<StatementText> distinct;
            QSet<QString> seen;
            for (const StatementText& s : ran)
                if (!seen.contains(s.sql)) {
                    seen.insert(s.sql);
                    distinct << s;
                }
            const qint64 baseMs = timed(runs, [&] {
                for (const StatementText& s : distinct) {
                    QSqlQuery q(db);
                    q.setForwardOnly(true);
                    q.prepare(s.sql);
                    for (const QVariant& v : s.values)
                        q.addBindValue(v);
                    if (!q.exec())
                        return false;
                    while (q.next())
                        q.value(0);
                }
                return true;
            });
            // The three slowest statements of the baseline, with their opening words.
            QList<QPair<qint64, QString>> each;
            for (const StatementText& s : distinct) {
                QElapsedTimer t;
                t.start();
                QSqlQuery q(db);
                q.setForwardOnly(true);
                q.prepare(s.sql);
                for (const QVariant& v : s.values)
                    q.addBindValue(v);
                q.exec();
                while (q.next())
                    q.value(0);
                each << qMakePair(t.elapsed(), s.sql.simplified().left(90));
            }
            std::sort(each.begin(), each.end(),
                      [](const auto& a, const auto& b) { return a.first > b.first; });
            for (int i = 0; i < qMin(3, int(each.size())); ++i)
                out << "    " << each[i].first << " ms  " << each[i].second << "\n";
            out << "  baseline, each distinct statement once: " << baseMs << " ms, " << distinct.size()
                << " statements\n"
                << "  month loops read month by month instead: " << loopMs << " ms (statement only), "
                << looped.size() << " statements\n";
            const double toMarch = annexMs[3] > 0 ? double(annexMs[12]) / annexMs[3] : 0;
            const double toBase = baseMs > 0 ? double(annexMs[12]) / baseMs : 0;
            out << "  December / March: " << QString::number(toMarch, 'f', 2)
                << "   December / baseline: " << QString::number(toBase, 'f', 2) << "\n";
            ok = annexMs[3] >= 0 && annexMs[12] >= 0 && baseMs >= 0;
        }
    }
    closeFirebird(QStringLiteral("bench"));
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QStringList folders;
    int runs = 5;
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--runs") && i + 1 < args.size())
            runs = args[++i].toInt();
        else
            folders << args[i];
    }
    if (folders.isEmpty() || runs < 1) {
        out << "usage: bench_annex_iv [--runs N] FOLDER...  (installations: sagrespi-cli demo DIR --size "
               "N)\n";
        return 2;
    }
    for (const QString& folder : folders)
        if (!benchFolder(folder, runs, out))
            return 1;
    return 0;
}
