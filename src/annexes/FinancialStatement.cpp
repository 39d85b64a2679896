#include "annexes/FinancialStatement.h"

#include "annexes/AnnexQuery.h"
#include "shell/SqlPieces.h"
#include "shell/UserDialogs.h"

#include <QHash>
#include <QMap>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// ------------------------------------------------------------- the lines

// Where a line's amounts come from.
enum class Source {
    None,              // caption only: 0 and 0
    Receipts,          // budget receipts, by the first two characters of the revenue code
    IntraBudget,       // intra-budget revenue (second level 7)
    ExtraReceipts,     // extra-budget receipts, by ledger account
    OpeningBalance,    // cash and banks brought forward, by ledger account
    Unpaid,            // 2420: each month's commitments still unpaid at its end
    EarlierCancelled,  // 2421: cancellations of earlier months' commitments
    Expense,           // budget expense, by the first two characters of the functional code
    CarriedOverPaid,   // 2310: payments of commitments carried over from earlier years
    ExtraPayments,     // extra-budget payments, by ledger account
    OtherMonthsPaid,   // 2331: payments of the month on other months' commitments
    OtherMonthsRevers, // 2332: payment reversals of the month on other months' commitments
    ClosingBalance,    // cash and banks at the end of the month, by ledger account
};

enum class Only { Any, Committed, Paid };

struct LineDef {
    QString code;
    QString caption;
    bool extra;
    bool title;
    Source source;
    QStringList include; // the key begins with one of these (none: any key)
    QStringList exclude; // ...and with none of these
    Only only = Only::Any;
};

using S = Source;

// The cash and bank accounts: 311 (cash, banks) and 312 (bound bank accounts).
// "Bancos e Correspondentes" is 3112 to 3115 on both sides, so the balance
// brought forward and the balance carried forward count the same accounts.
const QStringList kAvailable{"311", "312"};
const QStringList kBanks{"3112", "3113", "3114", "3115"};

QList<LineDef> revenueLines() {
    return {
        {"10", "ORÇAMENTÁRIO", false, true, S::Receipts, {"1", "2", "97", "95"}, {}},
        {"1000", " Receitas Correntes", false, false, S::Receipts, {"1"}, {}},
        {"110000", "  Receita Tributária", false, false, S::Receipts, {"11"}, {}},
        {"120000", "  Receita de Contribuições", false, false, S::Receipts, {"12"}, {}},
        {"130000", "  Receita Patrimonial", false, false, S::Receipts, {"13"}, {}},
        {"140000", "  Receita Agropecuária", false, false, S::Receipts, {"14"}, {}},
        {"150000", "  Receita Industrial", false, false, S::Receipts, {"15"}, {}},
        {"160000", "  Receita de Serviços", false, false, S::Receipts, {"16"}, {}},
        {"170000", "  Transferências Correntes", false, false, S::Receipts, {"17"}, {}},
        {"190000", "  Outras Receitas Correntes", false, false, S::Receipts, {"19"}, {}},
        {"2000", " Receita de Capital", false, false, S::Receipts, {"2"}, {}},
        {"2100", "RECEITAS INTRA-ORÇAMENTÁRIAS", false, true, S::IntraBudget, {}, {}},
        {"9700", " Deduções da Receita Bruta", false, false, S::Receipts, {"97", "95"}, {}},
        {"24", "EXTRA-ORÇAMENTÁRIA", true, true, S::None, {}, {}},
        {"", " Restos a Pagar", true, false, S::None, {}, {}, Only::Committed},
        {"", "  (Contrapartida de despesa a pagar)", true, false, S::None, {}, {}, Only::Committed},
        {"2420", " Despesas orcam. do exercício a pagar", true, false, S::Unpaid, {}, {}, Only::Committed},
        {"2421",
         " Anulação emp. de meses anteriores",
         true,
         false,
         S::EarlierCancelled,
         {},
         {},
         Only::Committed},
        {"2430", " Depósitos", true, false, S::ExtraReceipts, {"323"}, {"3237"}},
        {"2430", " Transferencias Financeiras", true, false, S::ExtraReceipts, {"3237"}, {}},
        {"2440", " Outras Operações", true, false, S::ExtraReceipts, {}, {"323"}},
        {"", "", true, false, S::None, {}, {}},
        {"25", "SALDO MES ANTERIOR", false, true, S::OpeningBalance, kAvailable, {}},
        {"2510", " Disponível", false, false, S::OpeningBalance, kAvailable, {}},
        {"251101", "  Caixa", false, false, S::OpeningBalance, {"3111"}, {}},
        {"251102", "  Bancos e Correspondentes", false, false, S::OpeningBalance, kBanks, {}},
        {"251105", "  Vinculado do C/C Bancárias", false, false, S::OpeningBalance, {"312"}, {}},
        {"", "  Exatores", false, false, S::None, {}, {}},
    };
}

