/*
 * Computes ANEXO X, the additional credits opened by decree in the period. Inside one transaction,
 * readStatement() first aligns each allocation's ESPECIAL flag with its CREDITO kind. It then
 * reads the municipality data, the forecast revenue, the law's authorised percentage and the total
 * supplemented under that law, followed by the per-decree sums of seven amendment kinds. It builds
 * one row for each decree registered in the period. creditsByDecree() commits and turns the texts
 * printed once into annex values for the law lines, the totals and the signature band.
 */
#include "annexes/CreditsByDecree.h"

#include "annexes/AnnexQuery.h"
#include "report/ReportFormat.h"
#include "shell/LockWait.h"
#include "shell/TransactionGuard.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// An ordinary allocation has a non-zero initial allocation or has ESPECIAL set to 'N'.
const char* const kOrdinary = " AND (DESDIS.DOTAC <> 0 OR DESDIS.ESPECIAL = 'N')";
// A special allocation has a zero initial allocation and ESPECIAL other than 'N'. A NULL flag
// makes <> 'N' unknown, so IS NULL is tested to count it as special. A row with DOTAC 0 therefore
// falls into exactly one of the two kinds.
const char* const kSpecial =
    " AND (DESDIS.DOTAC = 0 AND (DESDIS.ESPECIAL <> 'N' OR DESDIS.ESPECIAL IS NULL))";

// Describes one amount column: the key each row carries, the DESALD condition on the amendment
// kind IE, and the allocation filter.
struct DecreeSum {
    const char* name;
    const char* kind;
    const char* allocations;
};

// Annulments of kind 1 with a negative value are the side that gives the
// amount away: they count in no column.
const DecreeSum kSums[] = {
    {"ANULACAO", " AND DESALD.IE = 1 AND DESALD.VALOR > 0", kOrdinary},
    {"EXCESSO", " AND DESALD.IE = 2", kOrdinary},
    {"CREDITO", " AND DESALD.IE IN (3, 4, 5)", kOrdinary},
    {"EXTRA_ANULACAO", " AND DESALD.IE = 1 AND DESALD.VALOR > 0", kSpecial},
    {"EXTRA_EXCESSO", " AND DESALD.IE = 2", kSpecial},
    {"EXTRA_CREDITO", " AND DESALD.IE IN (3, 4, 5)", kSpecial},
    {"REMANEJAMENTO", " AND DESALD.IE > 5 AND DESALD.VALOR > 0", ""},
};

