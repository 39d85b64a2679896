#include "annexes/StockFlow.h"

#include "annexes/AnnexQuery.h"
#include "relations/SqlText.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

namespace {

const QString kQuantity = QStringLiteral("#,0.####;-#,0.####");
const QString kCost = QStringLiteral("#,0.00#;-#,0.00#");

// Quantities are kept in ten-thousandths (the items hold four decimals), so a
// product's running stock does not drift over many lines.
qint64 units(const QVariant& v) {
    return v.isNull() ? 0 : qRound64(v.toDouble() * 10000);
}
double quantity(qint64 u) {
    return double(u) / 10000;
}

// The requisitions with what a statement needs beside them: the cost centre
// (its name, or a destination filter) and the destination (an entity filter).
// Both are looked up by their keys, so joining them never adds rows; left out
// when not needed, a year of requisitions is read noticeably faster.
QString requisitions(bool centre, bool destination) {
    QString from = QStringLiteral(" FROM ICADREQ INNER JOIN REQUI ON REQUI.REQUI = ICADREQ.REQUI");
    if (centre || destination)
        from += QStringLiteral(" LEFT JOIN CENTROCUSTO ON CENTROCUSTO.CODCCUSTO = ICADREQ.CODCCUSTO");
    if (destination)
        from += QStringLiteral(" LEFT JOIN DESTINO ON DESTINO.COD = CENTROCUSTO.DESTINO");
    return from;
}
// Requisitions neither of entry nor of exit (still open, say) move no stock.
const QString kMoves = QStringLiteral(" WHERE (REQUI.ENTR = 'S' OR REQUI.SAID = 'S')");
// A requisition belongs to the month of its earlier date: before the month
// when either date is, else in the month when either date is.
const QString kBefore = QStringLiteral(" AND (REQUI.DATAE < ? OR REQUI.DTPAG < ?)");
const QString kWithin = QStringLiteral(
    " AND (REQUI.DATAE BETWEEN ? AND ? OR REQUI.DTPAG BETWEEN ? AND ?)"
    " AND (REQUI.DATAE IS NULL OR REQUI.DATAE >= ?) AND (REQUI.DTPAG IS NULL OR REQUI.DTPAG >= ?)");

// The destination or entity filter of both statements.
struct Scope {
    SqlCondition where;
    bool centre = false;      // reads CENTROCUSTO
    bool destination = false; // reads DESTINO
};
Scope scope(const AnnexRequest& request) {
    if (request.option(QStringLiteral("by-entity")) == QLatin1String("1")) {
        const SqlCondition entity = request.selection.entityCondition(QStringLiteral("DESTINO.EMPRESA"));
        return {entity, false, !entity.text.isEmpty()};
    }
    const QString code = request.option(QStringLiteral("destination")).trimmed();
    if (code.isEmpty())
        return {};
    return {{QStringLiteral(" AND CENTROCUSTO.DESTINO = ") + boundText(), {code}}, true, false};
}

struct Before {
    qint64 in = 0, out = 0;
};

// What each product had come in and gone out before the month.
bool readBefore(const AnnexRequest& request, const QDate& first, const Scope& scope,
                QHash<QString, Before>* before, QString* error) {
    QSqlQuery q(request.db);
    QVariantList values{first, first};
    values += scope.where.values;
    if (!runAnnexQuery(
            q,
            QStringLiteral("SELECT ICADREQ.CADPRO, SUM(ICADREQ.QUAN1) AS QTDE, SUM(ICADREQ.QUAN2) AS QTDS") +
                requisitions(scope.centre, scope.destination) + kMoves + kBefore + scope.where.text +
                QStringLiteral(" GROUP BY ICADREQ.CADPRO"),
            values, error))
        return false;
    while (q.next())
        before->insert(q.value(0).toString().trimmed(), {units(q.value(1)), units(q.value(2))});
    if (q.lastError().isValid()) {
        *error = q.lastError().text();
        return false;
    }
    return true;
}

// The month's movement rows, each given the stock before it and after it as
// it is read: a product's first line starts from its stock before the month,
// its next lines from the line above.
class StockFlowCursor : public ReportCursor {
public:
    StockFlowCursor(QSqlQuery query, QHash<QString, Before> before)
        : m_rows(std::move(query)), m_before(std::move(before)) {}

