#include "annexes/CashBook.h"

#include "annexes/AnnexColumns.h"
#include "annexes/AnnexQuery.h"

#include <QSqlQuery>

namespace {

// Balances are kept in ten-thousandths of a real: whole numbers, so adding
// thousands of movements leaves no rounding behind.
constexpr double kUnit = 10000.0;
qint64 units(const QVariant& v) {
    return v.isNull() ? 0 : qRound64(v.toDouble() * kUnit);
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
            return m_balance / kUnit;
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
            m_balance += units(m_rows.value(QStringLiteral("DEBITO"))) -
                         units(m_rows.value(QStringLiteral("CREDITO")));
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
    // Each sum counts as 0 when it has nothing to add: an account whose
    // movements leave DEBIT or CREDI empty still has the other side's balance.
    QString error;
    auto balance = [&](const QDate& date, const char* comparison, qint64* amount) {
        QSqlQuery q(request.db);
        if (!runAnnexQuery(
                q,
                QStringLiteral("SELECT COALESCE(SUM(O.CREDI), 0) - COALESCE(SUM(O.DEBIT), 0) FROM ORDCAI "
                               "O LEFT JOIN DESCON C ON C.CONTA = O.CONTA WHERE O.DTLAN %1 ?")
                        .arg(QLatin1String(comparison)) +
                    where.text,
                QVariantList{date} + where.values, &error))
            return false;
        *amount = q.next() ? units(q.value(0)) : 0;
        return true;
    };
    qint64 opening = 0, closing = 0;
    if (!balance(s.DtIni, "<", &opening) || !balance(s.DtFim, "<=", &closing))
        return AnnexReport::failed(error);

    QSqlQuery q(request.db);
    if (!runAnnexQuery(
            q,
            QStringLiteral("SELECT O.DTLAN, O.ORDCRE AS ORDEM, Q.ORDPG, O.NTRANSF, O.CHEQN, O.CONTA, "
                           "O.NOME AS HISTORICO, O.DEBIT AS CREDITO, O.CREDI AS DEBITO, C.BANCO AS BCO "
                           "FROM ORDCAI O LEFT JOIN CHEQORD Q ON Q.CHEQORD = O.CHEQORD "
                           "INNER JOIN DESCON C ON C.CONTA = O.CONTA WHERE O.DTLAN BETWEEN ? AND ?") +
                where.text +
                QStringLiteral(
                    " AND (O.CREDI <> 0 OR O.DEBIT <> 0) ORDER BY 1, 8, 2, 3, 4, O.CONTA, O.CHEQN, O.NOME"),
            QVariantList{s.DtIni, s.DtFim} + where.values, &error))
        return AnnexReport::failed(error);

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
    const double openingAmount = opening / kUnit;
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
    const double closingAmount = closing / kUnit;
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
