#include "annexes/BankReconciliation.h"

#include "annexes/AnnexColumns.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

const QString kTitle = QStringLiteral("CONCILIAÇÃO BANCÁRIA");

// The statement and book balances (1, 6) frame the account; only the items
// in between are listed.
bool listed(const ReportRow& r) {
    const int g = r.value(QStringLiteral("GRUPO")).toInt();
    return g != 1 && g != 6;
}

AnnexColumns columns() {
    AnnexColumns c;
    c.add({}, QStringLiteral("DESCRIÇÃO"), 0, 100)
        .add({}, QStringLiteral("DOCUMENTO"), 102, 30)
        .add({}, QStringLiteral("DATA"), 134, 24)
        .add({}, QStringLiteral("Valor"), 160, 35.9, Qt::AlignRight);
    return c;
}

} // namespace

QString reconciliationDescription(int grupo) {
    switch (grupo) {
    case 2:
        return QStringLiteral("Depósitos Contabilizados e não Creditados em Banco");
    case 3:
        return QStringLiteral("Cheques Emitidos e ainda não debitados pelo Banco");
    default:
        return QString::number(grupo);
    }
}

bool bankAccountExists(const QSqlDatabase& db, const QString& conta) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT SALDO FROM DESCON WHERE CONTA = ?"));
    q.addBindValue(conta);
    return q.exec() && q.next();
}

AnnexReport annexBankReconciliation(const AnnexRequest& request) {
    const AnnexSelection& s = request.selection;
    SqlCondition where = s.linkCondition(QStringLiteral("DC.VINGRUPO"), QStringLiteral("DC.VINCODIGO"), true);
    const QString account = request.option(QStringLiteral("account")).trimmed();
    if (!account.isEmpty())
        where += SqlCondition{QStringLiteral(" AND DC.CONTA = ?"), {account}};
    where += s.entityCondition(QStringLiteral("DC.EMPRESA"));

    QSqlQuery q(request.db);
    q.setForwardOnly(true);
    // Lines of one group keep the procedure's date order whatever the sort does.
    if (!q.prepare(QStringLiteral("SELECT BC.BANCO, BC.NOME, CC.* FROM CONCILIACAO(?) CC "
                                  "INNER JOIN DESCON DC ON DC.CONTA = CC.CONTA "
                                  "INNER JOIN BANCOS BC ON DC.BANCO = BC.BANCO WHERE 1 = 1") +
                   where.text + QStringLiteral(" ORDER BY CC.CONTA, CC.GRUPO, CC.DATA, CC.CHEQUE")))
        return AnnexReport::failed(q.lastError().text());
    q.addBindValue(s.DtFim);
    for (const QVariant& v : where.values)
        q.addBindValue(v);

    AnnexReport report;
    ReportDefinition& def = report.definition;
    def.page.paper = QPageSize::Letter;
    addAnnexHeader(def, request, QStringLiteral("ANEXO I"), kTitle, s.linkLine());
    const AnnexColumns cols = columns();
    const double w = def.page.bodyWidthMm();

    ReportGroup& m_account = def.addGroup(QStringLiteral("CONTA"));
    m_account.newPage = true;
    m_account.addHeader(7).add(cols.field(
                                       0,
                                       [](const ReportRow& r) {
                                           return QVariant(QStringLiteral("Nº DA CONTA / BANCO: ") +
                                                           r.text("CONTA") + QStringLiteral(" / ") +
                                                           r.text("NOME"));
                                       },
                                       1.5, 5)
                                   .bold()
                                   .size(9));
    m_account.addHeader(6)
        .add(cols.caption(0, 2, QStringLiteral("SALDO INICIAL: "), 0.5, 5).bold())
        .add(cols.field(3, QStringLiteral("SALDO"), 0.5, 5).amount().bold());

    ReportGroup& block = def.addGroup(QStringLiteral("GRUPO"));
    block.keepTogether = true;
    ReportBand& titles = block.addHeader(cols.titlesHeight() + 1);
    cols.addTitlesTo(titles, w, 1);
    titles.visibleIf = listed;

    ReportBand& detail = def.addBand(BandKind::Detail, 4.5);
    detail.visibleIf = listed;
    detail
        .add(cols.field(
            0, [](const ReportRow& r) { return QVariant(reconciliationDescription(r.number("GRUPO"))); }, 0,
            4.5))
        .add(cols.field(1, QStringLiteral("CHEQUE"), 0, 4.5))
        .add(cols.field(2, QStringLiteral("DATA"), 0, 4.5).date())
        .add(cols.field(3, QStringLiteral("DEBIT"), 0, 4.5).amount(true))
        .add(cols.field(3, QStringLiteral("CREDIT"), 0, 4.5).amount(true).when([](const ReportRow& r) {
            return r.number("GRUPO") != 3;
        }));

    ReportBand& total = block.addFooter(6);
    total.visibleIf = listed;
    total.add(ReportElement::line(cols.at(3).x, 0.5, w, 0.5))
        .add(cols.caption(0, 2, QStringLiteral("TOTAL"), 1, 4.5).bold())
        .add(cols.sum(3, QStringLiteral("DEBIT"), 1, 4.5).amount(true).bold())
        .add(cols.sum(3, QStringLiteral("CREDIT"), 1, 4.5).amount(true).bold().when([](const ReportRow& r) {
            return r.number("GRUPO") != 3;
        }));

    m_account.addFooter(9)
        .add(ReportElement::line(0, 1, w, 1))
        .add(cols.caption(0, 2, QStringLiteral("SALDO FINAL: "), 2.5, 5).bold())
        .add(cols.field(3, QStringLiteral("SALDO"), 2.5, 5).amount().bold());
    addAnnexSignatures(def, request.client);

    report.csvTitles = cols.csvTitles();
    report.rows = std::make_unique<QueryCursor>(std::move(q));
    return report;
}