QList<LineDef> expenseLines() {
    QList<LineDef> lines{{"21", "ORÇAMENTÁRIO", false, true, S::Expense, {"0", "1", "2"}, {}}};
    const char* const functions[] = {"Legislativa",
                                     "Judiciária",
                                     "Essencial à Justiça",
                                     "Administração",
                                     "Defesa Nacional",
                                     "Segurança Pública",
                                     "Relações Exteriores",
                                     "Assistência Social",
                                     "Previdência Social",
                                     "Saúde",
                                     "Trabalho",
                                     "Educação",
                                     "Cultura",
                                     "Direitos da Cidadania",
                                     "Urbanismo",
                                     "Habitação",
                                     "Saneamento",
                                     "Gestão Ambiental",
                                     "Ciência e Tecnologia",
                                     "Agricultura",
                                     "Organização Agrária",
                                     "Indústria",
                                     "Comércio e Serviços",
                                     "Comunicações",
                                     "Energia",
                                     "Transporte",
                                     "Desporto e Lazer",
                                     "Encargos Especiais"};
    for (int f = 1; f <= 28; ++f) {
        const QString nn = QStringLiteral("%1").arg(f, 2, 10, QLatin1Char('0'));
        lines.append({QStringLiteral("2111") + nn,
                      QLatin1Char(' ') + QString::fromUtf8(functions[f - 1]),
                      false,
                      false,
                      S::Expense,
                      {nn},
                      {}});
    }
    lines += QList<LineDef>{
        {"23", "EXTRA-ORÇAMENTÁRIA", true, true, S::None, {}, {}},
        {"2310", " Restos a Pagar", true, false, S::CarriedOverPaid, {}, {}, Only::Committed},
        {"2310", " Restos a Pagar (Pagos)", true, false, S::CarriedOverPaid, {}, {}, Only::Paid},
        {"", "  (Pagamento no Exercício)", false, true, S::None, {}, {}, Only::Committed},
        {"2331", " Empenhos anter. pagos no mês", true, false, S::OtherMonthsPaid, {}, {}, Only::Committed},
        {"2332",
         " Anulação pgto de meses anteriores",
         true,
         false,
         S::OtherMonthsRevers,
         {},
         {},
         Only::Committed},
        {"2330", " Depósitos", true, false, S::ExtraPayments, {"323"}, {"3237"}},
        {"2330", " Transferencia Financeiras", true, false, S::ExtraPayments, {"3237"}, {}},
        {"2340", " Outras Operações", true, false, S::ExtraPayments, {}, {"323", "3211"}},
        {"", "", true, false, S::None, {}, {}},
        {"25", "SALDO PARA O MES SEGUINTE", false, true, S::ClosingBalance, kAvailable, {}},
        {"2510", " Disponível", false, false, S::ClosingBalance, kAvailable, {}},
        {"251101", "  Caixa", false, false, S::ClosingBalance, {"3111"}, {}},
        {"251102", "  Bancos e Correspondentes", false, false, S::ClosingBalance, kBanks, {}},
        {"251105", "  Vinculado em C/C Bancárias", false, false, S::ClosingBalance, {"312"}, {}},
        {"", "  Exatores", false, false, S::None, {}, {}},
    };
    return lines;
}

// ----------------------------------------------------------- the amounts

bool matches(const QString& key, const LineDef& line) {
    if (key.isEmpty()) // no code: no mask matches it
        return false;
    auto begins = [&key](const QStringList& prefixes) {
        for (const QString& p : prefixes)
            if (key.startsWith(p))
                return true;
        return false;
    };
    return (line.include.isEmpty() || begins(line.include)) && !begins(line.exclude);
}

StatementAmounts sumMatching(const AmountsByKey& byKey, const LineDef& line) {
    StatementAmounts a;
    for (auto it = byKey.cbegin(); it != byKey.cend(); ++it)
        if (matches(it.key(), line))
            a += it.value();
    return a;
}

} // namespace

