// sagrespi-cli report-sample --out FILE.pdf [--list]: prints a sample grouped
// report (commitments by budget unit, unit and grand totals, signatures) to a
// PDF file. It reads the installation's database when Veld.ini is there,
// otherwise (or with --list) a few rows made up in memory.
#include "CliCommand.h"

#include "report/ReportEngine.h"
#include "report/ReportRenderer.h"
#include "shell/Tdm.h"
#include "shell/UserDialogs.h"
#include "shell/VeldIni.h"

#include <QDate>
#include <QFile>
#include <QSqlQuery>
#include <QTextStream>
#include <memory>

namespace {

// Lays out the sample report. The page header holds the resolution, the municipality, the title
// and the page count. Then come column titles, one group per CODLO with a header and a VADEM
// subtotal, alternately shaded detail lines, a summary with the grand total and two signature
// lines, and a page footer. Text spans end at 190 (for example 120 + 70), matching the rules drawn
// from 0 to 190.
ReportDefinition sampleDefinition(const QString& municipality, const QString& resolution) {
    ReportDefinition def;
    def.title = QStringLiteral("Relação de empenhos por unidade orçamentária");
    def.addBand(BandKind::PageHeader, 24)
        .add(ReportElement::text(120, 0, 70, 4, resolution).alignRight().size(7))
        .add(ReportElement::text(0, 4, 190, 6, municipality).alignCenter().bold().size(11))
        .add(ReportElement::text(0, 10, 190, 5, "RELAÇÃO DE EMPENHOS POR UNIDADE ORÇAMENTÁRIA")
                 .alignCenter()
                 .bold()
                 .size(10))
        .add(ReportElement::text(120, 17, 70, 5, ReportElement::PageOfPages).alignRight())
        .add(ReportElement::line(0, 23, 190, 23, 0.3));
    def.addBand(BandKind::ColumnTitles, 9)
        .add(ReportElement::text(0, 0, 18, 8, "Nº do\nEmpenho").bold())
        .add(ReportElement::text(20, 0, 22, 8, "Data do\nEmpenho").bold())
        .add(ReportElement::text(45, 0, 105, 8, "Credor").bold())
        .add(ReportElement::text(150, 0, 40, 8, "Valor\nEmpenhado").bold().alignRight())
        .add(ReportElement::line(0, 8.5, 190, 8.5));
    // Grouping on CODLO relies on rows arriving ordered by CODLO. The query's ORDER BY and the
    // unit-by-unit loop in sampleRows both provide this.
    ReportGroup& unit = def.addGroup(QStringLiteral("CODLO"));
    unit.keepTogether = true;
    unit.repeatHeader = true;
    // The group header is computed per row by the lambda, joining the unit code and its name.
    unit.addHeader(7).add(ReportElement::field(0, 1, 190, 5,
                                               [](const ReportRow& r) {
                                                   return QVariant("Unidade: " + r.text("CODLO") + " - " +
                                                                   r.text("NOMEUNIDADE"));
                                               })
                              .bold()
                              .size(9));
    ReportBand& detail = def.addBand(BandKind::Detail, 5);
    detail.shadeAlternate = true;
    detail.add(ReportElement::field(0, 0, 18, 5, "NEMPG"))
        .add(ReportElement::field(20, 0, 22, 5, "DATAE").date())
        .add(ReportElement::field(45, 0, 105, 5, "CREDOR"))
        .add(ReportElement::field(150, 0, 40, 5, "VADEM").amount());
    // This sum covers only the current unit's rows, while the Summary band's sum covers every row.
    unit.addFooter(8)
        .add(ReportElement::line(130, 0.5, 190, 0.5))
        .add(ReportElement::text(45, 1.5, 80, 5, "TOTAL DA UNIDADE").bold())
        .add(ReportElement::sum(130, 1.5, 60, 5, "VADEM").amount().bold());
    def.addBand(BandKind::Summary, 40)
        .add(ReportElement::line(0, 1, 190, 1, 0.3))
        .add(ReportElement::text(45, 2, 80, 6, "TOTAL GERAL").bold().size(9))
        .add(ReportElement::sum(130, 2, 60, 6, "VADEM").amount().bold().size(9))
        .add(ReportElement::line(5, 27, 85, 27))
        .add(ReportElement::text(5, 28, 80, 5, "ORDENADOR DE DESPESA").alignCenter())
        .add(ReportElement::line(105, 27, 185, 27))
        .add(ReportElement::text(105, 28, 80, 5, "CONTADOR").alignCenter());
    def.addBand(BandKind::PageFooter, 6)
        .add(ReportElement::line(0, 1, 190, 1))
        .add(ReportElement::text(0, 1.5, 190, 4, "SAGRES-PI - relatório de exemplo").size(6).italic());
    return def;
}

// Makes 18, 39, 60 and 81 rows for the four units, 198 in all, with commitment numbers 1 to 198
// running across units. left(6) gives the code "02.001", and mid(7) the name after the space.
QList<QVariantMap> sampleRows() {
    const QStringList units{"02.001 Gabinete do Prefeito", "03.001 Secretaria de Administração",
                            "04.001 Secretaria de Saúde", "05.001 Secretaria de Educação"};
    const QStringList creditors{"Posto Boa Viagem Ltda", "Maria das Graças Sousa",
                                "Distribuidora de Medicamentos Piauí", "Construtora Parnaíba S/A",
                                "Papelaria Central"};
    QList<QVariantMap> rows;
    int number = 1;
    // Days are 1 + (i*7)%28, at most 28, so every generated date is valid. Amounts are
    // (number*7919 % 100000)/7; every ninth row of a unit (i%9 == 8) is lowered by 1500. For
    // example, number 9 gives 71271/7 ≈ 10181.57, minus 1500 is about 8681.57.
    for (int u = 0; u < units.size(); ++u)
        for (int i = 0; i < 18 + 21 * u; ++i, ++number)
            rows << QVariantMap{{"CODLO", units[u].left(6)},
                                {"NOMEUNIDADE", units[u].mid(7)},
                                {"NEMPG", number},
                                {"DATAE", QDate(2011, 1 + i % 12, 1 + (i * 7) % 28)},
                                {"CREDOR", creditors[(number * 3) % creditors.size()]},
                                {"VADEM", (number * 7919 % 100000) / 7.0 - (i % 9 == 8 ? 1500 : 0)}};
    return rows;
}

} // namespace

