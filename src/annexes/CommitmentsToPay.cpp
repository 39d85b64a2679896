/*
 * Declares ANEXO XII. The CALCULA_APAGAR procedure, run for the month's last day, gives what
 * remains to pay on each commitment. The statement joins this with allocation, commitment and
 * creditor data and filters it by extra-budget flag, funding link and entity. Rows come ordered by
 * link group, link code, date and number, the order the two nested groups need. The code group's
 * footer prints subtotals and the summary prints the grand total.
 */
#include "annexes/CommitmentsToPay.h"

#include "shell/SqlPieces.h"

namespace {

AnnexStatement stillToPay(const AnnexRequest& request) {
    const AnnexSelection& s = request.selection;
    const bool allYears = request.option(QStringLiteral("all-years")) == QLatin1String("1");
    // The condition has no leading AND because it follows WHERE directly. Without all-years only
    // allocations with EXTRA 'N' are kept. With it, EXTRA 'S' rows that pass the
    // carriedOverAccount() condition on F.BALCO are kept as well.
    SqlCondition where{allYears ? QStringLiteral(" ((F.EXTRA = 'N') OR (F.EXTRA = 'S' AND %1))")
                                      .arg(carriedOverAccount(QStringLiteral("F.BALCO")))
                                : QStringLiteral(" (F.EXTRA = 'N')"),
                       {}};
    where += s.linkCondition(QStringLiteral("F.VINGRUPO"), QStringLiteral("F.VINCODIGO"), true);
    where += s.entityCondition(QStringLiteral("F.EMPRESA"));
    // The CALCULA_APAGAR placeholder comes first in the text, so DtFim is bound before the
    // condition values. E.VINGRUPO LIKE '%' drops commitments whose VINGRUPO is null. ORDER BY 1,
    // 2 matches the VINGRUPO and VINCODIGO groups of the declaration.
    return {
        QStringLiteral("SELECT F.VINGRUPO, F.VINCODIGO, V.NEMPG, E.DATAE, F.CODLO, F.FUNCAO, F.PROJATIV, "
                       "V.CATEC, V.VADEM, V.APAGAR, D.NOME FROM CALCULA_APAGAR(?) V "
                       "INNER JOIN DESDIS F ON F.FICHA = V.FICHA INNER JOIN DESPES E ON E.PKEMP = V.PKEMP "
                       "INNER JOIN DESFOR D ON D.CODIF = E.CODIF WHERE") +
            where.text + QStringLiteral(" AND E.VINGRUPO LIKE '%' ORDER BY 1, 2, 4, 3"),
        QVariantList{s.DtFim} + where.values};
}

// The group and the code of the funding link side by side in the first column.
ReportElement linkPart(const QString& column, double x, double width) {
    ReportElement e = annexValue(column);
    // Only x and width are set here. The group part sits at 0 over 8 mm and the code part at 9
    // over 9 mm, both inside the first column.
    e.mm = QRectF(x, 0, width, 0);
    return e;
}

// A subtotal or total: the caption over the code columns, the cell of the first.
AnnexBand totalLine(const QString& caption, double height, double y, int ruleFrom) {
    AnnexItem title = annexCaption(caption, 3, 7, y, 4.5);
    title.cell = 0;
    // ruleFrom goes straight to the rule: the subtotal passes 8 and the grand total passes -1.
    return {height, {annexRule(0.5, ruleFrom), title, annexTotals(ReportElement().bold(), y, 4.5)}};
}

} // namespace

const AnnexDeclaration& commitmentsToPayAnnex() {
    // The declaration is built once. With .linkLine false, the header shows "Exercício : <year>"
    // taken from the selection instead of the link line.
    static const AnnexDeclaration d{
        .name = QStringLiteral("ANEXO XII"),
        .title = QStringLiteral("RELAÇÃO DE RESTOS A PAGAR"),
        .page = {QPageSize::A4, QPageLayout::Landscape},
        .linkLine = false,
        .header =
            [](const AnnexRequest& r) {
                return AnnexHeaderExtra{QStringLiteral("Exercício : ") + r.selection.mexer, {}};
            },
        .statement = stillToPay,
        .columns = {annexColumn(QStringLiteral("Fonte de\nRecurso"), 0, 18, {},
                                {linkPart("VINGRUPO", 0, 8), linkPart("VINCODIGO", 9, 9)}),
                    annexColumn(QStringLiteral("Nº do\nEmpenho"), 19, 16, Qt::AlignRight,
                                {annexValue("NEMPG")}),
                    annexColumn(QStringLiteral("Data do\nEmpenho"), 37, 18, {}, {annexValue("DATAE").date()}),
                    annexColumn(QStringLiteral("Nome do Credor"), 56, 82, {}, {annexValue("NOME")}),
                    annexColumn(QStringLiteral("Unid.\nOrç."), 139, 16, {}, {annexValue("CODLO")}),
                    annexColumn(QStringLiteral("Função"), 156, 11, {}, {annexValue("FUNCAO")}),
                    annexColumn(QStringLiteral("Proj./\nAtiv."), 168, 11, {}, {annexValue("PROJATIV")}),
                    annexColumn(QStringLiteral("Elem. de\nDespesa"), 180, 25, {}, {annexValue("CATEC")}),
                    annexColumn(QStringLiteral("Valor\nEmpenhado"), 206, 35, Qt::AlignRight,
                                {annexValue("VADEM").amount(true)}, AnnexTotal::SumOrBlank),
                    annexColumn(QStringLiteral("Valor a Pagar"), 242, 35, Qt::AlignRight,
                                {annexValue("APAGAR").amount(true)}, AnnexTotal::SumOrBlank)},
        .groups = {{.column = QStringLiteral("VINGRUPO"), .keepTogether = true},
                   {.column = QStringLiteral("VINCODIGO"),
                    .keepTogether = true,
                    .footers = {totalLine(QStringLiteral("Sub Total Geral"), 6, 1, 8)}}},
        .summary = {totalLine(QStringLiteral("Total Geral"), 7, 1.5, -1)},
    };
    return d;
}
