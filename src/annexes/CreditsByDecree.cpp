#include "annexes/CreditsByDecree.h"

#include "annexes/AnnexColumns.h"
#include "annexes/AnnexQuery.h"
#include "report/ReportFormat.h"
#include "shell/LockWait.h"
#include "shell/TransactionGuard.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

const QString kTitle = QStringLiteral("DEMOSNTRATIVO DOS CRÉDITOS ADICIONAIS");

const char* const kOrdinary = " AND (DESDIS.DOTAC <> 0 OR DESDIS.ESPECIAL = 'N')";
const char* const kSpecial =
    " AND (DESDIS.DOTAC = 0 AND (DESDIS.ESPECIAL <> 'N' OR DESDIS.ESPECIAL IS NULL))";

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
    return QString::number(cents / 100.0, 'f', decimals).replace(QLatin1Char('.'), QLatin1Char(','));
}

struct Statement {
    QString period, revenue, law, share, supplemented;
    QString ENDERE, CGC, PREN, PRE, CONN, CON, TESN, TES;
};

AnnexColumns columns() {
    AnnexColumns c;
    const QString lei = QStringLiteral("AUTORIZAÇÃO LEI"), decreto = QStringLiteral("AUTORIZAÇÃO DECRETO");
    c.add(lei, QStringLiteral("Nº"), 0, 16)
        .add(lei, QStringLiteral("DATA"), 16, 18)
        .add(decreto, QStringLiteral("Nº"), 34, 16)
        .add(decreto, QStringLiteral("DATA"), 50, 18);
    const QString sup = QStringLiteral("SUPLEMENTAÇÃO"), extra = QStringLiteral("ESPECIAL / EXTRAORDINARIO");
    const QString titles[7][2] = {{sup, QStringLiteral("ANULAÇÃO")},
                                  {sup, QStringLiteral("EXCESSO")},
                                  {sup, QStringLiteral("SUPERAVIT\nOP. DE CREDITO")},
                                  {extra, QStringLiteral("ANULAÇÃO")},
                                  {extra, QStringLiteral("EXCESSO")},
                                  {extra, QStringLiteral("SUPERAVIT\nOP. DE CREDITO")},
                                  {{}, QStringLiteral("REMANEJAMENTO")}};
    const double x0 = 70, a = 29.5;
    for (int i = 0; i < 7; ++i)
        c.add(titles[i][0], titles[i][1], x0 + i * a, a, Qt::AlignRight);
    return c;
}

// Everything the annex reads, after the flags are aligned.
bool readStatement(const AnnexRequest& request, Statement* st, QList<QVariantMap>* rows, QString* error) {
    const AnnexSelection& s = request.selection;
    const SqlCondition entity = s.entityCondition(QStringLiteral("DESDIS.EMPRESA"));
    QSqlQuery q(request.db);
    {
        // A row another workstation is changing makes the update fail after a
        // bounded wait instead of freezing the print.
        LockWaitLimit limit(request.db);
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
        for (int i = 0; i < 8; ++i)
            *fields[i] = q.value(i).toString().trimmed();
    }

    const SqlCondition revenueEntity = s.entityCondition(QStringLiteral("RECDIS.EMPRESA"));
    if (!runAnnexQuery(
            q, QStringLiteral("SELECT SUM(RECDIS.TOTOR) FROM RECDIS WHERE 1 = 1") + revenueEntity.text,
            revenueEntity.values, error))
        return false;
    const qint64 totor = q.next() ? annexCents(q.value(0)) : 0;
    st->revenue = QStringLiteral("RECEITA PREVISTA:  R$ ") + ReportFormat::formatAmount(totor / 100.0);

    if (!runAnnexQuery(q, QStringLiteral("SELECT FIRST 1 LEI, DTLEI, PERCE FROM PARAMORC"), {}, error))
        return false;
    if (q.next()) {
        st->law = QStringLiteral("LEI ORÇAMENTÁRIA Nº ") + q.value(0).toString().trimmed() +
                  QStringLiteral(" DE ") + q.value(1).toDate().toString(QStringLiteral("dd/MM/yyyy"));
        const qint64 perce = annexCents(q.value(2));
        st->share = plainDecimal(perce, 2) + QStringLiteral("%   ( ") +
                    ReportFormat::formatAmount(double(perce) * double(totor) / 1000000.0) +
                    QStringLiteral(" )");
    }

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
    QString sum = QStringLiteral("0,00"), share = QStringLiteral("0,00");
    if (q.next() && !q.value(0).isNull()) {
        const qint64 supplemented = annexCents(q.value(0)), dotac = annexCents(q.value(1));
        sum = plainDecimal(supplemented, 2);
        if (dotac != 0)
            share = QString::number(double(supplemented) * 100.0 / double(dotac), 'f', 3)
                        .replace(QLatin1Char('.'), QLatin1Char(','));
    }
    st->supplemented = QStringLiteral("TOTAL SUPLEMENTADO SOBRE A LEI ORÇAMENTÁRIA: ") + sum +
                       QStringLiteral("  ( ") + share + QStringLiteral("% )");

    QHash<int, QVariantMap> byDecree;
    for (const DecreeSum& d : kSums) {
        if (!runAnnexQuery(q,
                           QStringLiteral("SELECT DESALD.DECRETO, SUM(DESALD.VALOR) FROM DESALD "
                                          "INNER JOIN DESDIS ON DESDIS.FICHA = DESALD.FICHA "
                                          "WHERE DESALD.DTLAN >= ? AND DESALD.DTLAN <= ?") +
                               QString::fromLatin1(d.kind) + QString::fromLatin1(d.allocations) +
                               entity.text + QStringLiteral(" GROUP BY DESALD.DECRETO"),
                           period + entity.values, error))
            return false;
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
    while (q.next()) {
        // Every row names every column: a decree without amendments of a kind has it empty.
        QVariantMap r;
        for (const DecreeSum& d : kSums)
            r.insert(QString::fromLatin1(d.name), QVariant());
        r.insert(byDecree.value(q.value(2).toInt()));
        r.insert(QStringLiteral("LEI"), q.value(0).toString().trimmed());
        r.insert(QStringLiteral("DTLEI"), q.value(1).toDate());
        r.insert(QStringLiteral("DECRETO"), q.value(2).toInt());
        r.insert(QStringLiteral("DTLAN"), q.value(3).toDate());
        *rows << r;
    }
    if (q.lastError().isValid()) {
        *error = q.lastError().text();
        return false;
    }
    return true;
}

} // namespace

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

