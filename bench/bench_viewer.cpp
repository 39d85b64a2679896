// Delivery viewer benchmark (a program, not a test): opens a written SAGRES
// file through the viewer's model and walks it as a table view does when the
// user scrolls to the end, beside reading the file once. Prints the time of
// each step and the peak memory, so "opens at once, scrolls smoothly" can be
// judged against the plain cost of the file.
//
//   bench_viewer FILE [PAGE_ROWS]     (PAGE_ROWS default 30: the rows on screen)
#include "BenchFigures.h"
#include "viewer/DeliveryModel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <algorithm>
#include <vector>

namespace {

double ms(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e6;
}

// Every cell of rows [first, first + count), as a view paints them.
qsizetype paint(const DeliveryModel& model, int first, int count) {
    qsizetype chars = 0;
    const int last = std::min(model.rowCount(), first + count);
    for (int r = first; r < last; ++r) {
        chars += model.headerData(r, Qt::Vertical).toString().size();
        for (int c = 0; c < model.columnCount(); ++c) {
            const QModelIndex i = model.index(r, c);
            chars += model.data(i).toString().size();
            model.data(i, Qt::BackgroundRole);
            model.data(i, Qt::TextAlignmentRole);
        }
    }
    return chars;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        out << "usage: bench_viewer FILE [PAGE_ROWS]\n";
        return 2;
    }
    const QString path = args[0];
    const int page = args.size() > 1 ? std::max(1, args[1].toInt()) : 30;

    QElapsedTimer t;
    t.start();
    DeliveryModel model;
    QString error;
    if (!model.open(path, &error)) {
        out << error << "\n";
        return 1;
    }
    const double openMs = ms(t);

    t.restart();
    paint(model, 0, page);
    const double firstPageMs = ms(t);

    // Ctrl+End: the view paints the last page only.
    t.restart();
    paint(model, std::max(0, model.rowCount() - page), page);
    const double lastPageMs = ms(t);

    // Scrolling through the whole file a page at a time.
    t.restart();
    std::vector<double> pages;
    qsizetype chars = 0;
    for (int first = 0; first < model.rowCount(); first += page) {
        QElapsedTimer p;
        p.start();
        chars += paint(model, first, page);
        pages.push_back(ms(p));
    }
    const double scrollMs = ms(t);
    std::sort(pages.begin(), pages.end());
    const double medianPage = pages.empty() ? 0 : pages[pages.size() / 2];
    const double worstPage = pages.empty() ? 0 : pages.back();

    t.restart();
    const auto totals = model.totals();
    const double totalsMs = ms(t);
    // A plain text is looked for in the written record; one with a "." or a
    // "/" also in the shown dates and amounts.
    t.restart();
    model.setFilter(QStringLiteral("0308"));
    const int keptPlain = model.rowCount();
    const double filterPlainMs = ms(t);
    t.restart();
    model.setFilter(QStringLiteral("1.234"));
    const int kept = model.rowCount();
    const double filterMs = ms(t);

    const long modelPeakKb = peakKb();

    // Baseline: the file read once, line ends counted.
    t.restart();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        out << "cannot read " << path << "\n";
        return 1;
    }
    const QByteArray all = f.readAll();
    const qsizetype lines = all.count('\n');
    const double readMs = ms(t);
    f.close();

    out << "file: " << path << "\n"
        << "records: " << model.file().recordCount() << " (" << lines << " line ends, " << all.size()
        << " bytes), columns: " << model.columnCount() << ", out of layout: " << model.file().problemCount()
        << "\n";
    out.setRealNumberNotation(QTextStream::FixedNotation);
    out.setRealNumberPrecision(2);
    out << "read the file once:            " << readMs << " ms\n"
        << "open (map + index records):    " << openMs << " ms\n"
        << "first page (" << page << " rows):         " << firstPageMs << " ms\n"
        << "jump to the last page:         " << lastPageMs << " ms\n"
        << "scroll to the end, page by page: " << scrollMs << " ms for " << pages.size()
        << " pages (median page " << medianPage << " ms, worst " << worstPage << " ms; " << chars
        << " characters shown)\n"
        << "totals of " << totals.size() << " amount column(s): " << totalsMs << " ms\n"
        << "filter \"0308\" (" << keptPlain << " rows kept): " << filterPlainMs << " ms\n"
        << "filter \"1.234\" (" << kept << " rows kept): " << filterMs << " ms\n"
        << "peak memory of the viewer's steps: " << modelPeakKb
        << " KB (after the whole file was read: " << peakKb() << " KB)\n";
    return 0;
}
