// sagrespi-cli annex: one municipal annex printed from the terminal, the same
// computation and report as the annex list's window, to a PDF file and/or a
// CSV spreadsheet.
//
// Exit codes: 0 written (an empty report too); 1 the database is missing or
// failed, or a file could not be written; 2 bad arguments or an annex not
// available from here.
#include "CliCommand.h"

#include "annexes/AnnexCatalog.h"
#include "report/ReportRenderer.h"
#include "shell/Tdm.h"
#include "shell/UserDialogs.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSqlQuery>
#include <QTextStream>

namespace {

// The annexes and their options come from the catalogue.
QString usage() {
    // Builds the help text around the catalogue: the annex names go in the middle and each annex's
    // own options follow the common ones. It is printed on --help and also follows the error for a
    // missing NAME.
    return QStringLiteral(
               "usage: sagrespi-cli annex NAME --month MM [--entity NN] [--link GROUP[/CODE]] [options]\n"
               "                          --out FILE.pdf [--csv FILE.csv]\n"
               "  NAME                ") +
           printableAnnexNames() +
           QStringLiteral(
               "\n"
               "  --month MM          month of the fiscal year, 1 to 12\n"
               "  --entity NN         accounting entity (TABEMPRESA.EMPRESA); 00 or none: consolidated\n"
               "  --link GROUP[/CODE] funding-link filter, up to three digits each\n"
               "  --out FILE.pdf      the report's pages\n"
               "  --csv FILE.csv      the report's lines as a spreadsheet (UTF-8, ';', decimal comma)\n"
               "  at least one of --out and --csv\n"
               "options:\n") +
           annexOptionsUsage();
}

// Filled by parse in command-line order. The entity "00" means consolidated. Empty group and code
// mean no funding-link filter. An empty pdf or csv means that output is not written.
struct Arguments {
    const AnnexEntry* annex = nullptr;
    int month = 0;
    QString entity = QStringLiteral("00");
    QString group, code;
    QString pdf, csv;
    AnnexOptions options;
};

// Writes one prefixed line to stderr and returns exit code 2, so callers can write `return
// bad(...)`. runAnnex also uses it for an entity missing from TABEMPRESA, so that case exits 2 as
// well.
int bad(QTextStream& err, const QString& text) {
    err << "sagrespi-cli annex: " << text << "\n";
    return 2;
}

// 0 when the arguments are usable, else the exit code.
int parse(const QStringList& args, Arguments& a, QTextStream& err) {
    // NAME must come first. An empty list or a leading option fails before any catalogue lookup.
    if (args.isEmpty() || args[0].startsWith(QLatin1Char('-')))
        return bad(err, QStringLiteral("the annex NAME comes first\n") + usage());
    a.annex = findAnnex(args[0]);
    // An annex that only opens a message is rejected like an unknown name. Its message is printed
    // first, with carriage returns turned into newlines for the terminal, and then the list of
    // names, with exit 2.
    if (!a.annex || a.annex->opening == AnnexOpening::Message) {
        if (a.annex)
            err << QString(a.annex->message).replace(QLatin1Char('\r'), QLatin1Char('\n')) << "\n";
        return bad(err, QStringLiteral("NAME is ") + printableAnnexNames());
    }
    // Options start from the annex's defaults, so options on the command line only override them.
    // A later repeat of the same option overwrites an earlier one.
    a.options = a.annex->defaults();
    for (int i = 1; i < args.size(); ++i) {
        const QString& arg = args[i];
        // Takes the next argument into `into` and advances i, so the loop does not read it again.
        // It returns false only when the option is the last argument; a value that starts with
        // "--" is still accepted.
        auto value = [&](QString& into) {
            if (i + 1 >= args.size())
                return false;
            into = args[++i];
            return true;
        };
        QString text;
        if (arg == QLatin1String("--month")) {
            bool ok = false;
            // The comma operator stores the month before testing it. For example, "13" converts
            // but fails the range, and "x" fails the conversion.
            if (!value(text) || (a.month = text.toInt(&ok), !ok || a.month < 1 || a.month > 12))
                return bad(err, QStringLiteral("--month takes 1 to 12"));
        } else if (arg == QLatin1String("--entity")) {
            static const QRegularExpression number(QStringLiteral("^[0-9]{1,4}$"));
            if (!value(text) || !number.match(text).hasMatch())
                return bad(err, QStringLiteral("--entity takes an entity number (00: consolidated)"));
            a.entity = QStringLiteral("%1").arg(text.toInt(), 2, 10, QLatin1Char('0'));
        } else if (arg == QLatin1String("--link")) {
            if (!value(text))
                return bad(err, QStringLiteral("--link needs GROUP or GROUP/CODE"));
            // section splits on the slash: "12/3" gives group "12" and code "3", "12" gives code
            // empty, and "/3" is rejected because the group is empty.
            a.group = text.section(QLatin1Char('/'), 0, 0);
            a.code = text.section(QLatin1Char('/'), 1);
            if (a.group.isEmpty() || !isLinkFilterValue(a.group) || !isLinkFilterValue(a.code))
                return bad(err, QStringLiteral("--link takes GROUP[/CODE], up to three digits each"));
        } else if (arg == QLatin1String("--out")) {
            if (!value(a.pdf))
                return bad(err, QStringLiteral("--out needs a file name"));
        } else if (arg == QLatin1String("--csv")) {
            if (!value(a.csv))
                return bad(err, QStringLiteral("--csv needs a file name"));
        } else if (arg.startsWith(QLatin1String("--")) && a.annex->option(arg.mid(2))) {
            const AnnexOption& o = *a.annex->option(arg.mid(2));
            // A flag takes no value. It is stored as "1", and continue moves straight to the next
            // argument.
            if (o.flag) {
                a.options.insert(o.name, QStringLiteral("1"));
                continue;
            }
            // A valued option needs a non-empty value. When it lists allowed values, the value
            // must match one exactly; otherwise the error shows them joined by '|'.
            if (!value(text) || text.isEmpty() || (!o.values.isEmpty() && !o.values.contains(text)))
                return bad(err, arg + (o.values.isEmpty()
                                           ? QStringLiteral(" needs a value")
                                           : QStringLiteral(" takes ") + o.values.join(QLatin1Char('|'))));
            a.options.insert(o.name, text);
        } else {
            // Anything else is rejected here, a second bare word included.
            return bad(err, QStringLiteral("unknown argument for annex %1: %2").arg(a.annex->code, arg));
        }
    }
    // These checks run after the loop, so options may come in any order. A month of 0 can only
    // mean --month was absent, because the range check rejects 0.
    if (a.month == 0)
        return bad(err, QStringLiteral("--month is required"));
    if (a.pdf.isEmpty() && a.csv.isEmpty())
        return bad(err, QStringLiteral("give --out FILE.pdf and/or --csv FILE.csv"));
    // Availability is checked last, so it is reported only when every other argument is usable.
    if (!a.annex->printable())
        return bad(err, QStringLiteral("%1 is not available yet").arg(a.annex->name()));
    return 0;
}

} // namespace