    bool first() override { return walk(m_rows.first()); }
    bool next() override { return walk(m_rows.next()); }
    bool atEnd() const override { return m_rows.atEnd(); }
    QVariant value(const QString& column) const override {
        const auto it = m_line.constFind(column.toUpper());
        return it != m_line.cend() ? *it : m_rows.value(column);
    }
    QStringList columns() const override {
        return QStringList{
            QStringLiteral("GRUPO"),      QStringLiteral("CADPRO"),   QStringLiteral("DISC1"),
            QStringLiteral("UNID1"),      QStringLiteral("SALDOANT"), QStringLiteral("ENTRADAS"),
            QStringLiteral("SAIDAS"),     QStringLiteral("SALDO"),    QStringLiteral("CUSTOMEDIO"),
            QStringLiteral("CUSTOTOTAL"), QStringLiteral("DESTINO")};
    }
    QString errorText() const override { return m_rows.errorText(); }

private:
    bool walk(bool ok) {
        m_line.clear();
        if (!ok)
            return false;
        const QString product = m_rows.value(QStringLiteral("CADPRO")).toString().trimmed();
        if (!m_started || product != m_product) {
            m_started = true;
            m_product = product;
            const Before b = m_before.value(product);
            m_stock = b.in - b.out;
        }
        const qint64 in = units(m_rows.value(QStringLiteral("QUAN1")));
        const qint64 out = units(m_rows.value(QStringLiteral("QUAN2")));
        const qint64 after = m_stock + in - out;
        m_line.insert(QStringLiteral("SALDOANT"), quantity(m_stock));
        m_line.insert(QStringLiteral("ENTRADAS"), quantity(in));
        m_line.insert(QStringLiteral("SAIDAS"), quantity(out));
        m_line.insert(QStringLiteral("SALDO"), quantity(after));
        QVariant average, total;
        if (in > 0) {
            const double value = m_rows.value(QStringLiteral("VATO1")).toDouble();
            average = value / quantity(in);
            total = value;
        }
        m_line.insert(QStringLiteral("CUSTOMEDIO"), average);
        m_line.insert(QStringLiteral("CUSTOTOTAL"), total);
        m_line.insert(QStringLiteral("DESTINO"), m_rows.value(QStringLiteral("DESTI")));
        m_stock = after;
        return true;
    }