QString plainDecimal(qint64 cents, int decimals) {
    // For example, 12345 cents with two decimals gives "123,45", with a comma as the decimal mark.
    return QString::number(cents / 100.0, 'f', decimals).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Everything printed once: the law and the total supplemented, the
// municipality's address and the signers.
struct Statement {
    QString revenue, law, share, supplemented;
    // These eight fields are filled in the order of the CADCLI select and stay empty when CADCLI
    // has no row.
    QString ENDERE, CGC, PREN, PRE, CONN, CON, TESN, TES;
};

// Everything the annex reads, after the flags are aligned.
bool readStatement(const AnnexRequest& request, Statement* st, QList<QVariantMap>* rows, QString* error) {
    const AnnexSelection& s = request.selection;
    const SqlCondition entity = s.entityCondition(QStringLiteral("DESDIS.EMPRESA"));
    QSqlQuery q(request.db);
    {
        // A row another workstation is changing makes the update fail after a
        // bounded wait instead of freezing the print.
        LockWaitLimit limit(request.db);
        // Any failing update ends the read. The lock limit covers only these updates, because it
        // goes out of scope at the closing brace.
        for (const QString& update : creditKindUpdates())
            if (!runAnnexQuery(q, update, {}, error))
                return false;
    }

    if (!runAnnexQuery(
            q, QStringLiteral("SELECT FIRST 1 ENDERE, CGC, PREN, PRE, CONN, CON, TESN, TES FROM CADCLI"), {},
            error))
        return false;
    if (q.next()) {
        QString* const fields[] = {&st->ENDERE, &st->CGC, &st->PREN, &st->PRE,
                                   &st->CONN,   &st->CON, &st->TESN, &st->TES};
        // fields[i] pairs with select column i, so the array must follow the order of the SELECT
        // list.
        for (int i = 0; i < 8; ++i)
            *fields[i] = q.value(i).toString().trimmed();
    }

    const SqlCondition revenueEntity = s.entityCondition(QStringLiteral("RECDIS.EMPRESA"));
    if (!runAnnexQuery(
            q, QStringLiteral("SELECT SUM(RECDIS.TOTOR) FROM RECDIS WHERE 1 = 1") + revenueEntity.text,
            revenueEntity.values, error))
        return false;
    // When there is no revenue row, the revenue counts as 0 cents.
    const qint64 totor = q.next() ? annexCents(q.value(0)) : 0;
    st->revenue = QStringLiteral("RECEITA PREVISTA:  R$ ") + ReportFormat::formatAmount(totor / 100.0);

    // PARAMORC's first row gives the law. Without such a row, law and share stay empty, and the
    // PERCENTUAL line has no figure.
    if (!runAnnexQuery(q, QStringLiteral("SELECT FIRST 1 LEI, DTLEI, PERCE FROM PARAMORC"), {}, error))
        return false;
    if (q.next()) {
        st->law = QStringLiteral("LEI ORÇAMENTÁRIA Nº ") + q.value(0).toString().trimmed() +
                  QStringLiteral(" DE ") + q.value(1).toDate().toString(QStringLiteral("dd/MM/yyyy"));
        // For example, PERCE 15 and a revenue of 1,000,000.00 give 1500 × 100000000 / 1000000 =
        // 150000, printed after "15,00%". The divisor removes the cents of both factors and the
        // percent.
        const qint64 perce = annexCents(q.value(2));
        st->share = plainDecimal(perce, 2) + QStringLiteral("%   ( ") +
                    ReportFormat::formatAmount(double(perce) * double(totor) / 1000000.0) +
                    QStringLiteral(" )");
    }

    // Values are bound in placeholder order. The D.EMPRESA value of the select-list subquery comes
    // first, then the period for DESALD, the period again for CADDECRETO, and last the entity of
    // DESALD's allocation.
    const QVariantList period{s.DtIni, s.DtFim};
    // The share is of the initial allocation of the same entities the sum counts.
    if (!runAnnexQuery(
            q,
            QStringLiteral("SELECT SUM(DESALD.VALOR), (SELECT SUM(D.DOTAC) FROM DESDIS D WHERE 1 = 1") +
                s.entityCondition(QStringLiteral("D.EMPRESA")).text +
                QStringLiteral(
                    ") FROM DESALD INNER JOIN DESDIS ON DESDIS.FICHA = DESALD.FICHA "
                    "WHERE DESALD.DTLAN >= ? AND DESALD.DTLAN <= ? AND DESALD.IE IN (1, 2, 3, 4, 5)") +
                QString::fromLatin1(kOrdinary) +
                QStringLiteral(" AND DESALD.DECRETO IN (SELECT CADDECRETO.DECRETO FROM CADDECRETO "
                               "WHERE CADDECRETO.DTLAN >= ? AND CADDECRETO.DTLAN <= ? "
                               "AND CADDECRETO.LEI = (SELECT FIRST 1 PARAMORC.LEI FROM PARAMORC))") +
                entity.text,
            s.entityCondition(QStringLiteral("D.EMPRESA")).values + period + period + entity.values, error))
        return false;
    // With no supplement both figures stay "0,00". A zero total allocation leaves the share at
    // "0,00".
    QString sum = QStringLiteral("0,00"), share = QStringLiteral("0,00");
    if (q.next() && !q.value(0).isNull()) {
        const qint64 supplemented = annexCents(q.value(0)), dotac = annexCents(q.value(1));
        sum = plainDecimal(supplemented, 2);
        // The cents cancel in the ratio, so 25000.00 supplemented over 200000.00 allocated gives
        // "12,500".
        if (dotac != 0)
            share = QString::number(double(supplemented) * 100.0 / double(dotac), 'f', 3)
                        .replace(QLatin1Char('.'), QLatin1Char(','));
    }
    st->supplemented = QStringLiteral("TOTAL SUPLEMENTADO SOBRE A LEI ORÇAMENTÁRIA: ") + sum +
                       QStringLiteral("  ( ") + share + QStringLiteral("% )");

    // Holds the sums for each decree number, one entry for each kSums name that has amendments.
    QHash<int, QVariantMap> byDecree;
    // Each kind runs its own query, with the period and the entity bound every time.
    for (const DecreeSum& d : kSums) {
        if (!runAnnexQuery(q,
                           QStringLiteral("SELECT DESALD.DECRETO, SUM(DESALD.VALOR) FROM DESALD "
                                          "INNER JOIN DESDIS ON DESDIS.FICHA = DESALD.FICHA "
                                          "WHERE DESALD.DTLAN >= ? AND DESALD.DTLAN <= ?") +
                               QString::fromLatin1(d.kind) + QString::fromLatin1(d.allocations) +
                               entity.text + QStringLiteral(" GROUP BY DESALD.DECRETO"),
                           period + entity.values, error))
            return false;
        // Each sum passes through annexCents and back to reais before it is stored under the
        // kind's name.
        while (q.next())
            byDecree[q.value(0).toInt()].insert(QString::fromLatin1(d.name), annexCents(q.value(1)) / 100.0);
    }

    if (!runAnnexQuery(
            q,
            QStringLiteral(
                "SELECT LEI, DTLEI, DECRETO, DTLAN FROM CADDECRETO WHERE DTLAN >= ? AND DTLAN <= ? "
                "ORDER BY DTLAN, DECRETO"),
            period, error))
        return false;
    // Only decrees registered in CADDECRETO within the period get a row. Sums for any other decree
    // are read but never printed.
    while (q.next()) {
        // Every row names every column: a decree without amendments of a kind has it empty.
        QVariantMap r;
        for (const DecreeSum& d : kSums)
            r.insert(QString::fromLatin1(d.name), QVariant());
        // Merges the decree's sums over the empty values inserted just before. A decree with no
        // amendments keeps them all empty.
        r.insert(byDecree.value(q.value(2).toInt()));
        r.insert(QStringLiteral("LEI"), q.value(0).toString().trimmed());
        r.insert(QStringLiteral("DTLEI"), q.value(1).toDate());
        r.insert(QStringLiteral("DECRETO"), q.value(2).toInt());
        r.insert(QStringLiteral("DTLAN"), q.value(3).toDate());
        *rows << r;
    }
    // This is checked after the loop so that a failure while fetching is reported instead of
    // silently ending the list short.
    if (q.lastError().isValid()) {
        *error = q.lastError().text();
        return false;
    }
    return true;
}

} // namespace

