// Delivery check benchmark (a program, not a test): the check of one month's
// delivery with the earlier months of the year, beside reading the same
// files once (every byte of the 41 files of each month, nothing parsed).
// Prints the medians of several runs, their ratio and the peak memory.
//
//   bench_check ROOT [RUNS]     (default 5 runs)
//
// ROOT holds one folder per month, 01 to 12, each with one delivery, as
// `sagrespi-cli export --month MM --out ROOT/MM/` writes them; the last
// month found is checked with the earlier ones. The size-300 demo year:
//   sagrespi-cli demo DEMO --size 300, then the export of each month.
#include "BenchFigures.h"
#include "check/DeliveryCheck.h"
#include "check/DeliveryFolder.h"
#include "export/ExportFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <algorithm>
#include <vector>

namespace {

// Every file of every delivery read whole once; the bytes read.
qint64 readOnce(const QList<DeliveryFolder>& deliveries) {
    qint64 bytes = 0;
    for (const DeliveryFolder& d : deliveries)
        for (const ExportFile& f : exportFiles()) {
            QFile file(d.filePath(f.layout));
            if (file.open(QIODevice::ReadOnly))
                bytes += file.readAll().size();
        }
    return bytes;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        out << "usage: bench_check ROOT [RUNS]  (ROOT/01 ... ROOT/12: one delivery each)\n";
        return 2;
    }
    const QDir root(args[0]);
    const int runs = qMax(1, args.value(1, QStringLiteral("5")).toInt());

    QList<DeliveryFolder> months;
    for (int m = 1; m <= 12; ++m) {
        const FolderSearch s =
            findDelivery(root.filePath(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'))));
        if (s.outcome == FolderOutcome::Found)
            months << s.folder;
    }
    if (months.isEmpty()) {
        out << "no delivery under " << root.path() << "\n";
        return 1;
    }
    CheckRequest request;
    request.dir = months.last().dir;
    for (int i = 0; i + 1 < months.size(); ++i)
        request.earlier << months[i].dir;
    out << "delivery " << months.last().title() << " with " << request.earlier.size()
        << " earlier month(s)\n";

    std::vector<qint64> readMs, checkMs, readCpu, checkCpu;
    qint64 bytes = 0;
    CheckResult result;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer t;
        t.start();
        qint64 cpu = cpuMs();
        bytes = readOnce(months);
        readMs.push_back(t.elapsed());
        readCpu.push_back(cpuMs() - cpu);
        t.restart();
        cpu = cpuMs();
        result = checkDelivery(request);
        checkMs.push_back(t.elapsed());
        checkCpu.push_back(cpuMs() - cpu);
    }
    const qint64 read = median(readMs);
    const qint64 check = median(checkMs);
    const qint64 readCpuMs = median(readCpu);
    const qint64 checkCpuMs = median(checkCpu);
    auto ratio = [](qint64 a, qint64 b) {
        return QString::number(b > 0 ? double(a) / double(b) : 0.0, 'f', 2);
    };
    out << "files read once: " << bytes / 1024 << " KiB in " << read << " ms wall, " << readCpuMs
        << " ms processor (medians of " << runs << ")\n";
    out << "check: " << check << " ms wall, " << checkCpuMs << " ms processor (medians), "
        << result.bytesRead / 1024 << " KiB of files, " << result.findings.size() << " finding line(s), exit "
        << result.exitCode() << "\n";
    out << "check / read: " << ratio(check, read) << " wall, " << ratio(checkCpuMs, readCpuMs)
        << " processor\n";
    out << "peak memory: " << peakKb() / 1024 << " MiB\n";
    return 0;
}
