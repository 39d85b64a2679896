/*
 * Builds ANEXO VI: one row per DESDIS allocation that has a CFPRO, with ten amounts derived from
 * twelve per-FICHA sums. readExpenseSums builds each sum's statement from a table entry and adds
 * every returned group into the ExpenseSums member that entry names. expenseExecution reads all
 * the sums first, then lists the allocations under the same filter and joins each one to its sums
 * by FICHA. columns, unitHeader and total lay out the page. expenseExecutionAnnex puts these
 * together into a static declaration that groups rows by CODLO, with a footer per unit and a grand
 * total.
 */
#include "annexes/ExpenseExecution.h"

#include "annexes/AnnexQuery.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// One looked-up sum: its statement up to the month comparison ("?" is the
// month), the comparison, its further condition and where it goes.
struct SumQuery {
    // Ends right after the month expression, so the comparison string is appended straight onto
    // it.
    const char* select;
    const char* comparison;
    const char* condition;
    // Pointer-to-member into ExpenseSums; readExpenseSums adds each group's sum through it, and
    // every entry names a different member.
    qint64 ExpenseSums::*target;
};

// DESDIS is aliased X in all four statements because allocationFilter names its columns as X.*.
// The comparison uses the month number alone.
const char* const kAmendments = "SELECT DESALD.FICHA, SUM(DESALD.VALOR) FROM DESALD "
                                "INNER JOIN DESDIS X ON X.FICHA = DESALD.FICHA "
                                "WHERE EXTRACT(MONTH FROM DESALD.DTLAN) ";
const char* const kCommitments = "SELECT DESPES.FICHA, SUM(DESPES.VADEM) FROM DESPES "
                                 "INNER JOIN DESDIS X ON X.FICHA = DESPES.FICHA "
                                 "WHERE EXTRACT(MONTH FROM DESPES.DATAE) ";
const char* const kPayments = "SELECT DESPES.FICHA, SUM(DESPES.VAPAG) FROM DESPES "
                              "INNER JOIN DESDIS X ON X.FICHA = DESPES.FICHA "
                              "WHERE EXTRACT(MONTH FROM DESPES.DTPAG) ";
// Settlement payments reach their allocation only through the commitment's PKEMP. With these LEFT
// JOINs, a settlement whose commitment is missing gets a NULL FICHA, and readExpenseSums skips it.
const char* const kSettlementPayments = "SELECT DESPES.FICHA, SUM(DESSUB.VAPAG) FROM DESSUB "
                                        "LEFT JOIN DESPES ON DESPES.PKEMP = DESSUB.PKEMP "
                                        "LEFT JOIN DESDIS X ON DESPES.FICHA = X.FICHA "
                                        "WHERE EXTRACT(MONTH FROM DESSUB.DTPAG) ";

// Payments of body "99" are not counted as paid.
const SumQuery kSums[] = {
    {kAmendments, "< ?", " AND DESALD.VALOR > 0", &ExpenseSums::suplePosAnt},
    {kAmendments, "< ?", " AND DESALD.VALOR < 0", &ExpenseSums::supleNegAnt},
    {kAmendments, "= ?", " AND DESALD.VALOR > 0", &ExpenseSums::suplePosMes},
    {kAmendments, "= ?", " AND DESALD.VALOR < 0", &ExpenseSums::supleNegMes},
    {kCommitments, "= ?", " AND DESPES.VADEM > 0", &ExpenseSums::empMes},
    {kCommitments, "<= ?", " AND DESPES.VADEM > 0", &ExpenseSums::empAcu},
    {kCommitments, "= ?", " AND DESPES.VADEM < 0", &ExpenseSums::empAnuMes},
    {kCommitments, "<= ?", " AND DESPES.VADEM < 0", &ExpenseSums::empAnuAcu},
    {kPayments, "= ?", " AND DESPES.SUBEM = 0 AND X.ORGAO <> '99'", &ExpenseSums::empPagMes},
    {kPayments, "<= ?", " AND DESPES.SUBEM = 0 AND X.ORGAO <> '99'", &ExpenseSums::empPagAcu},
    {kSettlementPayments, "= ?", " AND X.ORGAO <> '99'", &ExpenseSums::subPagMes},
    {kSettlementPayments, "<= ?", " AND X.ORGAO <> '99'", &ExpenseSums::subPagAcu},
};