// The updates run in order: empty flags become NULL, CREDITO 'ES' sets 'S', 'OR' sets 'N', and a
// NULL CREDITO clears the flag. The ordinary and special filters then see one consistent flag per
// kind. Each update touches only rows that differ, so running them again changes nothing.
QStringList creditKindUpdates() {
    // A flag that is NULL is neither 'S' nor 'N': it is compared explicitly.
    return {
        QStringLiteral("UPDATE DESDIS SET ESPECIAL = NULL WHERE ESPECIAL = ''"),
        QStringLiteral("UPDATE DESDIS SET ESPECIAL = 'S' WHERE CREDITO = 'ES' "
                       "AND (ESPECIAL IS NULL OR ESPECIAL <> 'S')"),
        QStringLiteral("UPDATE DESDIS SET ESPECIAL = 'N' WHERE CREDITO = 'OR' "
                       "AND (ESPECIAL IS NULL OR ESPECIAL <> 'N')"),
        QStringLiteral("UPDATE DESDIS SET ESPECIAL = NULL WHERE CREDITO IS NULL AND ESPECIAL IS NOT NULL")};
}

namespace {

AnnexData creditsByDecree(const AnnexRequest& request) {
    const AnnexSelection& s = request.selection;
    Statement st;
    QList<QVariantMap> rows;
    {
        // The reads may take longer than a lock wait: the updates bound their own.
        TransactionGuard transaction(request.db, TransactionGuard::LockWait::Unlimited);
        // If the transaction cannot start, nothing is read and no flag is updated.
        if (!transaction.started())
            return AnnexData::failed(transaction.error().text());
        QString error;
        if (!readStatement(request, &st, &rows, &error))
            return AnnexData::failed(error); // the guard undoes the flag updates
        if (!transaction.commit())
            return AnnexData::failed(transaction.error().text());
    }

    AnnexData data;
    AnnexHeaderExtra extra;
    // The address line is added only when the address or the CNPJ is known.
    if (!st.ENDERE.isEmpty() || !st.CGC.isEmpty())
        extra.line = st.ENDERE + QStringLiteral("  CNPJ: ") + st.CGC;
    data.header = extra;
    // These keys are the names the text items of lawLines(), supplemented() and signatures() look
    // up. The year comes from request.client.MEXER, not from the selection.
    data.values = {
        {QStringLiteral("EXERCICIO"), QStringLiteral("EXERCÍCIO: ") + request.client.MEXER},
        {QStringLiteral("PERIODO"),
         QStringLiteral("PERIODO: ") + s.DtIni.toString(QStringLiteral("dd/MM/yyyy")) +
             QStringLiteral("  até  ") + s.DtFim.toString(QStringLiteral("dd/MM/yyyy"))},
        {QStringLiteral("RECEITA"), st.revenue},
        {QStringLiteral("LEI"), st.law},
        {QStringLiteral("PERCENTUAL"),
         QStringLiteral("PERCENTUAL AUTORIZADO NA LEI ORÇAMENTÁRIA PARA SUPLEMENTAÇÃO: ") + st.share},
        {QStringLiteral("SUPLEMENTADO"), st.supplemented},
        {QStringLiteral("PREN"), st.PREN},
        {QStringLiteral("PRE"), st.PRE},
        {QStringLiteral("CONN"), st.CONN},
        {QStringLiteral("CON"), st.CON},
        {QStringLiteral("TESN"), st.TESN},
        {QStringLiteral("TES"), st.TES}};
    // The rows were read into memory before the commit above, so the list needs no open query.
    data.rows = std::make_unique<ListCursor>(std::move(rows));
    return data;
}

AnnexItem text(const char* name, double x, double y, double w, double size) {
    // A free-standing text item 4 mm high. Its name is the key of the annex value it prints.
    return {AnnexItem::Place::Own, 0, 0, ReportElement::text(x, y, w, 4, {}).size(size),
            QString::fromLatin1(name)};
}

// The year, the period and the budget law's figures, once.
AnnexBand lawLines(double w) {
    // The band is 18 mm high. Year and period share the first line, each taking half the width,
    // and revenue, law and percentage follow every 4.5 mm.
    AnnexBand b{18,
                {text("EXERCICIO", 0, 0, w / 2, 8), text("PERIODO", w / 2, 0, w / 2, 8),
                 text("RECEITA", 0, 4.5, w, 8), text("LEI", 0, 9, w, 8), text("PERCENTUAL", 0, 13.5, w, 8)}};
    // items[1] is the period, right-aligned within the right half.
    b.items[1].element.alignRight();
    return b;
}

// The mayor, the accountant and the treasurer, as stored (not in capitals).
AnnexBand signatures(double w) {
    // For a body 270 mm wide each third is 90 mm, and the first rule runs from 8 to 82 mm. The two
    // names sit under the rule, at 20.5 and 24.5 mm.
    const double third = w / 3;
    const char* const signers[3][2] = {{"PREN", "PRE"}, {"CONN", "CON"}, {"TESN", "TES"}};
    AnnexBand b{30, {}};
    for (int i = 0; i < 3; ++i) {
        b.items << AnnexItem{AnnexItem::Place::Own, 0, 0,
                             ReportElement::line(i * third + 8, 20, (i + 1) * third - 8, 20)};
        for (int k = 0; k < 2; ++k) {
            AnnexItem name = text(signers[i][k], i * third, 20.5 + 4 * k, third, 8);
            name.element.alignCenter();
            b.items << name;
        }
    }
    return b;
}

QList<AnnexColumnDecl> columns() {
    const QString lei = QStringLiteral("AUTORIZAÇÃO LEI"), decreto = QStringLiteral("AUTORIZAÇÃO DECRETO");
    QList<AnnexColumnDecl> c{
        annexColumn(QStringLiteral("Nº"), 0, 16, {}, {annexValue("LEI")}, AnnexTotal::None, lei),
        annexColumn(QStringLiteral("DATA"), 16, 18, {}, {annexValue("DTLEI").date()}, AnnexTotal::None, lei),
        annexColumn(QStringLiteral("Nº"), 34, 16, {}, {annexValue("DECRETO")}, AnnexTotal::None, decreto),
        annexColumn(QStringLiteral("DATA"), 50, 18, {}, {annexValue("DTLAN").date()}, AnnexTotal::None,
                    decreto)};
    const QString sup = QStringLiteral("SUPLEMENTAÇÃO"), extra = QStringLiteral("ESPECIAL / EXTRAORDINARIO");
    const QString titles[7][2] = {{sup, QStringLiteral("ANULAÇÃO")},
                                  {sup, QStringLiteral("EXCESSO")},
                                  {sup, QStringLiteral("SUPERAVIT\nOP. DE CREDITO")},
                                  {extra, QStringLiteral("ANULAÇÃO")},
                                  {extra, QStringLiteral("EXCESSO")},
                                  {extra, QStringLiteral("SUPERAVIT\nOP. DE CREDITO")},
                                  {{}, QStringLiteral("REMANEJAMENTO")}};
    // There are seven amount columns, each 29.5 mm wide, starting at x 70. The last one starts at
    // 247 and ends at 276.5. Column i shows kSums[i], so the titles must follow the order of
    // kSums.
    const double x0 = 70, a = 29.5;
    for (int i = 0; i < 7; ++i)
        c << annexColumn(titles[i][1], x0 + i * a, a, Qt::AlignRight,
                         {annexValue(QString::fromLatin1(kSums[i].name)).amount(true)}, AnnexTotal::Sum,
                         titles[i][0]);
    return c;
}

AnnexBand supplemented() {
    // Prints the SUPLEMENTADO value in bold at size 8, in a 6 mm band of the summary.
    AnnexItem line = annexFixed(QStringLiteral("SUPLEMENTADO"),
                                ReportElement::text(0, 0, 0, 0, {}).bold().size(8), 0, 10, 1, 4);
    return {6, {line}};
}

} // namespace

const AnnexDeclaration& creditsByDecreeAnnex() {
    // The page and its width are computed on every call, but only the first call's width reaches
    // the static declaration below.
    const ReportPageSetup page{QPageSize::A4, QPageLayout::Landscape};
    const double w = page.bodyWidthMm();
    // The declaration is built once. The law lines go in titleBands, and the signature band closes
    // the summary.
    static const AnnexDeclaration d{
        .name = QStringLiteral("ANEXO X"),
        .title = QStringLiteral("DEMOSNTRATIVO DOS CRÉDITOS ADICIONAIS"),
        .page = page,
        .signer = AnnexSigner::None,
        .compute = creditsByDecree,
        .titleBands = {lawLines(w)},
        .columns = columns(),
        .detail = {.size = 7},
        .summary = {annexTotalLine(QStringLiteral("TOTAIS"), 0, 3,
                                   {.height = 6, .textHeight = 4, .captionSize = 7, .valueSize = 7}),
                    supplemented(), signatures(w)},
    };
    return d;
}
