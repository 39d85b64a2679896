/*
 * Computes ANEXO VII in code, in three steps. cashBook() first sums the movements dated before the
 * month and those up to its end to get the opening and closing balances. It then runs the month's
 * movement query and wraps it in RunningBalance, which numbers each row and carries the balance
 * forward as rows are fetched. The opening and closing figures become the annex values OPENING and
 * CLOSING, while REG and SALDO are served by the cursor as if they were query columns. All three
 * queries share the same link, entity and optional cash-only conditions.
 */
#include "annexes/CashBook.h"

#include "annexes/AnnexQuery.h"

#include <QSqlQuery>

namespace {

// Balances are kept in ten-thousandths of a real: whole numbers, so adding
// thousands of movements leaves no rounding behind.
constexpr double kUnit = 10000.0;
qint64 units(const QVariant& v) {
    // A null amount counts as 0. For example, 0.1 becomes 1000 units and 12.3456 becomes 123456.
    return v.isNull() ? 0 : qRound64(v.toDouble() * kUnit);
}

// The movements as the query gives them, numbered and balanced as they are read.
class RunningBalance : public ReportCursor {
public:
    RunningBalance(QSqlQuery query, qint64 opening) : m_rows(std::move(query)), m_balance(opening) {}
    // Each successful move applies the new row to the balance, so SALDO includes the row being
    // read.
    bool first() override { return step(m_rows.first()); }
    bool next() override { return step(m_rows.next()); }
    bool atEnd() const override { return m_rows.atEnd(); }
    QVariant value(const QString& column) const override {
        // REG and SALDO are answered here, matched without regard to case. Every other column
        // comes from the query.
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
            // DEBITO raises the balance and CREDITO lowers it. For example, an opening of 100.00
            // (1000000 units) and a row with DEBITO 25.50 give 1255000 units.
            m_balance += units(m_rows.value(QStringLiteral("DEBITO"))) -
                         units(m_rows.value(QStringLiteral("CREDITO")));
        }
        return ok;
    }
    QueryCursor m_rows;
    qint64 m_balance;
    int m_number = 0;
};

AnnexData cashBook(const AnnexRequest& request) {
    const AnnexSelection& s = request.selection;
    SqlCondition where;
    // Only the exact text "1" turns the cash-only filter on.
    if (request.option(QStringLiteral("cash-only")) == QLatin1String("1"))
        where.text = QStringLiteral(" AND (C.BALCO LIKE '3111%' OR C.BANCO = '000')");
    where += s.linkCondition(QStringLiteral("C.VINGRUPO"), QStringLiteral("C.VINCODIGO"), true);
    where += s.entityCondition(QStringLiteral("C.EMPRESA"));

    // The balance of the accounts up to a date (before it, or including it).
    // Each sum counts as 0 when it has nothing to add: an account whose
    // movements leave DEBIT or CREDI empty still has the other side's balance.
    QString error;
    // Fills *amount in units and returns false, with error set, when the query fails. A result
    // with no row counts as 0.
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
    // The opening sums everything dated before DtIni, and the closing sums everything up to and
    // including DtFim. In January DtIni is the 2nd, so entries dated the 1st fall into the
    // opening.
    if (!balance(s.DtIni, "<", &opening) || !balance(s.DtFim, "<=", &closing))
        return AnnexData::failed(error);

    QSqlQuery q(request.db);
    // The select renames O.CREDI to DEBITO and O.DEBIT to CREDITO, matching the CREDI - DEBIT sign
    // of the balance sums. Rows with both amounts zero are dropped. ORDER BY 1, 8 sorts each day's
    // rows by CREDITO, the eighth select column, before the order number.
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
        return AnnexData::failed(error);
    AnnexData data;
    // OPENING and CLOSING are the keys that the page line and the summary line below pass to
    // balanceLine().
    data.values = {{QStringLiteral("OPENING"), opening / kUnit},
                   {QStringLiteral("CLOSING"), closing / kUnit}};
    // The cursor starts from the opening balance, so the first row's SALDO is the opening balance
    // plus that row.
    data.rows = std::make_unique<RunningBalance>(std::move(q), opening);
    return data;
}

AnnexBand balanceLine(const QString& caption, const QString& value, double height, double y,
                      double textHeight, bool rule) {
    AnnexBand b{height, {}};
    // The rule separates the closing line from the rows. The page line passes false and draws
    // none.
    if (rule)
        b.items << annexRule(0.5);
    b.items << annexCaption(caption, 0, 2, y, textHeight)
            << annexFixed(value, annexValue(QString()).amount().bold(), 6, 6, y, textHeight);
    return b;
}

} // namespace

const AnnexDeclaration& cashBookAnnex() {
    static const AnnexDeclaration d{
        .name = QStringLiteral("ANEXO VII"),
        .title = QStringLiteral("DEMONSTRATIVO DA CONTA CAIXA"),
        .page = {QPageSize::Letter},
        .signer = AnnexSigner::Treasurer,
        .compute = cashBook,
        .pageLines = {balanceLine(QStringLiteral("Saldo Anterior"), QStringLiteral("OPENING"), 5, 0.5, 4,
                                  false)},
        .columns = {annexColumn(QStringLiteral("Nº de\nOper."), 0, 12, {},
                                {annexValue("REG").number(QStringLiteral("00000"))}),
                    annexColumn(QStringLiteral("Data"), 13, 17, {}, {annexValue("DTLAN").date()}),
                    annexColumn(QStringLiteral("Histórico"), 31, 70, {}, {annexValue("HISTORICO")}),
                    annexColumn(QStringLiteral("Doc. de\nSustentação"), 102, 18, {}, {annexValue("CHEQN")}),
                    annexColumn(QStringLiteral("Débito"), 121, 24, Qt::AlignRight,
                                {annexValue("DEBITO").amount(true)}),
                    annexColumn(QStringLiteral("Crédito"), 146, 24, Qt::AlignRight,
                                {annexValue("CREDITO").amount(true)}),
                    annexColumn(QStringLiteral("Saldo\nFinal"), 171, 24.9, Qt::AlignRight,
                                {annexValue("SALDO").amount()})},
        .detail = {.shade = true},
        .summary = {balanceLine(QStringLiteral("Saldo Seguinte"), QStringLiteral("CLOSING"), 7, 1.5, 4.5,
                                true)},
    };
    return d;
}
