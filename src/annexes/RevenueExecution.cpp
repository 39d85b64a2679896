#include "annexes/RevenueExecution.h"

#include "annexes/AnnexColumns.h"
#include "annexes/AnnexQuery.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

const QString kTitle = QStringLiteral("DEMONSTRATIVO DA EXECUÇÃO DA RECEITA ORÇAMENTÁRIA");
const char* const kAmounts[] = {"PREVISTO", "MES", "ATUAL", "DIF_MAIS", "DIF_MENOS"};
const QString kSums = QStringLiteral("SUM(RN.ORCADA_ATUAL), SUM(RN.MES), SUM(RN.ATUAL), SUM(RN.DIF_MAIS), "
                                     "SUM(RN.DIF_MENOS) FROM RECEITA_NIVEL(?, ?) RN "
                                     "INNER JOIN RECDIS ON RECDIS.FICHA = RN.FICHA WHERE 1 = 1");

// The allocations the selection keeps: the entity and, when a group is
// given, the funding link (a blank group keeps those without a link too).
SqlCondition revenueFilter(const AnnexSelection& s) {
    SqlCondition c = s.entityCondition(QStringLiteral("RECDIS.EMPRESA"));
    c += s.linkCondition(QStringLiteral("RECDIS.VINGRUPO"), QStringLiteral("RECDIS.VINCODIGO"), false);
    return c;
}

AnnexColumns columns() {
    AnnexColumns c;
    const QString classification = QStringLiteral("Classificação Orçamentária");
    c.add(classification, QStringLiteral("Código"), 0, 22)
        .add(classification, QStringLiteral("Título"), 22, 68)
        .add({}, QStringLiteral("Receita\nPrevista e\nAtualizada"), 90, 22, Qt::AlignRight)
        .add(QStringLiteral("Arrecadação"), QStringLiteral("No Mês"), 112, 21, Qt::AlignRight)
        .add(QStringLiteral("Arrecadação"), QStringLiteral("Até o Mês"), 133, 22, Qt::AlignRight)
        .add(QStringLiteral("Diferença"), QStringLiteral("Para \nMais ( + )"), 155, 20.5, Qt::AlignRight)
        .add(QStringLiteral("Diferença"), QStringLiteral("Para\nMenos ( - )"), 175.5, 20.5, Qt::AlignRight);
    return c;
}

} // namespace

AnnexReport annexRevenueExecution(const AnnexRequest& request) {
    const AnnexSelection& s = request.selection;
    const SqlCondition filter = revenueFilter(s);
    const QVariantList values = QVariantList{s.DtIni, s.DtFim} + filter.values;

    QString error;
    QSqlQuery totals(request.db);
    if (!runAnnexQuery(totals, QStringLiteral("SELECT ") + kSums + filter.text, values, &error))
        return AnnexReport::failed(error);
    QVariantMap total;
    if (totals.next())
        for (int i = 0; i < 5; ++i)
            total.insert(QStringLiteral("TOT_") + QString::fromLatin1(kAmounts[i]),
                         totals.value(i).toDouble());

    // The sixth and seventh levels add two digits each to the code above;
    // where those are zeros the classification does not reach the level (it
    // would repeat the line above with the same name and figures).
    const QString ownDigits[8] = {{},
                                  {},
                                  {},
                                  {},
                                  {},
                                  {},
                                  QStringLiteral(" AND SUBSTRING(RN.N6 FROM 9 FOR 2) <> '00'"),
                                  QStringLiteral(" AND SUBSTRING(RN.N7 FROM 12 FOR 2) <> '00'")};
    QStringList members;
    QVariantList bound;
    for (int k = 1; k <= 7; ++k) {
        const QString n = QStringLiteral("RN.N%1").arg(k), name = QStringLiteral("RN.NOME%1").arg(k);
        members << QStringLiteral("SELECT %1, %2, ").arg(n, name) + kSums +
                       QStringLiteral(" AND %1 IS NOT NULL AND %1 <> ''").arg(n) + ownDigits[k] +
                       filter.text + QStringLiteral(" GROUP BY %1, %2").arg(n, name);
        bound += values;
    }
    QSqlQuery q(request.db);
    if (!runAnnexQuery(q, members.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 1, 2"),
                       bound, &error))
        return AnnexReport::failed(error);
    QList<QVariantMap> rows;
    while (q.next()) {
        QVariantMap r = total;
        r.insert(QStringLiteral("NIVEL"), q.value(0).toString().trimmed());
        r.insert(QStringLiteral("NOME"), q.value(1).toString().trimmed());
        for (int i = 0; i < 5; ++i)
            r.insert(QString::fromLatin1(kAmounts[i]), q.value(2 + i).toDouble());
        rows << r;
    }
    if (q.lastError().isValid())
        return AnnexReport::failed(q.lastError().text());

    AnnexReport report;
    ReportDefinition& def = report.definition;
    def.page.paper = QPageSize::Letter;
    def.page.marginsMm = QMarginsF(10, 10, 10, 10);
    addAnnexHeader(def, request, QStringLiteral("ANEXO V"), kTitle, s.linkLine());
    const AnnexColumns cols = columns();
    cols.addTitles(def, 7);
    const double w = def.page.bodyWidthMm();
    const double size = 6.5;

    ReportBand& line = def.addBand(BandKind::Detail, 3.6);
    line.add(cols.field(0, QStringLiteral("NIVEL"), 0, 3.6).size(size))
        .add(cols.field(1, QStringLiteral("NOME"), 0, 3.6).size(size));
    ReportBand& sum = def.addBand(BandKind::Summary, 7);
    sum.add(ReportElement::line(0, 0.5, w, 0.5))
        .add(cols.caption(0, 1, QStringLiteral("Totais"), 1.5, 4).bold().size(7));
    for (int i = 0; i < 5; ++i) {
        const QString column = QString::fromLatin1(kAmounts[i]);
        line.add(cols.field(2 + i, column, 0, 3.6).amount().size(size));
        sum.add(cols.field(2 + i, QStringLiteral("TOT_") + column, 1.5, 4).amount().bold().size(size));
    }
    addAnnexSignatures(def, request.client);

    report.csvTitles = cols.csvTitles();
    report.rows = std::make_unique<ListCursor>(std::move(rows));
    return report;
}
