/*
 * Builds the data of the revenue-execution annex and declares its layout. revenueExecution runs
 * two statements over RECEITA_NIVEL joined to the allocations, both narrowed by the same
 * revenueFilter condition. The first gives the five totals. The second is a UNION ALL with one
 * member per classification level. Both bind the two period dates first and the filter values
 * after them. Every detail row is a copy of the totals map with the level's code, name and five
 * amounts added, so the summary band can print the TOT_ columns from any row.
 * revenueExecutionAnnex builds the declaration once, in a function-local static.
 */
#include "annexes/RevenueExecution.h"

#include "annexes/AnnexQuery.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// Suffixes in the order of the five SUMs in kSums: index i names query column i in the totals
// statement and column 2 + i in the level rows; PREVISTO is read from ORCADA_ATUAL.
const char* const kAmounts[] = {"PREVISTO", "MES", "ATUAL", "DIF_MAIS", "DIF_MENOS"};
// Shared tail of both statements: the five sums, the table function with its two placeholders, and
// the join. It ends in WHERE 1 = 1 so that every appended condition can start with AND.
const QString kSums = QStringLiteral("SUM(RN.ORCADA_ATUAL), SUM(RN.MES), SUM(RN.ATUAL), SUM(RN.DIF_MAIS), "
                                     "SUM(RN.DIF_MENOS) FROM RECEITA_NIVEL(?, ?) RN "
                                     "INNER JOIN RECDIS ON RECDIS.FICHA = RN.FICHA WHERE 1 = 1");

// The allocations the selection keeps: the entity and, when a group is
// given, the funding link (a blank group keeps those without a link too).
SqlCondition revenueFilter(const AnnexSelection& s) {
    SqlCondition c = s.entityCondition(QStringLiteral("RECDIS.EMPRESA"));
    // Passes false here, where statementLink passes true; the header describes true as keeping the
    // group condition even with a blank group.
    c += s.linkCondition(QStringLiteral("RECDIS.VINGRUPO"), QStringLiteral("RECDIS.VINCODIGO"), false);
    return c;
}

} // namespace

namespace {

AnnexData revenueExecution(const AnnexRequest& request) {
    const AnnexSelection& s = request.selection;
    const SqlCondition filter = revenueFilter(s);
    // The dates go first because RECEITA_NIVEL(?, ?) comes before the filter's placeholders in the
    // text.
    const QVariantList values = QVariantList{s.DtIni, s.DtFim} + filter.values;

    QString error;
    QSqlQuery totals(request.db);
    // With no GROUP BY, this statement yields a single row of sums.
    if (!runAnnexQuery(totals, QStringLiteral("SELECT ") + kSums + filter.text, values, &error))
        return AnnexData::failed(error);
    QVariantMap total;
    // If no row comes back, the map stays empty and the lines carry no TOT_ keys.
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
    // Each of the levels 1 to 7 adds one member. A level whose code is null or blank adds no line.
    // Levels 6 and 7 also drop codes whose own two digits are 00. Every member repeats all the
    // placeholders of values, so bound ends up holding values seven times, in member order.
    for (int k = 1; k <= 7; ++k) {
        const QString n = QStringLiteral("RN.N%1").arg(k), name = QStringLiteral("RN.NOME%1").arg(k);
        members << QStringLiteral("SELECT %1, %2, ").arg(n, name) + kSums +
                       QStringLiteral(" AND %1 IS NOT NULL AND %1 <> ''").arg(n) + ownDigits[k] +
                       filter.text + QStringLiteral(" GROUP BY %1, %2").arg(n, name);
        bound += values;
    }
    QSqlQuery q(request.db);
    // ORDER BY 1, 2 sorts the whole union by the code text and then the name, not by level.
    if (!runAnnexQuery(q, members.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 1, 2"),
                       bound, &error))
        return AnnexData::failed(error);
    QList<QVariantMap> rows;
    while (q.next()) {
        // Starting from the totals map puts the TOT_ values on every line, where the Totais band
        // reads them.
        QVariantMap r = total;
        r.insert(QStringLiteral("NIVEL"), q.value(0).toString().trimmed());
        r.insert(QStringLiteral("NOME"), q.value(1).toString().trimmed());
        for (int i = 0; i < 5; ++i)
            r.insert(QString::fromLatin1(kAmounts[i]), q.value(2 + i).toDouble());
        rows << r;
    }
    // A fetch error ends the loop as the last row would, so it is checked here to avoid returning
    // a partial list.
    if (q.lastError().isValid())
        return AnnexData::failed(q.lastError().text());

    AnnexData data;
    data.rows = std::make_unique<ListCursor>(std::move(rows));
    return data;
}

ReportElement amount(const char* column) {
    return annexValue(QString::fromLatin1(column)).amount();
}

// "Totais": the totals of the budget revenue, which every line carries.
AnnexBand totals() {
    // The caption is the band's last item at this point, so size(7) applies to it. The five
    // amounts are then placed at 2 + i, which are the positions of PREVISTO through DIF_MENOS in
    // the column list.
    AnnexBand b{7, {annexRule(0.5), annexCaption(QStringLiteral("Totais"), 0, 1, 1.5, 4)}};
    b.items.last().element.size(7);
    for (int i = 0; i < 5; ++i)
        b.items << annexField(
            annexValue(QStringLiteral("TOT_") + QString::fromLatin1(kAmounts[i])).amount().bold().size(6.5),
            2 + i, 1.5, 4);
    return b;
}

} // namespace

const AnnexDeclaration& revenueExecutionAnnex() {
    const QString classification = QStringLiteral("Classificação Orçamentária");
    const QString collected = QStringLiteral("Arrecadação"), difference = QStringLiteral("Diferença");
    // The QString locals are used only while the static is first built; every later call returns
    // that same declaration.
    static const AnnexDeclaration d{
        .name = QStringLiteral("ANEXO V"),
        .title = QStringLiteral("DEMONSTRATIVO DA EXECUÇÃO DA RECEITA ORÇAMENTÁRIA"),
        .page = {QPageSize::Letter, QPageLayout::Portrait, QMarginsF(10, 10, 10, 10)},
        .compute = revenueExecution,
        .columns = {annexColumn(QStringLiteral("Código"), 0, 22, {}, {annexValue("NIVEL")}, AnnexTotal::None,
                                classification),
                    annexColumn(QStringLiteral("Título"), 22, 68, {}, {annexValue("NOME")}, AnnexTotal::None,
                                classification),
                    annexColumn(QStringLiteral("Receita\nPrevista e\nAtualizada"), 90, 22, Qt::AlignRight,
                                {amount("PREVISTO")}),
                    annexColumn(QStringLiteral("No Mês"), 112, 21, Qt::AlignRight, {amount("MES")},
                                AnnexTotal::None, collected),
                    annexColumn(QStringLiteral("Até o Mês"), 133, 22, Qt::AlignRight, {amount("ATUAL")},
                                AnnexTotal::None, collected),
                    annexColumn(QStringLiteral("Para \nMais ( + )"), 155, 20.5, Qt::AlignRight,
                                {amount("DIF_MAIS")}, AnnexTotal::None, difference),
                    annexColumn(QStringLiteral("Para\nMenos ( - )"), 175.5, 20.5, Qt::AlignRight,
                                {amount("DIF_MENOS")}, AnnexTotal::None, difference)},
        .detail = {.height = 3.6, .size = 6.5},
        .summary = {totals()},
    };
    return d;
}