int runReportSample(const QStringList& args) {
    const char usage[] = "usage: sagrespi-cli report-sample --out FILE.pdf [--list]\n"
                         "  --out FILE.pdf  the sample grouped report's pages\n"
                         "  --list          rows of a fixed list instead of the installation's database\n";
    if (args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h"))) {
        QTextStream(stdout) << usage;
        return 0;
    }
    // The file name is the argument after the first "--out". value() returns an empty string past
    // the end, so a trailing "--out" gets the usage text and exit 2.
    const qsizetype at = args.indexOf(QStringLiteral("--out"));
    const QString out = at >= 0 ? args.value(at + 1) : QString();
    QTextStream err(stderr);
    if (out.isEmpty()) {
        err << usage;
        return 2;
    }
    // These defaults serve the in-memory rows, and they stay in place when the client record
    // cannot be loaded.
    QString municipality = QStringLiteral("PREFEITURA MUNICIPAL DE EXEMPLO");
    QString resolution = Tdm::resolucaoPI(2011);
    // A unit's code may be shared by several entities: its name comes from any one of them.
    std::unique_ptr<ReportCursor> rows;
    // The database is used only when Veld.ini exists and --list is absent. A failed connection
    // then exits 1 rather than falling back to the made-up rows.
    const bool fromDatabase = !args.contains(QStringLiteral("--list")) && QFile::exists(VeldIni::filePath());
    if (fromDatabase) {
        Tdm& dm = Tdm::instance();
        if (!dm.connect())
            return 1;
        if (dm.loadClientRecord()) {
            municipality = dm.cliente().text("CLNT1");
            resolution = dm.ResolucaoPI;
        }
        QSqlQuery q(dm.connection());
        // Only positive VADEM is read. The LEFT JOIN keeps commitments with no DESFOR row, leaving
        // their creditor null. Rows are ordered by CODLO, then NEMPG, as the grouping needs.
        q.prepare(QStringLiteral(
            "SELECT D.CODLO, (SELECT FIRST 1 T.NOME FROM TABUNIDADE T WHERE T.CODLO = D.CODLO) AS "
            "NOMEUNIDADE, "
            "A.NEMPG, A.DATAE, F.NOME AS CREDOR, A.VADEM "
            "FROM DESPES A INNER JOIN DESDIS D ON D.FICHA = A.FICHA LEFT JOIN DESFOR F ON F.CODIF = A.CODIF "
            "WHERE A.VADEM > 0 ORDER BY D.CODLO, A.NEMPG"));
        rows = std::make_unique<QueryCursor>(std::move(q));
    } else {
        rows = std::make_unique<ListCursor>(sampleRows());
    }
    // Layout reads every row from the cursor. Its errors go through showMessage and exit 1 before
    // any file is written.
    const ReportDocument doc = ReportEngine::layout(sampleDefinition(municipality, resolution), *rows);
    if (!doc.ok()) {
        showMessage(doc.error, QStringLiteral("Erro"), MsgIcon::Error);
        return 1;
    }
    QString error;
    if (!ReportRenderer::writePdf(doc, out, &error)) {
        showMessage(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(out, error),
                    QStringLiteral("Erro"), MsgIcon::Error);
        return 1;
    }
    // The closing line tells whether the pages came from the database or from the sample rows.
    QTextStream(stdout) << out << ": " << doc.pages.size()
                        << (fromDatabase ? " página(s), banco de dados\n" : " página(s), dados de exemplo\n");
    return 0;
}