// ------------------------------------------------- the year, read once

// Each source is read once, whatever the month, and once for every line it
// feeds: the statements read the whole table, with the lines' conditions as
// conditional sums (one passes over the rows of later months before its costly
// look-up, below).
// A line bounded by the period sums its month (from the month's first day) and
// its year (up to the month's end) with the period's dates bound; a month
// loop is grouped by the month i of the date the loop names, whatever its
// year, and v(i) is taken here for i up to the month. So December costs about
// what March costs.
//
// The rows are summed per allocation (or revenue sheet, or account) and month
// first, small numbers to sort, and only those sums are joined to the
// allocation for its code, entity and budget or extra-budget kind: the
// allocation's columns are the same on every row of it.
bool readStatementSums(const AnnexRequest& request, ExpenseBasis basis, StatementSums* sums, QString* error,
                       QList<StatementText>* ran) {
    const AnnexSelection& s = request.selection;
    StatementReader reader(request, ran);
    const int mm = s.month;
    const QVariant inicio = s.DtIni, fim = s.DtFim;
    auto link = [&s](const QString& alias) { return statementLink(s, alias); };
    auto entity = [&s](const QString& column) { return s.entityCondition(column); };
    auto failed = [&] {
        *error = reader.error();
        return false;
    };
    // A month loop's v(i): in the year up to the month, in the month when i is it.
    auto inLoop = [mm](StatementAmounts* a, const QVariant& i, const QVariant& v) {
        if (i.isNull() || i.toInt() < 1 || i.toInt() > mm)
            return;
        const qint64 cents = annexCents(v);
        a->year += cents;
        if (i.toInt() == mm)
            a->month += cents;
    };
    auto each = [&](const QString& sql, const QVariantList& values, const auto& row) {
        if (!reader.run(sql, values))
            return false;
        while (reader.query().next())
            row(reader.query());
        return reader.finished();
    };
    auto text = [](const QVariant& v) { return v.toString().trimmed(); };
    // "month, year" of a line bounded by the period, of `amount` dated `date`.
    auto periodSums = [](const QString& date, const QString& amount) {
        return QStringLiteral("SUM(IIF(%1 >= ? AND %1 <= ?, %2, 0)) AS MONTH_SUM, "
                              "SUM(IIF(%1 <= ?, %2, 0)) AS YEAR_SUM")
            .arg(date, amount);
    };
    const QVariantList period{inicio, fim, fim};

    // Receipts: budget ones by the first two characters of the revenue code,
    // extra-budget ones (extra-budget revenue sheets only: budget receipts
    // count in the budget block) by the first four of the ledger account.
    SqlCondition c = link(QStringLiteral("X"));
    c += entity(QStringLiteral("X.EMPRESA"));
    if (!each(QStringLiteral("SELECT SUBSTRING(X.CODRE FROM 1 FOR 2), "
                             "IIF(X.EXTRA = 'S', SUBSTRING(X.BALCO FROM 1 FOR 4), NULL), "
                             "SUM(R.MONTH_SUM), SUM(R.YEAR_SUM) FROM (SELECT R.FICHA, ") +
                  periodSums(QStringLiteral("R.DTLAN"), QStringLiteral("R.VAREC")) +
                  QStringLiteral(" FROM RECEIT R GROUP BY 1) R INNER JOIN RECDIS X ON X.FICHA = R.FICHA "
                                 "WHERE 1 = 1") +
                  c.text + QStringLiteral(" GROUP BY 1, 2"),
              period + c.values, [&](const QSqlQuery& q) {
                  const StatementAmounts a{annexCents(q.value(2)), annexCents(q.value(3))};
                  if (!q.value(0).isNull())
                      sums->receipts[text(q.value(0))] += a;
                  if (!q.value(1).isNull())
                      sums->extraReceipts[text(q.value(1))] += a;
              }))
        return failed();
    // Intra-budget revenue: second level 7 (the procedure takes the period).
    if (!reader.single(QStringLiteral("SELECT SUM(A.MES), SUM(A.ATUAL) FROM RECEITA_NIVEL(?, ?) A "
                                      "INNER JOIN RECDIS X ON X.FICHA = A.FICHA WHERE A.N2 LIKE '7%'") +
                           c.text,
                       QVariantList{inicio, fim} + c.values, &sums->intraBudget))
        return failed();

    // Cash and banks, the movements summed per account before the account is looked up.
    SqlCondition account = link(QStringLiteral("X"));
    account += entity(QStringLiteral("X.EMPRESA"));
    const QString movement = QStringLiteral("CAST(CREDI AS NUMERIC(14,2)) - CAST(DEBIT AS NUMERIC(14,2))");
    if (!readStatementBalances(
            reader,
            QStringLiteral("SELECT SUBSTRING(X.BALCO FROM 1 FOR 4), SUM(O.BEFORE_MONTH), "
                           "SUM(O.UP_TO_END) FROM (SELECT CONTA, SUM(IIF(DTLAN < ?, %1, 0)) AS "
                           "BEFORE_MONTH, SUM(IIF(DTLAN <= ?, %1, 0)) AS UP_TO_END FROM ORDCAI "
                           "GROUP BY CONTA) O LEFT JOIN DESCON X ON X.CONTA = O.CONTA WHERE 1 = 1")
                .arg(movement),
            {inicio, fim}, account, sums))
        return failed();

    // Commitments and cancellations, by allocation and the commitment's month:
    // the budget expense by function (EMPENHADA: the month, every commitment
    // and cancellation dated in it; the year, commitments, and cancellations of
    // commitments of the months so far); each month's budget commitments, their
    // direct payments in their own month, and the cancellations of earlier
    // months' commitments (2420, 2421).
    const QString cancels = QStringLiteral(
        "EXISTS (SELECT 1 FROM DESPES A WHERE A.PKEMP = DP.PKEMPA AND EXTRACT(MONTH FROM A.DATAE) %1)");
    const QString ofItsMonth = cancels.arg(QStringLiteral("= EXTRACT(MONTH FROM DP.DATAE)"));
    SqlCondition dpLink = link(QStringLiteral("DP"));
    const SqlCondition dpEntity = entity(QStringLiteral("DESDIS.EMPRESA"));
    StatementAmounts committed, paidDirectly, paidBySettlement;
    if (!each(
            QStringLiteral(
                "SELECT D.M, SUBSTRING(DESDIS.CFPRO FROM 1 FOR 2), SUM(D.MONTH_SUM), "
                "SUM(D.YEAR_SUM), SUM(IIF(DESDIS.EXTRA = 'N', D.COMMITTED, 0)), "
                "SUM(IIF(DESDIS.EXTRA = 'N', D.PAID, 0)), SUM(IIF(DESDIS.EXTRA = 'N', D.CANCELLED, 0)) "
                "FROM (SELECT DP.FICHA, EXTRACT(MONTH FROM DP.DATAE) AS M, "
                "SUM(IIF(DP.DATAE >= ? AND DP.DATAE <= ?, DP.VADEM, 0)) AS MONTH_SUM, "
                "SUM(IIF(DP.DATAE <= ? AND (DP.VADEM > 0 OR (DP.VADEM < 0 AND ") +
                cancels.arg(QStringLiteral("<= ?")) +
                QStringLiteral(")), DP.VADEM, 0)) AS YEAR_SUM, "
                               "SUM(IIF(DP.VADEM > 0 OR (DP.VADEM < 0 AND ") +
                ofItsMonth +
                QStringLiteral("), CAST(DP.VADEM AS NUMERIC(14,2)), 0)) AS COMMITTED, "
                               "SUM(IIF(DP.SUBEM = 0 AND EXTRACT(MONTH FROM DP.DTPAG) = EXTRACT(MONTH FROM "
                               "DP.DATAE) AND (DP.VAPAG > 0 OR (DP.VAPAG < 0 AND ") +
                ofItsMonth +
                QStringLiteral(")), CAST(DP.VAPAG AS NUMERIC(14,2)), 0)) AS PAID, "
                               "SUM(IIF(DP.VADEM < 0 AND ") +
                cancels.arg(QStringLiteral("< EXTRACT(MONTH FROM DP.DATAE)")) +
                QStringLiteral(", CAST(DP.VADEM AS NUMERIC(14,2)), 0)) AS CANCELLED "
                               "FROM DESPES DP WHERE 1 = 1") +
                dpLink.text +
                QStringLiteral(" GROUP BY 1, 2) D INNER JOIN DESDIS ON DESDIS.FICHA = D.FICHA WHERE 1 = 1") +
                dpEntity.text + QStringLiteral(" GROUP BY 1, 2"),
            QVariantList{inicio, fim, fim, mm} + dpLink.values + dpEntity.values, [&](const QSqlQuery& q) {
                if (basis == ExpenseBasis::Committed && !q.value(1).isNull())
                    sums->expense[text(q.value(1))] += {annexCents(q.value(2)), annexCents(q.value(3))};
                inLoop(&committed, q.value(0), q.value(4));
                inLoop(&paidDirectly, q.value(0), q.value(5));
                inLoop(&sums->earlierCancelled, q.value(0), q.value(6));
            }))
        return failed();
    // Extra-budget payments made on the commitment itself, by the month paid
    // and the ledger account (few rows: the extra-budget allocations).
    SqlCondition dp = dpLink;
    dp += dpEntity;
    if (!each(QStringLiteral("SELECT EXTRACT(MONTH FROM DP.DTPAG), SUBSTRING(DESDIS.BALCO FROM 1 FOR 4), "
                             "SUM(CAST(DP.VAPAG AS NUMERIC(14,2))) FROM DESPES DP "
                             "INNER JOIN DESDIS ON DESDIS.FICHA = DP.FICHA "
                             "WHERE DP.SUBEM = 0 AND DESDIS.EXTRA = 'S'") +
                  dp.text + QStringLiteral(" GROUP BY 1, 2"),
              dp.values, [&](const QSqlQuery& q) {
                  if (!q.value(1).isNull())
                      inLoop(&sums->extraPayments[text(q.value(1))], q.value(0), q.value(2));
              }))
        return failed();

    // Settlements paid, by allocation and the month paid: extra-budget ones by
    // ledger account; budget ones (2420) when paid in their commitment's month,
    // positive payments, and reversals on a commitment (or a cancellation of a
    // commitment) of that month.
    if (!each(
            QStringLiteral(
                "SELECT D.M, IIF(DESDIS.EXTRA = 'S', SUBSTRING(DESDIS.BALCO FROM 1 FOR 4), NULL), "
                "SUM(IIF(DESDIS.EXTRA = 'S', D.PAID, 0)), SUM(IIF(DESDIS.EXTRA = 'N', D.OWN_MONTH, 0)) "
                "FROM (SELECT DP.FICHA, EXTRACT(MONTH FROM DESSUB.DTPAG) AS M, "
                "SUM(CAST(DESSUB.VAPAG AS NUMERIC(14,2))) AS PAID, "
                "SUM(IIF(EXTRACT(MONTH FROM DESSUB.DTPAG) = EXTRACT(MONTH FROM DP.DATAE) AND "
                "(DESSUB.VAPAG > 0 OR (DESSUB.VAPAG < 0 AND (DP.VADEM >= 0 OR ") +
                ofItsMonth +
                QStringLiteral("))), CAST(DESSUB.VAPAG AS NUMERIC(14,2)), 0)) AS OWN_MONTH "
                               "FROM DESSUB INNER JOIN DESPES DP ON DP.PKEMP = DESSUB.PKEMP WHERE 1 = 1") +
                dpLink.text +
                QStringLiteral(" GROUP BY 1, 2) D INNER JOIN DESDIS ON DESDIS.FICHA = D.FICHA WHERE 1 = 1") +
                dpEntity.text + QStringLiteral(" GROUP BY 1, 2"),
            dpLink.values + dpEntity.values, [&](const QSqlQuery& q) {
                if (!q.value(1).isNull())
                    inLoop(&sums->extraPayments[text(q.value(1))], q.value(0), q.value(2));
                inLoop(&paidBySettlement, q.value(0), q.value(3));
            }))
        return failed();
    if (basis == ExpenseBasis::Committed) {
        sums->unpaid = committed;
        sums->unpaid.month -= paidDirectly.month + paidBySettlement.month;
        sums->unpaid.year -= paidDirectly.year + paidBySettlement.year;
    } else {
        sums->earlierCancelled = {};
    }

    // Payments of commitments carried over from earlier years: the few
    // carried-over allocations lead (their key is not used to reach them),
    // not the year's payments.
    SqlCondition carried = link(QStringLiteral("X"));
    carried += entity(QStringLiteral("DESDIS.EMPRESA"));
    if (!reader.single(QStringLiteral("SELECT ") +
                           periodSums(QStringLiteral("X.DTPAG"), QStringLiteral("X.VAPAG")) +
                           QStringLiteral(" FROM VIEWVAPAG X INNER JOIN DESDIS ON X.FICHA = DESDIS.FICHA + 0 "
                                          "WHERE DESDIS.EXTRA = 'S' AND ") +
                           carriedOverAccount(QStringLiteral("DESDIS.BALCO")) + carried.text,
                       period + carried.values, &sums->carriedOverPaid))
        return failed();

    if (basis == ExpenseBasis::Paid) {
        // Budget expense by function, when paid.
        const SqlCondition paidLink = link(QStringLiteral("DESPES"));
        const SqlCondition paidEntity = entity(QStringLiteral("X.EMPRESA"));
        if (!reader.byKey(
                QStringLiteral("SELECT SUBSTRING(X.CFPRO FROM 1 FOR 2), SUM(V.MONTH_SUM), "
                               "SUM(V.YEAR_SUM) FROM (SELECT DESPES.FICHA, ") +
                    periodSums(QStringLiteral("V.DTPAG"), QStringLiteral("V.VAPAG")) +
                    QStringLiteral(" FROM VIEWVAPAG V INNER JOIN DESPES ON DESPES.PKEMP = V.PKEMP "
                                   "WHERE 1 = 1") +
                    paidLink.text +
                    QStringLiteral(" GROUP BY 1) V INNER JOIN DESDIS X ON X.FICHA = V.FICHA WHERE 1 = 1") +
                    paidEntity.text + QStringLiteral(" GROUP BY 1"),
                period + paidLink.values + paidEntity.values, &sums->expense))
            return failed();
        return true;
    }
    // Payments (2331) and payment reversals (2332) of the month on commitments
    // of other months, by the month paid. The heaviest reading (every payment
    // looks up its commitment): payments of later months, which count in no
    // column, are passed over before the look-up, so this one statement costs
    // less in the year's first months.
    const SqlCondition xLink = link(QStringLiteral("X"));
    const SqlCondition fEntity = entity(QStringLiteral("F.EMPRESA"));
    const QString otherMonth = QStringLiteral("EXTRACT(MONTH FROM DP.DATAE) <> EXTRACT(MONTH FROM X.DTPAG)");
    if (!each(QStringLiteral("SELECT D.M, SUM(D.PAID), SUM(D.REVERSED) FROM (SELECT X.FICHA, "
                             "EXTRACT(MONTH FROM X.DTPAG) AS M, SUM(IIF(X.VAPAG > 0 AND ") +
                  otherMonth + QStringLiteral(", X.VAPAG, 0)) AS PAID, SUM(IIF(X.VAPAG < 0 AND (") +
                  otherMonth +
                  QStringLiteral(" OR EXISTS (SELECT 1 FROM DESPES A WHERE A.PKEMP = DP.PKEMPA AND "
                                 "EXTRACT(MONTH FROM A.DATAE) <> EXTRACT(MONTH FROM X.DTPAG))), X.VAPAG, 0)) "
                                 "AS REVERSED FROM VIEWVAPAG X INNER JOIN DESPES DP ON DP.PKEMP = X.PKEMP "
                                 "WHERE X.VAPAG <> 0 AND EXTRACT(MONTH FROM X.DTPAG) <= ?") +
                  xLink.text +
                  QStringLiteral(" GROUP BY 1, 2) D INNER JOIN DESDIS F ON F.FICHA = D.FICHA "
                                 "WHERE F.EXTRA = 'N'") +
                  fEntity.text + QStringLiteral(" GROUP BY 1"),
              QVariantList{mm} + xLink.values + fEntity.values, [&](const QSqlQuery& q) {
                  inLoop(&sums->otherMonthsPaid, q.value(0), q.value(1));
                  inLoop(&sums->otherMonthsRevers, q.value(0), q.value(2));
              }))
        return failed();
    return true;
}

