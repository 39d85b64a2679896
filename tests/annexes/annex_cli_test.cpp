// sagrespi-cli annex on the demo installation: the reports open as PDF and
// the spreadsheets parse; arguments are checked before anything is read.
#include "CliRun.h"
#include "DemoCopy.h"
#include "TestTools.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

CliRun cli(const QStringList& args, const QString& installation) {
    return runCli(args, installation, 600000, CliErrors::Apart);
}

// The rows of a CSV written by the command: BOM, CR LF, ';', no quoted cell in these annexes.
QList<QStringList> csvRows(const QString& file) {
    // An unreadable file yields no rows, so the callers' row-count assertions fail cleanly before
    // any rows[0] is touched.
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    // Counting '\n' against "\r\n" proves that there is no bare line feed anywhere in the file,
    // not only at its end.
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
    QList<QStringList> rows;
    // mid(3) drops the three BOM bytes before decoding, and SkipEmptyParts drops the empty piece
    // after the final CR LF. Splitting on ';' without unquoting works only because these annexes
    // print no quoted cell. A cell holding ';' would split into extra cells and fail the
    // column-count checks.
    for (const QString& line : QString::fromUtf8(bytes.mid(3)).split("\r\n", Qt::SkipEmptyParts))
        rows << line.split(';');
    return rows;
}

// The demo installation is copied once for the whole suite into one temporary directory. Every
// test then writes its PDF and CSV outputs there under file names no other test uses.
class AnnexCommand : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The directory is a static pointer so it lives across all tests of the suite.
        // TearDownTestSuite deletes it, and QTemporaryDir's destructor removes the copy.
        m_dir = new QTemporaryDir;
        QString error;
        ASSERT_TRUE(copyDemoInstallation(m_dir->path(), &error)) << error.toStdString();
    }
    static void TearDownTestSuite() {
        delete m_dir;
        m_dir = nullptr;
    }
    // Resolves a file name inside the shared copy; every --out and --csv target below goes through
    // it.
    static QString path(const QString& name) { return m_dir->filePath(name); }
    static QTemporaryDir* m_dir;
};
QTemporaryDir* AnnexCommand::m_dir = nullptr;

