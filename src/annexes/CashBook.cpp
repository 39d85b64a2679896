#include "annexes/CashBook.h"

#include "annexes/AnnexColumns.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

qint64 cents(const QVariant& v) {
    return v.isNull() ? 0 : qRound64(v.toDouble() * 100);
}

// The movements as the query gives them, numbered and balanced as they are read.
class RunningBalance : public ReportCursor {
public:
    RunningBalance(QSqlQuery query, qint64 opening) : m_rows(std::move(query)), m_balance(opening) {}
    bool first() override { return step(m_rows.first()); }
    bool next() override { return step(m_rows.next()); }
    bool atEnd() const override { return m_rows.atEnd(); }
    QVariant value(const QString& column) const override {
        if (column.compare(QLatin1String("REG"), Qt::CaseInsensitive) == 0)
            return m_number;
        if (column.compare(QLatin1String("SALDO"), Qt::CaseInsensitive) == 0)
            return m_balance / 100.0;
        return m_rows.value(column);
    }
    QStringList columns() const override {
        return m_rows.columns() << QStringLiteral("REG") << QStringLiteral("SALDO");
    }
    QString errorText() const override { return m_rows.errorText(); }

private:
    bool step(bool ok) {
        if (ok) {
            ++m_number;
            m_balance += cents(m_rows.value(QStringLiteral("DEBITO"))) -
                         cents(m_rows.value(QStringLiteral("CREDITO")));
        }
        return ok;
    }
    QueryCursor m_rows;
    qint64 m_balance;
    int m_number = 0;
};

} // namespace

AnnexReport annexCashBook(const AnnexRequest& request) {
    const AnnexSelection& s = request.selection;
    SqlCondition where;
    if (request.option(QStringLiteral("cash-only")) == QLatin1String("1"))
        where.text = QStringLiteral(" AND (C.BALCO LIKE '3111%' OR C.BANCO = '000')");
    where += s.linkCondition(QStringLiteral("C.VINGRUPO"), QStringLiteral("C.VINCODIGO"), true);
    where += s.entityCondition(QStringLiteral("C.EMPRESA"));

    // The balance of the accounts up to a date (before it, or including it).
    auto balance = [&](const QDate& date, const char* comparison, qint64* cents_) {
        QSqlQuery q(request.db);
        q.setForwardOnly(true);
        q.prepare(
            QStringLiteral("SELECT SUM(O.CREDI) - SUM(O.DEBIT) FROM ORDCAI O LEFT JOIN DESCON C ON C.CONTA = "
                           "O.CONTA WHERE O.DTLAN %1 ?")
                .arg(QLatin1String(comparison)) +
            where.text);
        q.addBindValue(date);
        for (const QVariant& v : where.values)
            q.addBindValue(v);
        if (!q.exec() || !q.next())
            return q.lastError().text();
        *cents_ = cents(q.value(0));
        return QString();
    };
    qint64 opening = 0, closing = 0;
    QString error = balance(s.DtIni, "<", &opening);
    if (error.isEmpty())
        error = balance(s.DtFim, "<=", &closing);
    if (!error.isEmpty())
        return AnnexReport::failed(error);

    QSqlQuery q(request.db);
    q.setForwardOnly(true);
    if (!q.prepare(
            QStringLiteral("SELECT O.DTLAN, O.ORDCRE AS ORDEM, Q.ORDPG, O.NTRANSF, O.CHEQN, O.CONTA, "
                           "O.NOME AS HISTORICO, O.DEBIT AS CREDITO, O.CREDI AS DEBITO, C.BANCO AS BCO "
                           "FROM ORDCAI O LEFT JOIN CHEQORD Q ON Q.CHEQORD = O.CHEQORD "
                           "INNER JOIN DESCON C ON C.CONTA = O.CONTA WHERE O.DTLAN BETWEEN ? AND ?") +
            where.text + QStringLiteral(" AND (O.CREDI <> 0 OR O.DEBIT <> 0) ORDER BY 1, 8, 2, 3, 4, O.SEQ")))
        return AnnexReport::failed(q.lastError().text());
    q.addBindValue(s.DtIni);
    q.addBindValue(s.DtFim);
    for (const QVariant& v : where.values)
        q.addBindValue(v);

    AnnexReport report;
    ReportDefinition& def = report.definition;
    def.page.paper = QPageSize::Letter;
    addAnnexHeader(def, request, QStringLiteral("ANEXO VII"), QStringLiteral("DEMONSTRATIVO DA CONTA CAIXA"),
                   s.linkLine());
    AnnexColumns cols;
    cols.add({}, QStringLiteral("Nº de\nOper."), 0, 12)
        .add({}, QStringLiteral("Data"), 13, 17)
        .add({}, QStringLiteral("Histórico"), 31, 70)
        .add({}, QStringLiteral("Doc. de\nSustentação"), 102, 18)
        .add({}, QStringLiteral("Débito"), 121, 24, Qt::AlignRight)
        .add({}, QStringLiteral("Crédito"), 146, 24, Qt::AlignRight)
        .add({}, QStringLiteral("Saldo\nFinal"), 171, 24.9, Qt::AlignRight);
    cols.addTitles(def);
    const double openingAmount = opening / 100.0;
    def.addBand(BandKind::ColumnTitles, 5)
        .add(cols.caption(0, 2, QStringLiteral("Saldo Anterior"), 0.5, 4).bold())
        .add(cols.field(
                     6, [openingAmount](const ReportRow&) { return QVariant(openingAmount); }, 0.5, 4)
                 .amount()
                 .bold());
    ReportBand& line = def.addBand(BandKind::Detail, 4);
    line.shadeAlternate = true;
    line.add(cols.field(0, QStringLiteral("REG")).number(QStringLiteral("00000")))
        .add(cols.field(1, QStringLiteral("DTLAN")).date())
        .add(cols.field(2, QStringLiteral("HISTORICO")))
        .add(cols.field(3, QStringLiteral("CHEQN")))
        .add(cols.field(4, QStringLiteral("DEBITO")).amount(true))
        .add(cols.field(5, QStringLiteral("CREDITO")).amount(true))
        .add(cols.field(6, QStringLiteral("SALDO")).amount());
    const double closingAmount = closing / 100.0;
    def.addBand(BandKind::Summary, 7)
        .add(ReportElement::line(0, 0.5, def.page.bodyWidthMm(), 0.5))
        .add(cols.caption(0, 2, QStringLiteral("Saldo Seguinte"), 1.5, 4.5).bold())
        .add(cols.field(
                     6, [closingAmount](const ReportRow&) { return QVariant(closingAmount); }, 1.5, 4.5)
                 .amount()
                 .bold());
    addAnnexSignatures(def, request.client, AnnexSigner::Treasurer);
    report.csvTitles = cols.csvTitles();
    report.rows = std::make_unique<RunningBalance>(std::move(q), opening);
    return report;
}
