#include "annexes/CommitmentsToPay.h"

#include "annexes/AnnexColumns.h"
#include "annexes/AnnexQuery.h"
#include "shell/SqlPieces.h"

#include <QSqlQuery>

AnnexReport annexCommitmentsToPay(const AnnexRequest& request) {
    const AnnexSelection& s = request.selection;
    const bool allYears = request.option(QStringLiteral("all-years")) == QLatin1String("1");
    SqlCondition where{allYears ? QStringLiteral(" ((F.EXTRA = 'N') OR (F.EXTRA = 'S' AND %1))")
                                      .arg(carriedOverAccount(QStringLiteral("F.BALCO")))
                                : QStringLiteral(" (F.EXTRA = 'N')"),
                       {}};
    where += s.linkCondition(QStringLiteral("F.VINGRUPO"), QStringLiteral("F.VINCODIGO"), true);
    where += s.entityCondition(QStringLiteral("F.EMPRESA"));

    QSqlQuery q(request.db);
    QString error;
    if (!runAnnexQuery(
            q,
            QStringLiteral(
                "SELECT F.VINGRUPO, F.VINCODIGO, V.NEMPG, E.DATAE, F.CODLO, F.FUNCAO, F.PROJATIV, "
                "V.CATEC, V.VADEM, V.APAGAR, D.NOME FROM CALCULA_APAGAR(?) V "
                "INNER JOIN DESDIS F ON F.FICHA = V.FICHA INNER JOIN DESPES E ON E.PKEMP = V.PKEMP "
                "INNER JOIN DESFOR D ON D.CODIF = E.CODIF WHERE") +
                where.text + QStringLiteral(" AND E.VINGRUPO LIKE '%' ORDER BY 1, 2, 4, 3"),
            QVariantList{s.DtFim} + where.values, &error))
        return AnnexReport::failed(error);

    AnnexReport report;
    ReportDefinition& def = report.definition;
    def.page.paper = QPageSize::A4;
    def.page.orientation = QPageLayout::Landscape;
    addAnnexHeader(def, request, QStringLiteral("ANEXO XII"), QStringLiteral("RELAÇÃO DE RESTOS A PAGAR"), {},
                   {QStringLiteral("Exercício : ") + s.mexer, {}});
    AnnexColumns cols;
    cols.add({}, QStringLiteral("Fonte de\nRecurso"), 0, 18)
        .add({}, QStringLiteral("Nº do\nEmpenho"), 19, 16, Qt::AlignRight)
        .add({}, QStringLiteral("Data do\nEmpenho"), 37, 18)
        .add({}, QStringLiteral("Nome do Credor"), 56, 82)
        .add({}, QStringLiteral("Unid.\nOrç."), 139, 16)
        .add({}, QStringLiteral("Função"), 156, 11)
        .add({}, QStringLiteral("Proj./\nAtiv."), 168, 11)
        .add({}, QStringLiteral("Elem. de\nDespesa"), 180, 25)
        .add({}, QStringLiteral("Valor\nEmpenhado"), 206, 35, Qt::AlignRight)
        .add({}, QStringLiteral("Valor a Pagar"), 242, 35, Qt::AlignRight);
    cols.addTitles(def);
    ReportGroup& group = def.addGroup(QStringLiteral("VINGRUPO"));
    group.keepTogether = true;
    ReportGroup& code = def.addGroup(QStringLiteral("VINCODIGO"));
    code.keepTogether = true;
    ReportElement source = cols.field(0, QStringLiteral("VINGRUPO"));
    source.mm.setWidth(8);
    ReportElement sourceCode = cols.field(0, QStringLiteral("VINCODIGO"));
    sourceCode.mm.setLeft(9);
    def.addBand(BandKind::Detail, 4)
        .add(source)
        .add(sourceCode)
        .add(cols.field(1, QStringLiteral("NEMPG")))
        .add(cols.field(2, QStringLiteral("DATAE")).date())
        .add(cols.field(3, QStringLiteral("NOME")))
        .add(cols.field(4, QStringLiteral("CODLO")))
        .add(cols.field(5, QStringLiteral("FUNCAO")))
        .add(cols.field(6, QStringLiteral("PROJATIV")))
        .add(cols.field(7, QStringLiteral("CATEC")))
        .add(cols.field(8, QStringLiteral("VADEM")).amount(true))
        .add(cols.field(9, QStringLiteral("APAGAR")).amount(true));
    code.addFooter(6)
        .add(ReportElement::line(cols.at(8).x, 0.5, def.page.bodyWidthMm(), 0.5))
        .add(cols.caption(3, 7, QStringLiteral("Sub Total Geral"), 1, 4.5).bold().inCell(0))
        .add(cols.sum(8, QStringLiteral("VADEM"), 1, 4.5).amount(true).bold())
        .add(cols.sum(9, QStringLiteral("APAGAR"), 1, 4.5).amount(true).bold());
    def.addBand(BandKind::Summary, 7)
        .add(ReportElement::line(0, 0.5, def.page.bodyWidthMm(), 0.5))
        .add(cols.caption(3, 7, QStringLiteral("Total Geral"), 1.5, 4.5).bold().inCell(0))
        .add(cols.sum(8, QStringLiteral("VADEM"), 1.5, 4.5).amount(true).bold())
        .add(cols.sum(9, QStringLiteral("APAGAR"), 1.5, 4.5).amount(true).bold());
    addAnnexSignatures(def, request.client);
    report.csvTitles = cols.csvTitles();
    report.rows = std::make_unique<QueryCursor>(std::move(q));
    return report;
}