AnnexReport annexCreditsByDecree(const AnnexRequest& request) {
    const AnnexSelection& s = request.selection;
    Statement st;
    QList<QVariantMap> rows;
    {
        // The reads may take longer than a lock wait: the updates bound their own.
        TransactionGuard transaction(request.db, TransactionGuard::LockWait::Unlimited);
        if (!transaction.started())
            return AnnexReport::failed(transaction.error().text());
        QString error;
        if (!readStatement(request, &st, &rows, &error))
            return AnnexReport::failed(error); // the guard undoes the flag updates
        if (!transaction.commit())
            return AnnexReport::failed(transaction.error().text());
    }

    AnnexReport report;
    ReportDefinition& def = report.definition;
    def.page.paper = QPageSize::A4;
    def.page.orientation = QPageLayout::Landscape;
    AnnexHeaderExtra extra;
    if (!st.ENDERE.isEmpty() || !st.CGC.isEmpty())
        extra.line = st.ENDERE + QStringLiteral("  CNPJ: ") + st.CGC;
    addAnnexHeader(def, request, QStringLiteral("ANEXO X"), kTitle, s.linkLine(), extra);
    const double w = def.page.bodyWidthMm();
    st.period = QStringLiteral("PERIODO: ") + s.DtIni.toString(QStringLiteral("dd/MM/yyyy")) +
                QStringLiteral("  até  ") + s.DtFim.toString(QStringLiteral("dd/MM/yyyy"));
    def.addBand(BandKind::Title, 18)
        .add(
            ReportElement::text(0, 0, w / 2, 4, QStringLiteral("EXERCÍCIO: ") + request.client.MEXER).size(8))
        .add(ReportElement::text(w / 2, 0, w / 2, 4, st.period).alignRight().size(8))
        .add(ReportElement::text(0, 4.5, w, 4, st.revenue).size(8))
        .add(ReportElement::text(0, 9, w, 4, st.law).size(8))
        .add(ReportElement::text(
                 0, 13.5, w, 4,
                 QStringLiteral("PERCENTUAL AUTORIZADO NA LEI ORÇAMENTÁRIA PARA SUPLEMENTAÇÃO: ") + st.share)
                 .size(8));
    const AnnexColumns cols = columns();
    cols.addTitles(def, 7);

    ReportBand& line = def.addBand(BandKind::Detail, 4);
    line.add(cols.field(0, QStringLiteral("LEI"), 0, 4).size(7))
        .add(cols.field(1, QStringLiteral("DTLEI"), 0, 4).date().size(7))
        .add(cols.field(2, QStringLiteral("DECRETO"), 0, 4).size(7))
        .add(cols.field(3, QStringLiteral("DTLAN"), 0, 4).date().size(7));
    ReportBand& totals = def.addBand(BandKind::Summary, 6);
    totals.add(ReportElement::line(0, 0.5, w, 0.5))
        .add(cols.caption(0, 3, QStringLiteral("TOTAIS"), 1.5, 4).bold().size(7));
    for (int i = 0; i < 7; ++i) {
        const QString column = QString::fromLatin1(kSums[i].name);
        line.add(cols.field(4 + i, column, 0, 4).amount(true).size(7));
        totals.add(cols.sum(4 + i, column, 1.5, 4).amount().bold().size(7));
    }
    def.addBand(BandKind::Summary, 6).add(cols.caption(0, 10, st.supplemented, 1, 4).bold().size(8));
    const double third = w / 3;
    const QString signers[3][2] = {{st.PREN, st.PRE}, {st.CONN, st.CON}, {st.TESN, st.TES}};
    ReportBand& signatures = def.addBand(BandKind::Summary, 30);
    for (int i = 0; i < 3; ++i)
        signatures.add(ReportElement::line(i * third + 8, 20, (i + 1) * third - 8, 20))
            .add(ReportElement::text(i * third, 20.5, third, 4, signers[i][0]).alignCenter().size(8))
            .add(ReportElement::text(i * third, 24.5, third, 4, signers[i][1]).alignCenter().size(8));

    report.csvTitles = cols.csvTitles();
    report.rows = std::make_unique<ListCursor>(std::move(rows));
    return report;
}