// Used by both readExpenseSums and the allocation listing, so the sums and the listed rows are
// filtered on the same allocations.
SqlCondition allocationFilter(const AnnexSelection& s) {
    SqlCondition c = s.linkCondition(QStringLiteral("X.VINGRUPO"), QStringLiteral("X.VINCODIGO"), true);
    c += s.entityCondition(QStringLiteral("X.EMPRESA"));
    return c;
}

// The ten printed amount columns, in order.
const char* const kAmounts[] = {"DOTACAOATU", "SUPLEMENTACAO", "EMPMES",    "EMPACU",    "EMPANUMES",
                                "EMPANUACU",  "SALDODISP",     "SUBPAGMES", "SUBPAGACU", "RESTOSPAGAR"};

} // namespace

bool readExpenseSums(const AnnexRequest& request, QHash<int, ExpenseSums>* sums, QString* error) {
    const SqlCondition filter = allocationFilter(request.selection);
    // Runs one statement per kSums entry, twelve in all, each grouped by FICHA.
    for (const SumQuery& s : kSums) {
        const QString sql = QString::fromLatin1(s.select) + QString::fromLatin1(s.comparison) +
                            QString::fromLatin1(s.condition) + filter.text + QStringLiteral(" GROUP BY 1");
        QSqlQuery q(request.db);
        // The month goes first because the comparison's "?" comes before the filter's placeholders
        // in the text.
        if (!runAnnexQuery(q, sql, QVariantList{request.selection.month} + filter.values, error))
            return false;
        while (q.next()) {
            // Skips the NULL FICHA group that the settlement joins can produce.
            if (q.value(0).isNull())
                continue;
            // operator[] creates a zeroed entry the first time a FICHA appears. Each statement
            // returns at most one group per FICHA, so += only adds across different targets.
            ExpenseSums& e = (*sums)[q.value(0).toInt()];
            e.*s.target += annexCents(q.value(1));
        }
    }
    return true;
}