// --help anywhere wins, even before NAME. Otherwise the steps are: parse, connect, fill the
// request from the client record, build, render, then write PDF and CSV.
int runAnnex(const QStringList& args) {
    QTextStream out(stdout), err(stderr);
    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        out << usage();
        return 0;
    }
    Arguments a;
    if (const int code = parse(args, a, err))
        return code;

    Tdm& dm = Tdm::instance();
    // A failed connection exits 1 with no message of its own here.
    if (!dm.connect())
        return 1;
    dm.loadClientRecord();

    AnnexRequest request;
    request.db = dm.connection();
    request.client = AnnexClient::read(request.db);
    request.options = a.options;
    // The selection pairs the month with the fiscal year. When it is invalid, the message below
    // reports a missing fiscal year.
    request.selection = AnnexSelection::of(a.month, dm.MEXER);
    if (!request.selection.isValid()) {
        err << "sagrespi-cli annex: the client record has no fiscal year (MEXER)\n";
        return 1;
    }
    // For a single entity, setEntity gets the full text from annexEntityTexts that begins with "NN
    // - " (for "05", a text starting "05 - "). If several match, the last one wins.
    if (a.entity != QLatin1String("00")) {
        const QString prefix = a.entity + QStringLiteral(" - ");
        QString entry;
        for (const QString& e : annexEntityTexts(request.db))
            if (e.startsWith(prefix))
                entry = e;
        if (entry.isEmpty())
            return bad(err, QStringLiteral("entity %1 is not in TABEMPRESA").arg(a.entity));
        request.selection.setEntity(entry);
    }
    request.selection.VGRUPO = a.group;
    request.selection.VCODIGO = a.code;

    // The optional notice is computed from the finished request before build. A non-empty notice
    // is printed as a warning and does not stop the run.
    if (a.annex->notice)
        if (const QString notice = a.annex->notice(request); !notice.isEmpty())
            err << "[AVISO] " << QString(notice).replace(QLatin1Char('\r'), QLatin1Char('\n')) << "\n";
    AnnexReport report = a.annex->build(request);
    const AnnexOutput output = renderAnnex(report);
    // A rendering failure writes no file at all.
    if (!output.ok()) {
        err << "sagrespi-cli annex: " << output.document.error << "\n";
        return 1;
    }
    if (!a.pdf.isEmpty()) {
        QString error;
        // The PDF is written before the CSV, so a PDF failure exits 1 without attempting the CSV.
        if (!ReportRenderer::writePdf(output.document, a.pdf, &error)) {
            err << "sagrespi-cli annex: " << a.pdf << ": " << error << "\n";
            return 1;
        }
        out << a.pdf << ": " << output.document.pages.size() << " página(s)\n";
    }
    if (!a.csv.isEmpty()) {
        // QSaveFile replaces the target only on commit, so a failed write leaves any existing file
        // as it was.
        QSaveFile file(a.csv);
        if (!file.open(QIODevice::WriteOnly) || file.write(output.csv.bytes()) < 0 || !file.commit()) {
            err << "sagrespi-cli annex: " << a.csv << ": " << file.errorString() << "\n";
            return 1;
        }
        out << a.csv << ": " << output.csv.rows.size() << " linha(s)\n";
    }
    return 0;
}
