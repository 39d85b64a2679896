// Annex IV benchmark (a program, not a test): the financial statement of
// March and of December, consolidated, on the expense basis EMPENHADA (the
// one with the month loops), on installations made before. For each month it
// prints the median time of the whole annex (statement read, pages laid out),
// wall clock and processor, and the number of statements it ran; for December
// also:
//   - the baseline: each distinct statement text the annex ran, run once with
//     the same values, every row fetched;
//   - each statement's processor time in March and in December.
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

// Median wall-clock and processor ms of `work` over `runs` runs, after one
// that is not counted (it warms the database's cache). The engine runs in this
// process, so the processor time is the annex's and the engine's work, not
// the time other programs held the processors.
struct Timing {
    qint64 wall = -1;
    qint64 cpu = -1;
};

template <typename Work> Timing timed(int runs, Work work) {
    std::vector<qint64> wall, cpu;
    for (int run = 0; run <= runs; ++run) {
        QElapsedTimer t;
        t.start();
        const qint64 cpu0 = cpuMs();
        if (!work())
            return {};
        if (run > 0) {
            wall.push_back(t.elapsed());
            cpu.push_back(cpuMs() - cpu0);
        }
    }
    return {qint64(median(wall)), qint64(median(cpu))};
}

QString figures(const Timing& t) {
    return QStringLiteral("%1 ms (processor %2 ms)").arg(t.wall).arg(t.cpu);
}

QString ratio(qint64 a, qint64 b) {
    return b > 0 ? QString::number(double(a) / b, 'f', 2) : QStringLiteral("-");
}

// Runs one statement with its values, every row fetched.
bool runOnce(QSqlDatabase db, const StatementText& s) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(s.sql);
    for (const QVariant& v : s.values)
        q.addBindValue(v);
    if (!q.exec())
        return false;
    while (q.next())
        q.value(0);
    return true;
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
        Timing annex[13];
        QList<StatementText> ranIn[13];
        for (int month : {3, 12}) {
            const AnnexRequest request = requestOf(db, month);
            annex[month] = timed(runs, [&] {
                AnnexReport report = buildAnnex(financialStatementAnnex(), request);
                const AnnexOutput output = renderAnnex(report);
                if (!output.ok())
                    out << output.document.error << "\n";
                return output.ok();
            });
            FinancialStatement st;
            buildFinancialStatement(request, ExpenseBasis::Committed, &st, &error, &ranIn[month]);
            out << "  Annex IV " << (month == 3 ? "March   " : "December") << ": " << figures(annex[month])
                << ", " << ranIn[month].size() << " statements\n";
        }
        const QList<StatementText>& ran = ranIn[12];
        // The baseline: every distinct statement text once.
        QList<StatementText> distinct;
        QSet<QString> seen;
        for (const StatementText& s : ran)
            if (!seen.contains(s.sql)) {
                seen.insert(s.sql);
                distinct << s;
            }
        const Timing base = timed(runs, [&] {
            for (const StatementText& s : distinct)
                if (!runOnce(db, s))
                    return false;
            return true;
        });
        out << "  December's baseline, each distinct statement once: " << figures(base) << ", "
            << distinct.size() << " statements\n"
            << "  December / March: " << ratio(annex[12].wall, annex[3].wall) << " (processor "
            << ratio(annex[12].cpu, annex[3].cpu)
            << ")   December / baseline: " << ratio(annex[12].wall, base.wall) << " (processor "
            << ratio(annex[12].cpu, base.cpu) << ")\n";
        ok = annex[3].wall >= 0 && annex[12].wall >= 0 && base.wall >= 0;
        // Where the months' time goes: each statement of March and of December
        // (the same texts in the same order), median processor ms.
        out << "  each statement, processor ms of March / December:\n";
        for (qsizetype i = 0; i < ran.size(); ++i) {
            const Timing march =
                i < ranIn[3].size() ? timed(runs, [&] { return runOnce(db, ranIn[3][i]); }) : Timing{};
            const Timing dec = timed(runs, [&] { return runOnce(db, ran[i]); });
            out << "    " << QString::number(march.cpu).rightJustified(6) << " "
                << QString::number(dec.cpu).rightJustified(6) << "  " << ran[i].sql.simplified().left(100)
                << "\n";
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