namespace {

AnnexData expenseExecution(const AnnexRequest& request) {
    const AnnexSelection& s = request.selection;
    QHash<int, ExpenseSums> sums;
    QString error;
    if (!readExpenseSums(request, &sums, &error))
        return AnnexData::failed(error);

    const SqlCondition filter = allocationFilter(s);
    QSqlQuery q(request.db);
    if (!runAnnexQuery(
            q,
            QStringLiteral(
                "SELECT X.CODLO, X.PODER, TP.NOME, X.PODER || X.ORGAO, TG.NOME, TU.NOME, X.FUNCAO, "
                "X.PROJATIV, X.FICHA, X.CFPRO, X.SUBFUNCAO, X.PROGRAMA, X.CATEC, X.DOTAC "
                "FROM DESDIS X "
                "LEFT JOIN TABPODER TP ON TP.PODER = X.PODER "
                "LEFT JOIN TABORGAO TG ON TG.ORGAO = X.ORGAO AND TG.PODER = X.PODER "
                "LEFT JOIN TABUNIDADE TU ON TU.CODLO = X.CODLO "
                "WHERE X.CFPRO IS NOT NULL") +
                filter.text + QStringLiteral(" ORDER BY X.CODLO, X.CFPRO, X.CATEC, X.FICHA"),
            filter.values, &error))
        return AnnexData::failed(error);

    QList<QVariantMap> rows;
    while (q.next()) {
        // A FICHA with no movement is absent from the hash, so value() gives all-zero sums.
        const ExpenseSums e = sums.value(q.value(8).toInt());
        // The sums of negative amendments are themselves negative, so adding them lowers the
        // figure. For example, DOTAC 1000.00 with +200.00 and -50.00 before the month gives 115000
        // cents, printed as 1150.00.
        const qint64 dotacaoAtu = annexCents(q.value(13)) + e.suplePosAnt + e.supleNegAnt;
        const qint64 suplementacao = e.suplePosMes + e.supleNegMes;
        // Cancellations are negative: they give the allocation back.
        const qint64 saldo = dotacaoAtu + suplementacao - e.empAcu - e.empAnuAcu;
        // The cancellations are made positive before subtracting them. For example, 500.00
        // committed, -100.00 cancelled, 200.00 paid directly and 50.00 paid by settlement leaves
        // 150.00.
        const qint64 restos = e.empAcu - qAbs(e.empAnuAcu) - e.empPagAcu - e.subPagAcu;
        auto text = [&](int i) { return q.value(i).toString().trimmed(); };
        QVariantMap r{{QStringLiteral("CODLO"), text(0)},
                      {QStringLiteral("PODER"), text(1)},
                      {QStringLiteral("NOMEPODER"), text(2)},
                      {QStringLiteral("ORGAO"), text(3)},
                      {QStringLiteral("NOMEORGAO"), text(4)},
                      {QStringLiteral("NOMEUNIDADE"), text(5)},
                      {QStringLiteral("FUNCAO"), text(6)},
                      {QStringLiteral("PROJATIV"), text(7)},
                      {QStringLiteral("FICHA"), q.value(8).toInt()},
                      {QStringLiteral("CFPRO"), text(9)},
                      {QStringLiteral("SUBFUNCAO"), text(10)},
                      {QStringLiteral("PROGRAMA"), text(11)},
                      {QStringLiteral("CATEC"), text(12)}};
        const qint64 amounts[10] = {dotacaoAtu,  suplementacao, e.empMes,    e.empAcu,    e.empAnuMes,
                                    e.empAnuAcu, saldo,         e.subPagMes, e.subPagAcu, restos};
        for (int i = 0; i < 10; ++i)
            r.insert(QString::fromLatin1(kAmounts[i]), amounts[i] / 100.0);
        rows << r;
    }
    // A failure while fetching rows just ends the q.next() loop, so it is caught here and not
    // reported as a short listing.
    if (q.lastError().isValid())
        return AnnexData::failed(q.lastError().text());

    AnnexData data;
    // The unit header's right-hand field shows this value.
    data.values = {{QStringLiteral("REFERENCIA"), QStringLiteral("Referência : ") + s.reference()}};
    data.rows = std::make_unique<ListCursor>(std::move(rows));
    return data;
}

QList<AnnexColumnDecl> columns() {
    QList<AnnexColumnDecl> c{
        annexColumn(QStringLiteral("FR"), 0, 6),
        annexColumn(QStringLiteral("Função"), 6, 9, {}, {annexValue("FUNCAO")}),
        annexColumn(QStringLiteral("Sub-\nFunção"), 15, 9, {}, {annexValue("SUBFUNCAO")}),
        annexColumn(QStringLiteral("Programa"), 24, 12, {}, {annexValue("PROGRAMA")}),
        annexColumn(QStringLiteral("Projeto/\nAtividade"), 36, 13, {}, {annexValue("PROJATIV")}),
        annexColumn(QStringLiteral("Elemento\nde Despesa"), 49, 17, {}, {annexValue("CATEC")})};
    // The six code columns end at 6 + 9 + 9 + 12 + 13 + 17 = 66, where the ten 19.3-wide amount
    // columns start.
    const double x0 = 66, a = 19.3;
    const QString titles[10][2] = {{{}, QStringLiteral("Total de\nCréditos\nDisponíveis")},
                                   {{}, QStringLiteral("Suplemen\n-tação ou\nAnulação")},
                                   {QStringLiteral("Despesa Empenhada"), QStringLiteral("No Mês")},
                                   {QStringLiteral("Despesa Empenhada"), QStringLiteral("Até o Mês")},
                                   {QStringLiteral("Despesa Anulada"), QStringLiteral("No Mês")},
                                   {QStringLiteral("Despesa Anulada"), QStringLiteral("Até o Mês")},
                                   {{}, QStringLiteral("Saldo dos\nCréditos\nDisponíveis")},
                                   {QStringLiteral("Despesa Realizada"), QStringLiteral("No Mês")},
                                   {QStringLiteral("Despesa Realizada"), QStringLiteral("Até o Mês")},
                                   {{}, QStringLiteral("Saldo do\nEmpenho ou\nRestos à Pagar")}};
    // The allocation's own figures print even when zero; the movements are blank then.
    for (int i = 0; i < 10; ++i)
        c << annexColumn(
            titles[i][1], x0 + i * a, a, Qt::AlignRight,
            {annexValue(QString::fromLatin1(kAmounts[i])).amount(i != 0 && i != 1 && i != 6 && i != 9)},
            AnnexTotal::Sum, titles[i][0]);
    return c;
}

// The unit's header: its code and name, the month, the column titles.
AnnexBand unitHeader(double width) {
    // Applied to the unit's code and name so they stand out from the 6.5-size titles.
    const auto bold = [](ReportElement e) { return e.bold().size(7); };
    AnnexBand b{.height = 8, .titlesAt = 6, .titlesSize = 6.5};
    AnnexItem caption = annexCaption(QStringLiteral("Código"), 0, 1, 1, 4);
    caption.element.size(7);
    // The Own items are placed at their own coordinates rather than in a column slot. The last one
    // is right-aligned in the final 50 units of the width it is given, and shows REFERENCIA.
    b.items << caption << annexField(bold(annexValue("CODLO")), 2, 1, 4)
            << AnnexItem{AnnexItem::Place::Own, 0, 0,
                         bold(ReportElement::text(66, 1, 30, 4, QStringLiteral("Unidade Orçamentária")))}
            << AnnexItem{AnnexItem::Place::Own, 0, 0,
                         bold(ReportElement::field(96, 1, 110, 4, QStringLiteral("NOMEUNIDADE")))}
            << AnnexItem{AnnexItem::Place::Own, 0, 0,
                         ReportElement::text(width - 50, 1, 50, 4, {}).alignRight().size(7),
                         QStringLiteral("REFERENCIA")};
    return b;
}

// Puts the caption in column slots 0 to 5, the six code columns. The amount columns carry
// AnnexTotal::Sum, which gives each total line its figures.
AnnexBand total(const QString& caption, double height, double y) {
    return annexTotalLine(caption, 0, 5,
                          {.height = height, .y = y, .textHeight = 4, .captionSize = 7, .valueSize = 6.5});
}

} // namespace

const AnnexDeclaration& expenseExecutionAnnex() {
    // The page is needed before the static is built, since the unit header takes its body width.
    const ReportPageSetup page{QPageSize::Letter, QPageLayout::Landscape, QMarginsF(8, 10, 8, 10)};
    // Built once, on the first call. Every later call returns the same declaration, and the page
    // built on those calls goes unused.
    static const AnnexDeclaration d{
        .name = QStringLiteral("ANEXO VI"),
        .title = QStringLiteral("DEMONSTRATIVO DA EXECUÇÃO DA DESPESA ORÇAMENTÁRIA"),
        .page = page,
        .compute = expenseExecution,
        .titlesBand = false,
        .columns = columns(),
        .detail = {.height = 3.6, .size = 6.5},
        .groups = {{.column = QStringLiteral("CODLO"),
                    .keepTogether = true,
                    .headers = {unitHeader(page.bodyWidthMm())},
                    .footers = {total(QStringLiteral("TOTAL DA UNIDADE"), 6, 1)}}},
        .summary = {total(QStringLiteral("TOTAL GERAL"), 7, 1.5)},
    };
    return d;
}