namespace {

StatementAmounts amountsOf(const StatementSums& sums, const LineDef& line) {
    switch (line.source) {
    case S::None:
        return {};
    case S::Receipts:
        return sumMatching(sums.receipts, line);
    case S::IntraBudget:
        return sums.intraBudget;
    case S::ExtraReceipts:
        return sumMatching(sums.extraReceipts, line);
    case S::OpeningBalance:
        return sumMatching(sums.openingBalance, line);
    case S::Unpaid:
        return sums.unpaid;
    case S::EarlierCancelled:
        return sums.earlierCancelled;
    case S::Expense:
        return sumMatching(sums.expense, line);
    case S::CarriedOverPaid:
        return sums.carriedOverPaid;
    case S::ExtraPayments:
        return sumMatching(sums.extraPayments, line);
    case S::OtherMonthsPaid:
        return sums.otherMonthsPaid;
    case S::OtherMonthsRevers:
        return sums.otherMonthsRevers;
    case S::ClosingBalance:
        return sumMatching(sums.closingBalance, line);
    }
    return {};
}

// Appends the line when it moved, or when it always shows: the two-character
// title codes, the extra-budget (23, 24), balance (25) and 31 codes, 9999, and
// caption-only lines.
void Incluir_Conta(QList<StatementLine>* table, const LineDef& def, const StatementAmounts& a) {
    const QString& code = def.code;
    const bool always = code.isEmpty() || code.size() == 2 || code.startsWith(QLatin1String("23")) ||
                        code.startsWith(QLatin1String("24")) || code.startsWith(QLatin1String("25")) ||
                        code.startsWith(QLatin1String("31")) || code.startsWith(QLatin1String("9999"));
    if (!always && a.month == 0 && a.year == 0)
        return;
    StatementLine l;
    l.TITULO = def.title;
    l.EXTRA = def.extra;
    l.balco = code;
    l.Nome_Conta = def.caption;
    l.Valor2 = a.month;
    l.Valor3 = a.year;
    table->append(l);
}

// The extra-budget title takes the sums of its block; the totals are the sums
// of the title lines.
void closeSide(QList<StatementLine>* lines, const QString& extraTitle, qint64* month, qint64* year) {
    StatementAmounts extra;
    for (const StatementLine& l : *lines)
        if (l.EXTRA && l.balco != extraTitle)
            extra += {l.Valor2, l.Valor3};
    *month = *year = 0;
    for (StatementLine& l : *lines) {
        if (l.balco == extraTitle) {
            l.Valor2 = extra.month;
            l.Valor3 = extra.year;
        }
        if (l.TITULO) {
            *month += l.Valor2;
            *year += l.Valor3;
        }
    }
}

ExpenseBasis g_basis = ExpenseBasis::Committed;

QVariant amountOrBlank(const QList<StatementLine>& side, qsizetype i, bool year) {
    if (i >= side.size())
        return {};
    return (year ? side[i].Valor3 : side[i].Valor2) / 100.0;
}

} // namespace

