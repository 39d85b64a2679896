// sagrespi-cli check DIR [--prefix PREFIX] [--earlier DIR ...] [--report FILE.pdf]:
// checks one month's delivery before it goes to the court: the form of its
// 41 files, the references to what it or the earlier deliveries given sent,
// and the amounts that must add up. Findings are printed grouped by rule.
//
// Exit codes: 0 nothing found; 3 findings listed; 1 the folder or a file
// cannot be read, or holds no delivery; 2 bad arguments (an ambiguous prefix
// included).
#include "CliCommand.h"

#include "check/DeliveryCheck.h"
#include "check/FindingsReport.h"
#include "shell/Tdm.h"
#include "shell/VeldIni.h"

#include <QFile>
#include <QTextStream>

namespace {

const char usage[] =
    "usage: sagrespi-cli check DIR [--prefix PREFIX] [--earlier DIR ...] [--report FILE.pdf]\n"
    "  DIR               folder of the month's delivery (files named PREFIX + file name)\n"
    "  --prefix PREFIX   the delivery to check when DIR holds several (e.g. 207001032011)\n"
    "  --earlier DIR...  folders of earlier months' deliveries of the same year, one prefix each\n"
    "  --report FILE     the findings also as a PDF report\n";

struct Arguments {
    CheckRequest request;
    QString report;
};

bool parse(const QStringList& args, Arguments& a, QTextStream& err) {
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg == QLatin1String("--prefix") || arg == QLatin1String("--report")) {
            if (i + 1 >= args.size() || args[i + 1].startsWith(QLatin1String("--"))) {
                err << "sagrespi-cli check: " << arg << " needs a value\n";
                return false;
            }
            (arg == QLatin1String("--prefix") ? a.request.prefix : a.report) = args[++i];
        } else if (arg == QLatin1String("--earlier")) {
            const qsizetype before = a.request.earlier.size();
            while (i + 1 < args.size() && !args[i + 1].startsWith(QLatin1String("--")))
                a.request.earlier << args[++i];
            if (a.request.earlier.size() == before) {
                err << "sagrespi-cli check: --earlier needs at least one folder\n";
                return false;
            }
        } else if (arg.startsWith(QLatin1String("--")) || !a.request.dir.isEmpty()) {
            err << "sagrespi-cli check: unexpected argument " << arg << "\n";
            return false;
        } else {
            a.request.dir = arg;
        }
    }
    if (a.request.dir.isEmpty()) {
        err << "sagrespi-cli check: the delivery folder is missing\n";
        return false;
    }
    return true;
}

// The report header from the installation's client record when there is
// one; otherwise the fiscal year and unit of the delivery.
ErrorReportHeader reportHeader(const CheckResult& result) {
    if (QFile::exists(VeldIni::filePath())) {
        Tdm& dm = Tdm::instance();
        if (dm.connect()) {
            ErrorReportHeader h = ErrorReportHeader::fromClientRecord(dm.connection());
            if (!h.mexer.isEmpty())
                return h;
        }
    }
    ErrorReportHeader h;
    h.mexer = result.folder.year > 0 ? QString::number(result.folder.year) : QString();
    h.clnt1 = QStringLiteral("Unidade Gestora ") +
              result.folder.prefix.chopped(qMin<qsizetype>(6, result.folder.prefix.size()));
    return h;
}

} // namespace

int runCheck(const QStringList& args) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h"))) {
        out << usage;
        return 0;
    }
    Arguments a;
    if (!parse(args, a, err)) {
        err << usage;
        return 2;
    }
    const CheckResult result = checkDelivery(a.request);
    if (result.outcome == CheckOutcome::Unreadable || result.outcome == CheckOutcome::BadRequest) {
        err << "sagrespi-cli check: " << result.message << "\n";
        return result.exitCode();
    }
    out << "Entrega " << result.folder.title() << " em " << result.folder.dir << "\n";
    for (const DeliveryFolder& f : result.earlier)
        out << "  anterior: " << f.title() << " em " << f.dir << "\n";
    CheckRule rule{};
    bool first = true;
    for (const CheckFinding& f : result.findings) {
        if (first || f.rule != rule) {
            rule = f.rule;
            first = false;
            out << "\n" << checkRuleCaption(rule) << "\n";
        }
        out << "  " << f.line() << "\n";
    }
    out << (result.findings.isEmpty()
                ? QStringLiteral("\nNenhum problema encontrado.\n")
                : QStringLiteral("\n%1 problema(s) encontrado(s).\n").arg(result.findings.size()));
    if (!a.report.isEmpty()) {
        QString error;
        if (!saveFindingsReportPdf(result, reportHeader(result), a.report, &error)) {
            err << "sagrespi-cli check: the report could not be written to " << a.report << ": " << error
                << "\n";
            return 1;
        }
        out << "Relatório: " << a.report << "\n";
    }
    return result.exitCode();
}
