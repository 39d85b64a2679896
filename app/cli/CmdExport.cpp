// sagrespi-cli export: one SAGRES export run from the terminal, as the export
// window does it: the month's 41 files in the output folder, LOG_ERROS.XML in
// the program folder, the status list and the logged errors printed at the end.
//
// Exit codes: 0 every file generated without a logged error; 3 errors were
// logged; 4 an input or pre-flight check stopped the run; 5 the output folder
// failed (another run holds it, no rights, a full disk, a file that could
// not be replaced); 1 the database could not be opened or refused a query;
// 2 bad arguments.
#include "CliCommand.h"
#include "TerminalDialogs.h"

#include "export/ErrorReport.h"
#include "export/ExportFiles.h"
#include "export/ExportObserver.h"
#include "export/ExportRun.h"
#include "export/preflight/ExportPreflight.h"
#include "export/preflight/SavingReportViewer.h"
#include "shell/TcepiParameters.h"
#include "shell/Tdm.h"
#include "shell/UserDialogs.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include <QDir>
#include <QFile>
#include <QTextStream>
#include <QThread>

namespace {

const char usage[] =
    "usage: sagrespi-cli export --month MM --entity N [--unit CODE] [--out DIR]\n"
    "                           [--no-initial|--initial] [--not-consolidated] [--chart] [--continue|--stop]\n"
    "  --month MM          month of the fiscal year, 1 to 12\n"
    "  --entity N          accounting entity (TABEMPRESA.EMPRESA)\n"
    "  --unit CODE         \"Unidade Gestora\" code; default UNIDADE of TCEPIPARAM.ini\n"
    "  --out DIR           output folder, ending with '/'; default CAMINHO of TCEPIPARAM.ini\n"
    "  --no-initial        do not send Orcamento, PrevisaoReceita, SaldoInicial (default except January)\n"
    "  --initial           send them in any month (a late or corrected initial delivery)\n"
    "  --not-consolidated  only the entity given (default: all entities)\n"
    "  --chart             send the chart of accounts (default in January)\n"
    "  --continue, --stop  answer to the pre-flight questions (default --stop)\n";

// Prints one line per file as it is closed.
class TerminalProgress : public ExportObserver {
public:
    explicit TerminalProgress(QTextStream& out) : m_out(out) {}
    void stepCaption(const QString& caption) override { m_caption = caption; }
    void statusChanged(const ExportStatusList& list, int row) override {
        const ExportStatusRow& r = list.rows()[row];
        if (r.status == QLatin1String("2"))
            return;
        m_out << QStringLiteral("%1 %2\n").arg(m_caption.trimmed().leftJustified(42, QLatin1Char('.')),
                                               ExportStatusList::legend(r.status));
        m_out.flush();
    }

private:
    QTextStream& m_out;
    QString m_caption;
};

struct Arguments {
    ExportRequest request;
    bool unitGiven = false;
    bool folderGiven = false;
    bool continueOnQuestions = false;
};

bool parse(const QStringList& args, Arguments& a, QTextStream& err) {
    bool noInitial = false, initial = false, notConsolidated = false, chart = false;
    int month = 0;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        auto value = [&](QString& into) {
            if (i + 1 >= args.size()) {
                err << "sagrespi-cli export: " << arg << " needs a value\n";
                return false;
            }
            into = args[++i];
            return true;
        };
        QString text;
        if (arg == QLatin1String("--month")) {
            if (!value(text))
                return false;
            bool ok = false;
            month = text.toInt(&ok);
            if (!ok || month < 1 || month > 12) {
                err << "sagrespi-cli export: --month takes 1 to 12\n";
                return false;
            }
        } else if (arg == QLatin1String("--entity")) {
            if (!value(a.request.entity))
                return false;
        } else if (arg == QLatin1String("--unit")) {
            if (!value(a.request.unit))
                return false;
            a.unitGiven = true;
        } else if (arg == QLatin1String("--out")) {
            if (!value(a.request.outputFolder))
                return false;
            a.folderGiven = true;
        } else if (arg == QLatin1String("--no-initial")) {
            noInitial = true;
        } else if (arg == QLatin1String("--initial")) {
            initial = true;
        } else if (arg == QLatin1String("--not-consolidated")) {
            notConsolidated = true;
        } else if (arg == QLatin1String("--chart")) {
            chart = true;
        } else if (arg == QLatin1String("--continue")) {
            a.continueOnQuestions = true;
        } else if (arg == QLatin1String("--stop")) {
            a.continueOnQuestions = false;
        } else {
            err << "sagrespi-cli export: unknown argument '" << arg << "'\n" << usage;
            return false;
        }
    }
    // The month sets the options as the window's month choice does; the switches add to them.
    a.request.chooseMonth(month);
    a.request.noInitialFiles = (a.request.noInitialFiles || noInitial) && !initial;
    a.request.consolidated = !notConsolidated;
    a.request.chart = a.request.chart || chart;
    return true;
}

