/*
 * Declares ANEXO I. A statement joins the reconciliation procedure's rows for the month's last day
 * with their bank account and bank, filtered by funding link, by an optional account and by
 * entity. The declaration prints the rows grouped by account, one page each, and then by GRUPO.
 * Rows of groups 1 and 6 are hidden as detail, and the account header and footer print a SALDO
 * line in their place. Each listed group gets its own total line.
 */
#include "annexes/BankReconciliation.h"

#include <QSqlQuery>

namespace {

// The statement and book balances (1, 6) frame the account; only the items
// in between are listed.
bool listed(const ReportRow& r) {
    // The detail band and the GRUPO header and footer all use this test. A row whose GRUPO is
    // empty reads as 0 and is listed.
    const int g = r.value(QStringLiteral("GRUPO")).toInt();
    return g != 1 && g != 6;
}

// Deposits not yet credited show what was credited; cheques not yet debited only their debit.
bool showsCredit(const ReportRow& r) {
    // This is used with when() on the Valor column. Every group except 3 prints CREDIT as well as
    // DEBIT in the same cell.
    return r.number("GRUPO") != 3;
}

// Lines of one group keep the procedure's date order whatever the sort does.
AnnexStatement reconciliation(const AnnexRequest& request) {
    const AnnexSelection& s = request.selection;
    // groupAlways is true, so even a blank VGRUPO adds the group condition.
    SqlCondition where = s.linkCondition(QStringLiteral("DC.VINGRUPO"), QStringLiteral("DC.VINCODIGO"), true);
    // A blank account option adds no condition, so every account is listed.
    const QString account = request.option(QStringLiteral("account")).trimmed();
    if (!account.isEmpty())
        where += SqlCondition{QStringLiteral(" AND DC.CONTA = ?"), {account}};
    where += s.entityCondition(QStringLiteral("DC.EMPRESA"));
    // WHERE 1 = 1 lets each appended condition start with " AND". The procedure's placeholder
    // comes first in the text, so DtFim is bound before the condition values, in placeholder
    // order. Ordering by CONTA and then GRUPO puts each account's group 1 row before its items and
    // its group 6 row after them.
    return {QStringLiteral("SELECT BC.BANCO, BC.NOME, CC.* FROM CONCILIACAO(?) CC "
                           "INNER JOIN DESCON DC ON DC.CONTA = CC.CONTA "
                           "INNER JOIN BANCOS BC ON DC.BANCO = BC.BANCO WHERE 1 = 1") +
                where.text + QStringLiteral(" ORDER BY CC.CONTA, CC.GRUPO, CC.DATA, CC.CHEQUE"),
            QVariantList{s.DtFim} + where.values};
}

QVariant accountTitle(const ReportRow& r) {
    // Gives "Nº DA CONTA / BANCO: <account> / <bank name>" for the account header.
    return QStringLiteral("Nº DA CONTA / BANCO: ") + r.text("CONTA") + QStringLiteral(" / ") + r.text("NOME");
}

AnnexBand balanceLine(const QString& caption, double height, double y, double ruleAt) {
    AnnexBand b{height, {}};
    // A negative ruleAt draws no rule. The opening line passes -1 and the closing line puts a rule
    // at 1.
    if (ruleAt >= 0)
        b.items << annexRule(ruleAt);
    b.items << annexCaption(caption, 0, 2, y, 5) << annexField(annexValue("SALDO").amount().bold(), 3, y, 5);
    return b;
}

} // namespace

QString reconciliationDescription(int grupo) {
    switch (grupo) {
    case 2:
        return QStringLiteral("Depósitos Contabilizados e não Creditados em Banco");
    case 3:
        return QStringLiteral("Cheques Emitidos e ainda não debitados pelo Banco");
    // Groups other than 2 and 3 print their number, so a group 4 row reads "4".
    default:
        return QString::number(grupo);
    }
}

bool bankAccountExists(const QSqlDatabase& db, const QString& conta) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT SALDO FROM DESCON WHERE CONTA = ?"));
    q.addBindValue(conta);
    // A failed statement and a missing account both give false.
    return q.exec() && q.next();
}

const AnnexDeclaration& bankReconciliationAnnex() {
    // The declaration is built on the first call and shared afterwards. The Valor column stacks
    // DEBIT and CREDIT in one cell and totals them with SumOrBlank.
    static const AnnexDeclaration d{
        .name = QStringLiteral("ANEXO I"),
        .title = QStringLiteral("CONCILIAÇÃO BANCÁRIA"),
        .page = {QPageSize::Letter},
        .statement = reconciliation,
        .titlesBand = false,
        .columns = {annexColumn(QStringLiteral("DESCRIÇÃO"), 0, 100, {}, {annexValue([](const ReportRow& r) {
                                    return QVariant(reconciliationDescription(r.number("GRUPO")));
                                })}),
                    annexColumn(QStringLiteral("DOCUMENTO"), 102, 30, {}, {annexValue("CHEQUE")}),
                    annexColumn(QStringLiteral("DATA"), 134, 24, {}, {annexValue("DATA").date()}),
                    annexColumn(QStringLiteral("Valor"), 160, 35.9, Qt::AlignRight,
                                {annexValue("DEBIT").amount(true),
                                 annexValue("CREDIT").amount(true).when(showsCredit)},
                                AnnexTotal::SumOrBlank)},
        .detail = {.height = 4.5, .visibleIf = listed},
        .groups = {{.column = QStringLiteral("CONTA"),
                    .newPage = true,
                    .headers = {{7, {annexField(annexValue(accountTitle).bold().size(9), 0, 1.5, 5)}},
                                balanceLine(QStringLiteral("SALDO INICIAL: "), 6, 0.5, -1)},
                    .footers = {balanceLine(QStringLiteral("SALDO FINAL: "), 9, 2.5, 1)}},
                   {.column = QStringLiteral("GRUPO"),
                    .keepTogether = true,
                    .headers = {{.height = 1, .visibleIf = listed, .titlesAt = 1}},
                    .footers = {{6,
                                 {annexRule(0.5, 3), annexCaption(QStringLiteral("TOTAL"), 0, 2, 1, 4.5),
                                  annexTotals(ReportElement().bold(), 1, 4.5)},
                                 listed}}}},
    };
    return d;
}