FinancialStatement statementFromSums(const StatementSums& sums, ExpenseBasis basis) {
    FinancialStatement statement;
    FinancialStatement* st = &statement;
    auto fill = [&](const QList<LineDef>& defs, QList<StatementLine>* table) {
        for (const LineDef& d : defs) {
            if ((d.only == Only::Committed && basis != ExpenseBasis::Committed) ||
                (d.only == Only::Paid && basis != ExpenseBasis::Paid))
                continue;
            Incluir_Conta(table, d, amountsOf(sums, d));
        }
    };
    fill(revenueLines(), &st->revenue);
    fill(expenseLines(), &st->expense);
    closeSide(&st->revenue, QStringLiteral("24"), &st->revenueMonth, &st->revenueYear);
    closeSide(&st->expense, QStringLiteral("23"), &st->expenseMonth, &st->expenseYear);
    return statement;
}

bool buildFinancialStatement(const AnnexRequest& request, ExpenseBasis basis, FinancialStatement* st,
                             QString* error, QList<StatementText>* ran) {
    StatementSums sums;
    if (!readStatementSums(request, basis, &sums, error, ran))
        return false;
    *st = statementFromSums(sums, basis);
    return true;
}

namespace {

AnnexData financialStatement(const AnnexRequest& request) {
    const ExpenseBasis basis = request.option(QStringLiteral("expense")) == QLatin1String("paid")
                                   ? ExpenseBasis::Paid
                                   : ExpenseBasis::Committed;
    FinancialStatement st;
    QString error;
    if (!buildFinancialStatement(request, basis, &st, &error))
        return AnnexData::failed(error);

    // One row per line index: the two sides are independent columns.
    QList<QVariantMap> rows;
    const qsizetype n = qMax(st.revenue.size(), st.expense.size());
    for (qsizetype i = 0; i < n; ++i) {
        QVariantMap r;
        const QList<StatementLine>* sides[] = {&st.revenue, &st.expense};
        const char* const prefix[] = {"R", "D"};
        for (int side = 0; side < 2; ++side) {
            const QString p = QString::fromLatin1(prefix[side]);
            const QList<StatementLine>& lines = *sides[side];
            r.insert(p + QStringLiteral("NOME"), i < lines.size() ? lines[i].Nome_Conta : QString());
            r.insert(p + QStringLiteral("TITULO"), i < lines.size() && lines[i].TITULO);
            r.insert(p + QStringLiteral("MES"), amountOrBlank(lines, i, false));
            r.insert(p + QStringLiteral("ANO"), amountOrBlank(lines, i, true));
        }
        rows << r;
    }
    AnnexData data;
    // The totals: the title lines of each side, summed above.
    data.values = {{QStringLiteral("RMES"), st.revenueMonth / 100.0},
                   {QStringLiteral("RANO"), st.revenueYear / 100.0},
                   {QStringLiteral("DMES"), st.expenseMonth / 100.0},
                   {QStringLiteral("DANO"), st.expenseYear / 100.0}};
    data.rows = std::make_unique<ListCursor>(std::move(rows));
    return data;
}

// One side's three columns: the caption (in bold on a title line), the month, the year.
QList<AnnexColumnDecl> side(const QString& heading, const QString& p, double x, double caption) {
    const QString title = p + QStringLiteral("TITULO");
    const RowCondition isTitle = [title](const ReportRow& row) { return row.value(title).toBool(); };
    const RowCondition notTitle = [title](const ReportRow& row) { return !row.value(title).toBool(); };
    return {annexColumn(QStringLiteral("Títulos"), x, caption, {},
                        {annexValue(p + QStringLiteral("NOME")).bold().when(isTitle),
                         annexValue(p + QStringLiteral("NOME")).when(notTitle)},
                        AnnexTotal::None, heading),
            annexColumn(QStringLiteral("Mes R$"), x + caption, 24, Qt::AlignRight,
                        {annexValue(p + QStringLiteral("MES")).amount(true)}, AnnexTotal::None, heading),
            annexColumn(QStringLiteral("Até o Mês R$"), x + caption + 24, 24, Qt::AlignRight,
                        {annexValue(p + QStringLiteral("ANO")).amount(true)}, AnnexTotal::None, heading)};
}

AnnexBand totals() {
    AnnexBand b{7, {annexRule(0.5)}};
    const char* const prefix[] = {"R", "D"};
    for (int s = 0; s < 2; ++s) {
        AnnexItem caption = annexCaption(QStringLiteral("TOTAL"), s * 3, s * 3, 1.5, 4);
        b.items << caption;
        for (int k = 0; k < 2; ++k)
            b.items << annexFixed(QString::fromLatin1(prefix[s]) + QString::fromLatin1(k ? "ANO" : "MES"),
                                  annexValue(QString()).amount().bold().size(7), s * 3 + 1 + k, s * 3 + 1 + k,
                                  1.5, 4);
    }
    return b;
}

} // namespace