void printSummary(const ExportRun& run, QTextStream& out) {
    out << "\nArquivo Gerado | Linhas | Data | Tamanho | Arquivo Gerado em...\n";
    // A file is at its final path only when the run delivered.
    const QString notDelivered = QStringLiteral("(não entregue: a pasta não foi alterada)");
    for (const auto& r : run.statusList().rows())
        out << "[" << r.status << "] " << r.displayName << " | " << r.lines << " | " << r.date << " | "
            << r.size << " | " << (run.delivered() ? r.path : notDelivered) << "\n";
    const auto& errors = run.errorLog().entries();
    if (errors.isEmpty())
        return;
    out << "\nErros (" << errors.size() << "):\n";
    for (const auto& e : errors)
        out << e.seq << " | " << e.tipo << " | " << e.id << " | " << e.erro << " | " << e.solucao << "\n";
}

// Creates `marker` and waits until someone removes it (two minutes at most).
void holdUntilRemoved(const QString& marker) {
    QFile f(marker);
    if (!f.open(QIODevice::WriteOnly))
        return;
    f.close();
    for (int waited = 0; QFile::exists(marker) && waited < 120000; waited += 50)
        QThread::msleep(50);
}

} // namespace

int runExport(const QStringList& args) {
    QTextStream out(stdout);
    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        out << usage;
        return 0;
    }
    QTextStream err(stderr);
    Arguments a;
    if (!parse(args, a, err))
        return 2;

    Tdm& dm = Tdm::instance();
    if (!dm.connect())
        return 1;
    if (!dm.loadClientRecord()) {
        showMessage(dm.failureMessage(), Tdm::missingDatabaseTitle(), MsgIcon::Error);
        return 1;
    }

    const QString parameterFile = TcepiParameters::filePath();
    {
        const TcepiParameters last = TcepiParameters::read(parameterFile);
        if (!a.unitGiven)
            a.request.unit = last.unit;
        if (!a.folderGiven)
            a.request.outputFolder = last.outputFolder;
    }
    // The pre-flight questions ask whether to stop the export: Yes stops.
    TerminalDialogs::setAnswer(a.continueOnQuestions ? BtnNo : BtnYes);

    ExportResult result;
    {
        ExportRun run(dm.connection(), dm.MEXER);
        TerminalProgress progress(out);
        run.setObserver(&progress);
        run.setParameterFile(parameterFile);
        // The checks' reports are printed here and kept as PDF beside the files.
        SavingReportViewer reports(out, a.request.outputFolder);
        run.setPreflight(exportPreflight(&reports));
        // Tests stop the process dead after a given file, as a power cut would.
        // They may also hold the run after a file until a marker they are
        // given is removed (to stop the database server in the middle).
        const int killAfter = qEnvironmentVariableIntValue("SAGRES_TEST_KILL_AFTER_FILE");
        const int holdAfter = qEnvironmentVariableIntValue("SAGRES_TEST_HOLD_AFTER_FILE");
        const QString holdMarker = qEnvironmentVariable("SAGRES_TEST_HOLD_MARKER");
        if (killAfter > 0 || (holdAfter > 0 && !holdMarker.isEmpty()))
            run.setAfterFile([killAfter, holdAfter, holdMarker](int number) {
                if (number == killAfter)
                    ::raise(SIGKILL);
                if (number == holdAfter)
                    holdUntilRemoved(holdMarker);
            });
        result = run.run(a.request);

        QString saveError;
        if (!run.saveErrorLog(&saveError))
            err << "sagrespi-cli export: " << run.logPath() << ": " << saveError << "\n";
        printSummary(run, out);
        if (!run.delivered() && !result.mixed &&
            (result.end == ExportEnd::Cancelled || result.end == ExportEnd::Failed ||
             result.end == ExportEnd::StoppedByWriter))
            out << "\nNenhum arquivo de " << a.request.outputFolder
                << " foi alterado: a pasta mantém a entrega anterior.\n";
        out << "\nLog de erros: " << run.logPath() << "\n";
        // The error report the window prints, kept as PDF beside the files
        // of the delivery it belongs to (written aside, then moved in place).
        const QString pdf = QDir(a.request.outputFolder).filePath(QStringLiteral("RELATORIO_ERROS.pdf"));
        if (run.delivered() && run.errorLog().entries().isEmpty()) {
            QFile::remove(pdf);
        } else if (run.delivered()) {
            const QString part = pdf + QStringLiteral(".parcial");
            QString pdfError;
            if (saveErrorReportPdf(run.errorLog(), part, &pdfError) &&
                ::rename(QFile::encodeName(part).constData(), QFile::encodeName(pdf).constData()) == 0) {
                out << "Relatório de erros: " << pdf << "\n";
            } else {
                // Nothing half-written stays among the delivery's files.
                QFile::remove(part);
                err << "sagrespi-cli export: " << pdf << ": "
                    << (pdfError.isEmpty() ? QString::fromLocal8Bit(strerror(errno)) : pdfError) << "\n";
            }
        }
    }
    dm.disconnect();

    switch (result.end) {
    case ExportEnd::InputRejected:
    case ExportEnd::PreflightStopped:
    case ExportEnd::StoppedByWriter:
        return 4;
    case ExportEnd::Failed:
        return result.folderFailed ? 5 : 1;
    case ExportEnd::Cancelled:
    case ExportEnd::Finished:
        break;
    }
    return result.errorsLogged ? 3 : 0;
}