    QueryCursor m_rows;
    QHash<QString, Before> m_before;
    QHash<QString, QVariant> m_line; // the computed columns of the current row
    QString m_product;
    bool m_started = false;
    qint64 m_stock = 0;
};

// The month's movement, each line with the stock before and after it.
AnnexData stockFlow(const AnnexRequest& request) {
    const AnnexSelection& s = request.selection;
    const QDate first(s.fiscalYear(), s.month, 1);
    const QDate last(s.fiscalYear(), s.month, first.daysInMonth());
    const Scope filter = scope(request);

    QString error;
    QHash<QString, Before> before;
    if (!readBefore(request, first, filter, &before, &error))
        return AnnexData::failed(error);

    QSqlQuery q(request.db);
    // Within one description the product code keeps a product's lines
    // together, so its running stock is never broken by a namesake.
    if (!runAnnexQuery(
            q,
            QStringLiteral("SELECT CAST(1 AS INTEGER) AS GRUPO, ICADREQ.CADPRO, CADEST.DISC1, CADEST.UNID1, "
                           "CENTROCUSTO.CODCCUSTO AS DESTINO, CENTROCUSTO.DESCR AS DESTI, "
                           "SUM(ICADREQ.QUAN1) AS QUAN1, SUM(ICADREQ.QUAN2) AS QUAN2, "
                           "SUM(ICADREQ.VATO1) AS VATO1") +
                requisitions(true, filter.destination) +
                QStringLiteral(" LEFT JOIN CADEST ON ICADREQ.CADPRO = CADEST.CADPRO") + kMoves + kWithin +
                filter.where.text +
                QStringLiteral(" GROUP BY ICADREQ.CADPRO, CADEST.DISC1, CADEST.UNID1, CENTROCUSTO.CODCCUSTO, "
                               "CENTROCUSTO.DESCR ORDER BY 3, 2, 8, 7, 6"),
            QVariantList{first, last, first, last, first, first} + filter.where.values, &error))
        return AnnexData::failed(error);

    AnnexData data;
    AnnexHeaderExtra extra;
    const QString code = request.option(QStringLiteral("destination")).trimmed();
    if (request.option(QStringLiteral("by-entity")) != QLatin1String("1") && !code.isEmpty())
        if (const std::optional<QString> name = destinationName(request.db, code); name && !name->isEmpty())
            extra.line = QStringLiteral("UNIDADE/SETOR: ") + *name;
    data.header = extra;
    data.rows = std::make_unique<StockFlowCursor>(std::move(q), std::move(before));
    return data;
}

ReportElement quantity(const char* column) {
    return annexValue(QString::fromLatin1(column)).number(kQuantity);
}

// The warehouse's own signatures: captions only, the names are signed by hand.
AnnexBand signatures(double w) {
    const double half = w / 2;
    auto own = [](const ReportElement& e) { return AnnexItem{AnnexItem::Place::Own, 0, 0, e}; };
    return {26,
            {own(ReportElement::line(10, 20, half - 10, 20)),
             own(ReportElement::text(0, 20.5, half, 4, QStringLiteral("Gestor")).alignCenter().size(8)),
             own(ReportElement::line(half + 10, 20, w - 10, 20)),
             own(ReportElement::text(half, 20.5, half, 4, QStringLiteral("Responsável p/ Almoxarifado"))
                     .alignCenter()
                     .size(8))}};
}

} // namespace

std::optional<QString> destinationName(const QSqlDatabase& db, const QString& code) {
    QSqlQuery q(db);
    QString error;
    if (!runAnnexQuery(q, QStringLiteral("SELECT DESTI FROM DESTINO WHERE COD = ") + boundText(),
                       {code.trimmed()}, &error) ||
        !q.next())
        return std::nullopt;
    return q.value(0).toString().trimmed();
}

const AnnexDeclaration& stockFlowAnnex() {
    const ReportPageSetup page{QPageSize::Letter};
    static const AnnexDeclaration d{
        .name = QStringLiteral("ANEXO II"),
        .title = QStringLiteral("DEMONSTRATIVO DO FLUXO DE ALMOXARIFADO"),
        .page = page,
        .signer = AnnexSigner::None,
        .linkLine = false,
        .compute = stockFlow,
        // Names of up to 50 characters wrap rather than lose their end.
        .columns =
            {annexColumn(QStringLiteral("Descrição do Material"), 0, 40.5, {}, {annexValue("DISC1").wrap()}),
             annexColumn(QStringLiteral("Unidade"), 41.5, 10.5, {}, {annexValue("UNID1")}),
             annexColumn(QStringLiteral("Estoque\nAnterior"), 52, 16, Qt::AlignRight, {quantity("SALDOANT")}),
             annexColumn(QStringLiteral("Entradas"), 69, 16, Qt::AlignRight, {quantity("ENTRADAS")}),
             annexColumn(QStringLiteral("Saídas"), 86, 16, Qt::AlignRight, {quantity("SAIDAS")}),
             annexColumn(QStringLiteral("Estoque\nAtual"), 103, 16, Qt::AlignRight, {quantity("SALDO")}),
             annexColumn(QStringLiteral("Custo Médio"), 120, 15, Qt::AlignRight,
                         {annexValue("CUSTOMEDIO").number(kCost)}),
             annexColumn(QStringLiteral("Custo Total"), 136, 17, Qt::AlignRight,
                         {annexValue("CUSTOTOTAL").number(kCost)}),
             annexColumn(QStringLiteral("Destino"), 155, 40.9, {}, {annexValue("DESTINO").size(6.5).wrap()})},
        .detail = {.size = 7, .shade = true, .alignTop = true},
        .summary = {signatures(page.bodyWidthMm())},
    };
    return d;
}