TEST_F(AnnexCommand, PrintsAnnexIIIOfDecemberAsPdfAndCsv) {
    // The test reads the printed PDF back as text through pdftotext, so it requires that tool
    // before running the command.
    REQUIRE_TOOL("pdftotext", "poppler-utils");
    const CliRun r = cli(
        {"annex", "III", "--month", "12", "--out", path("iii.pdf"), "--csv", path("iii.csv")}, m_dir->path());
    ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
    const QString text = pdfText(path("iii.pdf"));
    for (const char* s : {"ANEXO III", "DEMONSTRATIVO ANALÍTICO", "Referência : DEZEMBRO DE 2011",
                          "Entidade: Consolidado", "TOTAL DO SISTEMA", "Saldos Anteriores"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s;
    const QList<QStringList> rows = csvRows(path("iii.csv"));
    // More than 20 rows means the title row plus a real body of account lines, not just headers
    // and totals.
    ASSERT_GT(rows.size(), 20);
    EXPECT_EQ(rows[0].join('|'),
              QString::fromUtf8("Contas Código|Contas Nome da Conta|Contas Ent.|Saldos Anteriores "
                                "Devedores|Saldos Anteriores Credores|Movimento Débito|Movimento "
                                "Crédito|Saldos Atuais Devedores|Saldos Atuais Credores"));
    QStringList systems;
    for (const QStringList& row : rows) {
        EXPECT_EQ(row.size(), 9) << row.join(';').toStdString();
        // Rows whose code is a single character are taken as system lines, and at least four are
        // expected.
        if (row[0].size() == 1)
            systems << row[0];
        // Columns 3 to 8 hold amounts. In the spreadsheet the decimal mark is a comma and
        // thousands are not grouped, so any '.' there fails.
        for (int c = 3; c < row.size(); ++c)
            EXPECT_FALSE(row[c].contains('.')) << row.join(';').toStdString();
    }
    EXPECT_GE(systems.size(), 4) << systems.join(',').toStdString();
}

TEST_F(AnnexCommand, PrintsAnnexIForOneEntityAndLink) {
    // The annex name in lower case and the month with a leading zero are both accepted. With no
    // --out, only the CSV is written, and the line after the header checks confirms that no PDF
    // appears.
    const CliRun r =
        cli({"annex", "i", "--month", "03", "--entity", "1", "--link", "001", "--csv", path("i.csv")},
            m_dir->path());
    ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
    const QList<QStringList> rows = csvRows(path("i.csv"));
    ASSERT_GT(rows.size(), 1);
    EXPECT_EQ(rows[0], (QStringList{QString::fromUtf8("DESCRIÇÃO"), "DOCUMENTO", "DATA", "Valor"}));
    EXPECT_FALSE(QFile::exists(path("i.pdf")));
}

// The budget execution annexes print from the command line as PDF and CSV.
TEST_F(AnnexCommand, PrintsTheBudgetExecutionAnnexes) {
    // firstTitle is the first spreadsheet title, and columns is the cell count every row of that
    // annex must have.
    struct Case {
        const char* annex;
        const char* title;
        const char* firstTitle;
        int columns;
    };
    for (const Case& c : {Case{"V", "DEMONSTRATIVO DA EXECUÇÃO DA RECEITA ORÇAMENTÁRIA",
                               "Classificação Orçamentária Código", 7},
                          Case{"VI", "DEMONSTRATIVO DA EXECUÇÃO DA DESPESA ORÇAMENTÁRIA", "FR", 16},
                          Case{"X", "DEMOSNTRATIVO DOS CRÉDITOS ADICIONAIS", "AUTORIZAÇÃO LEI Nº", 11}}) {
        // Output files are named after the annex in lower case; for example, "VI" gives vi.pdf and
        // vi.csv.
        const QString name = QString(c.annex).toLower();
        const CliRun r = cli(
            {"annex", c.annex, "--month", "3", "--out", path(name + ".pdf"), "--csv", path(name + ".csv")},
            m_dir->path());
        ASSERT_EQ(r.exitCode, 0) << c.annex << r.errors.toStdString();
        EXPECT_TRUE(QFile::exists(path(name + ".pdf")));
        const QList<QStringList> rows = csvRows(path(name + ".csv"));
        ASSERT_FALSE(rows.isEmpty()) << c.annex;
        EXPECT_EQ(rows[0].value(0), QString::fromUtf8(c.firstTitle)) << c.annex;
        for (const QStringList& row : rows)
            EXPECT_EQ(row.size(), c.columns) << c.annex << " " << row.join(';').toStdString();
        // Here the printed title is checked only when pdftotext is present. The spreadsheet checks
        // run either way.
        if (haveTool("pdftotext", "poppler-utils")) {
            EXPECT_TRUE(pdfText(path(name + ".pdf")).contains(QString::fromUtf8(c.title))) << c.annex;
        }
    }
}

TEST_F(AnnexCommand, PrintsTheFinancialStatementOnEitherExpenseBasis) {
    QMap<QString, QList<QStringList>> byBasis;
    // The same month is printed once per --expense value, and both spreadsheets are kept by basis
    // so their captions can be compared afterwards.
    for (const char* basis : {"committed", "paid"}) {
        const QString name = QStringLiteral("iv-") + basis;
        const CliRun r = cli({"annex", "IV", "--month", "3", "--expense", basis, "--out", path(name + ".pdf"),
                              "--csv", path(name + ".csv")},
                             m_dir->path());
        ASSERT_EQ(r.exitCode, 0) << basis << r.errors.toStdString();
        const QList<QStringList> rows = csvRows(path(name + ".csv"));
        ASSERT_GT(rows.size(), 2) << basis;
        EXPECT_EQ(rows[0], (QStringList{"RECEITA Títulos", "RECEITA Mes R$", "RECEITA Até o Mês R$",
                                        "DESPESA Títulos", "DESPESA Mes R$", "DESPESA Até o Mês R$"}));
        for (const QStringList& row : rows)
            EXPECT_EQ(row.size(), 6) << row.join(';').toStdString();
        // The totals close the statement ("DIFERENÇA" under them when the sides differ).
        const QStringList totals =
            rows.last().value(0) == "TOTAL" ? rows.last() : rows.value(rows.size() - 2);
        EXPECT_EQ(totals.value(0), "TOTAL");
        EXPECT_EQ(totals.value(3), "TOTAL");
        byBasis.insert(basis, rows);
    }
    // Collects one column from every row; a row without that column contributes an empty string.
    auto captions = [](const QList<QStringList>& rows, int column) {
        QStringList c;
        for (const QStringList& row : rows)
            c << row.value(column);
        return c;
    };
    // Column 0 holds the revenue side's titles and column 3 the expense side's. The committed
    // basis has a revenue line the paid basis lacks, and each basis has its own expense-side line.
    EXPECT_TRUE(captions(byBasis["committed"], 0).contains("Despesas orcam. do exercício a pagar"));
    EXPECT_FALSE(captions(byBasis["paid"], 0).contains("Despesas orcam. do exercício a pagar"));
    EXPECT_TRUE(captions(byBasis["paid"], 3).contains("Restos a Pagar (Pagos)"));
    EXPECT_TRUE(captions(byBasis["committed"], 3).contains("Empenhos anter. pagos no mês"));
    // An --expense value other than committed or paid is a usage error with exit code 2, like the
    // argument errors checked in the last test.
    const CliRun bad =
        cli({"annex", "IV", "--month", "3", "--expense", "both", "--out", path("x.pdf")}, m_dir->path());
    EXPECT_EQ(bad.exitCode, 2) << bad.errors.toStdString();
}

// The listing annexes print from the command line with their options; the
// payments list names the May commitments whose payment was not split.
TEST_F(AnnexCommand, PrintsTheListingAnnexes) {
    struct Case {
        const char* annex;
        QStringList options;
        const char* title;
        const char* firstTitle;
        int columns;
    };
    const QList<Case> cases{
        {"VII", {"--month", "1", "--cash-only"}, "DEMONSTRATIVO DA CONTA CAIXA", "Nº de Oper.", 7},
        {"VIII",
         {"--month", "3", "--hide-cancellations"},
         "RELAÇÃO DE EMPENHOS EMITIDOS",
         "Nº do Empenho",
         10},
        {"IX", {"--month", "5", "--kinds", "none"}, "RELAÇÃO DE PAGAMENTOS REALIZADOS", "Nº do Empenho", 8},
        {"XII", {"--month", "12", "--all-years"}, "RELAÇÃO DE RESTOS A PAGAR", "Fonte de Recurso", 10},
    };
    // Each case's options go between the annex name and the output arguments.
    for (const Case& c : cases) {
        const QString name = QString(c.annex).toLower();
        const CliRun r = cli(QStringList{"annex", c.annex} + c.options +
                                 QStringList{"--out", path(name + ".pdf"), "--csv", path(name + ".csv")},
                             m_dir->path());
        ASSERT_EQ(r.exitCode, 0) << c.annex << r.errors.toStdString();
        const QList<QStringList> rows = csvRows(path(name + ".csv"));
        ASSERT_GT(rows.size(), 2) << c.annex;
        EXPECT_EQ(rows[0].value(0), QString::fromUtf8(c.firstTitle)) << c.annex;
        for (const QStringList& row : rows)
            EXPECT_EQ(row.size(), c.columns) << c.annex << " " << row.join(';').toStdString();
        if (haveTool("pdftotext", "poppler-utils")) {
            EXPECT_TRUE(pdfText(path(name + ".pdf")).contains(QString::fromUtf8(c.title))) << c.annex;
        }
        // Only annex IX may write "Empenhos: " to the error stream; for every other listing annex
        // its absence is required.
        EXPECT_EQ(r.errors.contains("Empenhos: "), name == "ix") << c.annex << r.errors.toStdString();
    }
}

// The spreadsheet holds everything the pages print: every word of the PDF,
// below the page header and apart from the signatures, is in a cell (an
// amount without its thousands separator).
TEST_F(AnnexCommand, EveryPrintedWordOfEachAnnexIsInItsSpreadsheet) {
    REQUIRE_TOOL("pdftotext", "poppler-utils");
    // The demo's signers and the warehouse's signature captions.
    const QStringList signatures =
        QString::fromUtf8("JOSE RIBAMAR DE SOUSA PREFEITO MUNICIPAL MARIA DAS GRACAS "
                          "LIMA CONTADORA - CRC-PI 4512/O-0 ANTONIO CARLOS PEREIRA "
                          "TESOUREIRO Gestor Responsável p/ Almoxarifado")
            .split(' ');
    // Matches only amounts that carry a thousands separator, e.g. "1.234,56" or "-12.345.678,90";
    // "234,56" does not match and must appear in the spreadsheet as printed.
    static const QRegularExpression amount("^-?[0-9]{1,3}(\\.[0-9]{3})+,[0-9]{2}$");
    // Every annex is printed for month 3; XI is absent here and is rejected in the argument test
    // for needing CONTAS.
    for (const char* annex : {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XII"}) {
        SCOPED_TRACE(annex);
        const QString name = QStringLiteral("words-%1").arg(annex);
        const CliRun r =
            cli({"annex", annex, "--month", "3", "--out", path(name + ".pdf"), "--csv", path(name + ".csv")},
                m_dir->path());
        ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
        QStringList cells;
        for (const QStringList& row : csvRows(path(name + ".csv")))
            cells += row;
        // Joining all cells lets one contains() search every cell at once. A word passes when any
        // cell contains it, not only when a cell equals it.
        const QString csv = cells.join('\n');
        QStringList missing;
        // pdftotext separates pages with form feeds, so each piece is one printed page.
        for (const QString& page : pdfText(path(name + ".pdf")).split('\f')) {
            // The page header ends with the entity and reference line.
            const QStringList lines = page.split('\n');
            qsizetype first = 0;
            // If a page has no "Entidade:" line, first ends at lines.size() and nothing on that
            // page is checked.
            while (first < lines.size() && !lines[first].contains("Entidade:"))
                ++first;
            for (qsizetype i = first + 1; i < lines.size(); ++i)
                for (const QString& word : lines[i].split(' ', Qt::SkipEmptyParts)) {
                    if (signatures.contains(word))
                        continue;
                    // An amount column loses its thousands separator; a text keeps it.
                    if (!csv.contains(word) &&
                        !(amount.match(word).hasMatch() && csv.contains(QString(word).remove('.'))))
                        missing << word;
                }
        }
        EXPECT_TRUE(missing.isEmpty()) << missing.join(' ').toStdString();
    }
}

// Annex III on the demo: every synthetic line (a code of 2 to 5 digits) is
// the sum of the account lines below it, balances signed (debit less credit).
TEST_F(AnnexCommand, AnnexIIISyntheticLinesAddUpTheAccountLinesBelow) {
    // Converts a spreadsheet amount to integer cents, e.g. "1234,50" gives 123450, so the sums
    // below compare exactly; an empty cell gives 0.
    auto number = [](const QString& cell) {
        return qRound64(QString(cell).replace(',', '.').toDouble() * 100);
    };
    for (const char* month : {"3", "12"}) {
        SCOPED_TRACE(month);
        const QString csv = path(QStringLiteral("iii-sum-%1.csv").arg(month));
        const CliRun r = cli({"annex", "III", "--month", month, "--csv", csv}, m_dir->path());
        ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
        // mid(1) skips the title row so that only lines are summed.
        const QList<QStringList> rows = csvRows(csv).mid(1);
        struct Figures {
            qint64 before = 0, debit = 0, credit = 0, after = 0;
        };
        auto figures = [&](const QStringList& row) {
            // Balances are signed as debit less credit. For example, previous balances of 100,00
            // debit and 30,00 credit give before = 7000 cents. Movements stay as two separate
            // figures.
            return Figures{number(row.value(3)) - number(row.value(4)), number(row.value(5)),
                           number(row.value(6)), number(row.value(7)) - number(row.value(8))};
        };
        int checked = 0;
        for (const QStringList& synthetic : rows) {
            const QString code = synthetic.value(0);
            // Only codes of 2 to 5 characters starting with a digit are checked as synthetic
            // lines. One-character system lines and six-character account lines are skipped.
            if (code.size() < 2 || code.size() > 5 || !code.front().isDigit())
                continue;
            Figures sum;
            // Only six-character account codes under the prefix are summed, e.g. a synthetic "11"
            // takes every "11xxxx" account directly. Nested synthetic lines therefore add nothing
            // twice.
            for (const QStringList& account : rows)
                if (account.value(0).size() == 6 && account.value(0).startsWith(code)) {
                    const Figures f = figures(account);
                    sum.before += f.before;
                    sum.debit += f.debit;
                    sum.credit += f.credit;
                    sum.after += f.after;
                }
            const Figures own = figures(synthetic);
            EXPECT_EQ(own.before, sum.before) << synthetic.join(';').toStdString();
            EXPECT_EQ(own.debit, sum.debit) << synthetic.join(';').toStdString();
            EXPECT_EQ(own.credit, sum.credit) << synthetic.join(';').toStdString();
            EXPECT_EQ(own.after, sum.after) << synthetic.join(';').toStdString();
            ++checked;
        }
        // Requiring more than ten checked lines keeps the test from passing with almost nothing
        // compared.
        EXPECT_GT(checked, 10);
    }
}

TEST_F(AnnexCommand, RefusesBadArgumentsAndMissingDatabase) {
    struct Case {
        QStringList args;
        int code;
        const char* says;
    };
    // Each bad argument must give exit code 2 and an error naming the fault. The entity, link and
    // account cases depend on what the demo database holds.
    const QList<Case> cases{
        {{"annex", "III", "--out", "x.pdf"}, 2, "--month"},
        {{"annex", "III", "--month", "13", "--out", "x.pdf"}, 2, "--month"},
        {{"annex", "III", "--month", "3"}, 2, "--out"},
        {{"annex", "XIV", "--month", "3", "--out", "x.pdf"}, 2, "NAME"},
        {{"annex", "XI", "--month", "3", "--out", "x.pdf"}, 2, "CONTAS"},
        {{"annex", "III", "--month", "3", "--negatives", "hide", "--out", "x.pdf"}, 2, "show|invert"},
        {{"annex", "III", "--month", "3", "--account", "1", "--out", "x.pdf"}, 2, "unknown argument"},
        {{"annex", "I", "--month", "3", "--link", "1%", "--out", "x.pdf"}, 2, "--link"},
        {{"annex", "I", "--month", "3", "--entity", "77", "--out", "x.pdf"}, 2, "entity 77"},
        // A link or account the database does not hold; the width of a code is the table's.
        {{"annex", "I", "--month", "3", "--link", "999/999", "--out", "x.pdf"}, 2, "link 999/999"},
        {{"annex", "I", "--month", "3", "--link", "9999", "--out", "x.pdf"}, 2, "link 9999 is not"},
        {{"annex", "I", "--month", "3", "--account", "XYZ", "--out", "x.pdf"}, 2, "account XYZ"},
    };
    for (const Case& c : cases) {
        const CliRun r = cli(c.args, m_dir->path());
        EXPECT_EQ(r.exitCode, c.code) << c.args.join(' ').toStdString() << "\n" << r.errors.toStdString();
        EXPECT_TRUE(r.errors.contains(c.says)) << c.args.join(' ').toStdString() << "\n"
                                               << r.errors.toStdString();
    }
    // The arguments here are valid but the installation directory is empty. The missing database
    // therefore exits with 1, distinct from the usage errors' 2.
    QTemporaryDir empty;
    const CliRun missing =
        cli({"annex", "III", "--month", "3", "--out", empty.filePath("x.pdf")}, empty.path());
    EXPECT_EQ(missing.exitCode, 1) << missing.errors.toStdString();
}

} // namespace
