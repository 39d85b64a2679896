// Payments entered on their settlement without being split over the
// commitments, the fault the payments list names so it can be mended: two
// purchases of May, settled and paid by cheque from the city hall's main
// account in May, with no share in RATEIO_PAGAMENTO. Everything else the
// listing annexes show is already in the year (bank and cash movements of
// 1 January and of every month, split payments, commitments paid in a later
// month, cancellations of the kinds OR, ES and GL, commitments carried over).
// Added after everything else from its own random stream; only the account
// the cheques are drawn on has its totals brought up to date. January's and
// March's files do not see any of it.
#include "demo/DemoData.h"

#include <QSqlError>
#include <QSqlQuery>

void DemoData::paymentsWithoutSplit() {
    DemoRandom rnd(0x5E1D0A7B);
    QList<const Allocation*> open;
    for (const Allocation& a : m_allocations)
        if (!a.extra && a.empresa == 1 && a.dotac > 0 && a.elemento() == QLatin1String("30") &&
            a.inserted.month() <= 5)
            open << &a;
    if (open.isEmpty())
        return;
    // Rows copied in after the months took commitment keys of their own.
    QSqlQuery last(m_w.database());
    if (!last.exec(QStringLiteral("SELECT MAX(PKEMP) FROM DESPES")) || !last.next()) {
        m_w.fail(last.lastError().text());
        return;
    }
    m_nextPkemp = qMax(m_nextPkemp, last.value(0).toInt() + 1);
    const QString conta = accountFor(1, QStringLiteral("001"), QStringLiteral("001")).conta;
    for (int i = 0; i < 2; ++i) {
        const Allocation& a = *rnd.pick(open);
        const Supplier& s = m_suppliers[rnd.between(0, 3)]; // companies
        const QDate date = rnd.workday(kYear, 5, 2, 12);
        const QString text =
            QStringLiteral("AQUISICAO DE MATERIAL DE CONSUMO PARA A %1, CONFORME NOTA FISCAL "
                           "APRESENTADA PELO FORNECEDOR %2.")
                .arg(unit(a.codlo).nome, s.nome);
        Commitment c = commit(a, s.codif, rnd.amount(400, 3000), date, text);
        const QDate settled = date.addDays(rnd.between(1, 5));
        const int numsub = settle(c, c.amount, settled, true);
        const QDate paid = settled.addDays(rnd.between(1, 6));
        const int ordpg = m_nextOrdpg++;
        const QString cheque = QString::number(m_nextCheque++);
        m_w.insert("ORDPAG", {{"ORDPG", ordpg},
                              {"EMPRESA", 1},
                              {"DTPAG", paid},
                              {"COMP", QStringLiteral("S")},
                              {"VALOR", c.amount},
                              {"CONTA", conta},
                              {"CHEQN", cheque},
                              {"CODIF", s.codif},
                              {"HISTO", QStringLiteral("PAGAMENTO DO EMPENHO N. %1").arg(c.nempg)}});
        cashMovement(conta, paid, 0, c.amount, s.nome, cheque, paid.addDays(rnd.between(1, 4)), ordpg);
        entry(6, paid, 1, QStringLiteral("322101"),
              accountFor(1, QStringLiteral("001"), QStringLiteral("001")).balco, c.amount,
              QStringLiteral("PAGAMENTO DO EMPENHO N. %1 - %2").arg(c.nempg).arg(s.nome));
        // The payment stands on the settlement only.
        m_w.exec(QStringLiteral("UPDATE DESSUB SET VAPAG = %1, DTPAG = '%2' WHERE PKEMP = %3 AND NUMSUB = %4")
                     .arg(c.amount, 0, 'f', 2)
                     .arg(paid.toString(QStringLiteral("yyyy-MM-dd")))
                     .arg(c.pkemp)
                     .arg(numsub));
        m_w.exec(QStringLiteral("UPDATE DESPES SET SUBEM = 1, DTLIQ = '%1' WHERE PKEMP = %2")
                     .arg(settled.toString(QStringLiteral("yyyy-MM-dd")))
                     .arg(c.pkemp));
    }
    m_w.exec(
        QStringLiteral("UPDATE DESCON D SET CREDI = (SELECT COALESCE(SUM(O.CREDI), 0) FROM ORDCAI O "
                       "WHERE O.CONTA = D.CONTA), DEBIT = (SELECT COALESCE(SUM(O.DEBIT), 0) FROM ORDCAI O "
                       "WHERE O.CONTA = D.CONTA) WHERE D.CONTA = '%1'")
            .arg(conta));
    m_w.exec(QStringLiteral("UPDATE DESCON SET SALDO = CREDI - DEBIT WHERE CONTA = '%1'").arg(conta));
}