const AnnexDeclaration& financialStatementAnnex() {
    const ReportPageSetup page{QPageSize::Letter};
    const double half = page.bodyWidthMm() / 2, caption = half - 50;
    static const AnnexDeclaration d{
        .name = QStringLiteral("ANEXO IV"),
        .title = QStringLiteral("DEMONSTRATIVO FINANCEIRO"),
        .page = page,
        .compute = financialStatement,
        .columns = side(QStringLiteral("RECEITA"), QStringLiteral("R"), 0, caption) +
                   side(QStringLiteral("DESPESA"), QStringLiteral("D"), half, caption),
        .detail = {.size = 7},
        .summary = {totals()},
    };
    return d;
}

ExpenseBasis keptExpenseBasis() {
    return g_basis;
}

ExpenseBasis askExpenseBasis() {
    UserMessage m;
    m.title = QStringLiteral("TCE/PI");
    m.text = QStringLiteral("Considerar a parte da Despesa pela PAGA ou EMPENHADA ?");
    m.icon = MsgIcon::Information;
    m.buttons = BtnYes | BtnNo;
    m.captions = {{BtnYes, QStringLiteral("&PAGA")}, {BtnNo, QStringLiteral("&EMPENHADA")}};
    const int answer = dialogs().show(m);
    if (answer == BtnYes)
        g_basis = ExpenseBasis::Paid;
    else if (answer == BtnNo)
        g_basis = ExpenseBasis::Committed;
    return g_basis;
}

QString expenseBasisOption(ExpenseBasis basis) {
    return basis == ExpenseBasis::Paid ? QStringLiteral("paid") : QStringLiteral("committed");
}
