// The year's results in the demo journal, for the trial balance annex: the
// results of the year before opened on 1 January, the economic result of the
// year found on 31 December, and the suite's own closing entries (types 34 to
// 36) that the annex must leave out. The opening entries carry no entity, as
// the suite posts them, so no entity's delivery file sees them; everything
// else is dated 31 December. Earlier months' files are unchanged.
#include "demo/DemoData.h"

namespace {

const QString kJan1 = QStringLiteral("'01.01.2011'");
const QString kDec31 = QStringLiteral("'31.12.2011'");

// One posting whose amount is a statement over the journal as it stands, so
// that it follows whatever the year holds at every demo size. Nothing is
// posted when the amount is zero.
struct Posting {
    int ie;
    int imp;
    int seq;
    QString date;    // a quoted literal
    QString empresa; // "NULL" or the number
    QString balco;
    bool debit;
    QString amount; // SQL expression
    QString text;
};

QString postingSql(const Posting& p, const QString& titco) {
    const QString amount = QStringLiteral("(") + p.amount + QStringLiteral(")");
    return QStringLiteral(
               "INSERT INTO CONDIA (BALCO, TITCO, DATAE, HISTO, DEBIT, CREDI, IE, DISCRI, IMP, SEQ, TIPO, "
               "AUTOMA, EMPRESA) SELECT '%1', '%2', %3, %4, %5, %6, %7, '%8', %9, %10, '%11', 'S', %12 FROM "
               "RDB$DATABASE WHERE COALESCE(%13, 0) <> 0")
        .arg(p.balco, titco, p.date)
        .arg(100 + p.ie)
        .arg(p.debit ? amount : QStringLiteral("0"), p.debit ? QStringLiteral("0") : amount)
        .arg(p.ie)
        .arg(p.text)
        .arg(p.imp)
        .arg(p.seq)
        .arg(p.ie < 4 ? QStringLiteral("A") : QStringLiteral("M"), p.empresa, amount);
}

QString sumOf(const QString& expression, const QString& balco, const QString& where) {
    return QStringLiteral("(SELECT COALESCE(SUM(%1), 0) FROM CONDIA WHERE BALCO = '%2' AND %3)")
        .arg(expression, balco, where);
}

} // namespace

void DemoData::annexJournal() {
    DemoRandom rnd(0xA7E3011);
    auto post = [this](const Posting& p) { m_w.exec(postingSql(p, m_chart.value(p.balco))); };
    const QString opening = QStringLiteral("DATAE = ") + kJan1 + QStringLiteral(" AND IE IN (1, 2, 3)");

    // 1 January: the patrimonial results carried from the year before. What
    // the banks' opening credited to 351101 is brought back to a surplus, and
    // what the carried-over commitments debited to 361101 to a smaller deficit.
    const double surplus = rnd.amount(60000, 150000);
    const double deficit = rnd.amount(10000, 50000);
    const QString toSurplus = sumOf(QStringLiteral("CREDI - DEBIT"), QStringLiteral("351101"), opening) +
                              QStringLiteral(" + %1").arg(surplus, 0, 'f', 2);
    const QString toDeficit = sumOf(QStringLiteral("DEBIT - CREDI"), QStringLiteral("361101"), opening) +
                              QStringLiteral(" + %1").arg(deficit, 0, 'f', 2);
    int imp = ++m_entryNumber[1];
    const QString carried = QStringLiteral("ABERTURA DO EXERCICIO - RESULTADO PATRIMONIAL ACUMULADO");
    // The counterpart first: each amount is read before its own account moves.
    post({1, imp, 1, kJan1, QStringLiteral("NULL"), QStringLiteral("391101"), false, toSurplus, carried});
    post({1, imp, 2, kJan1, QStringLiteral("NULL"), QStringLiteral("351101"), true, toSurplus, carried});
    imp = ++m_entryNumber[1];
    post({1, imp, 1, kJan1, QStringLiteral("NULL"), QStringLiteral("391101"), true, toDeficit, carried});
    post({1, imp, 2, kJan1, QStringLiteral("NULL"), QStringLiteral("361101"), false, toDeficit, carried});

    // 31 December, per entity: revenue and expense are brought to the result
    // account, whose balance is the economic result the annex closes.
    for (const Entity& e : m_entities) {
        const QString empresa = QString::number(e.empresa);
        const QString ofEntity = QStringLiteral("EMPRESA = ") + empresa;
        const QString text = QStringLiteral("APURACAO DO RESULTADO ECONOMICO DO EXERCICIO");
        imp = ++m_entryNumber[12];
        const QString revenue = sumOf(QStringLiteral("CREDI - DEBIT"), QStringLiteral("411101"), ofEntity);
        post({12, imp, 1, kDec31, empresa, QStringLiteral("491101"), false, revenue, text});
        post({12, imp, 2, kDec31, empresa, QStringLiteral("411101"), true, revenue, text});
        for (const char* account : {"421101", "422101"}) {
            imp = ++m_entryNumber[12];
            const QString expense =
                sumOf(QStringLiteral("DEBIT - CREDI"), QString::fromLatin1(account), ofEntity);
            post({12, imp, 1, kDec31, empresa, QStringLiteral("491101"), true, expense, text});
            post({12, imp, 2, kDec31, empresa, QString::fromLatin1(account), false, expense, text});
        }
        // The suite's own closing of the year, which the annex simulates instead.
        const struct {
            int ie;
            const char* debit;
            const char* credit;
            const char* text;
        } closing[] = {{34, "212101", "121101", "ENCERRAMENTO DO SISTEMA ORCAMENTARIO"},
                       {35, "491101", "391101", "ENCERRAMENTO DO SISTEMA DE RESULTADO"},
                       {36, "122101", "112101", "ENCERRAMENTO DO SISTEMA FINANCEIRO"}};
        for (const auto& c : closing) {
            const QString amount = QString::number(rnd.amount(1000, 90000), 'f', 2);
            imp = ++m_entryNumber[12];
            post({c.ie, imp, 1, kDec31, empresa, QString::fromLatin1(c.debit), true, amount,
                  QString::fromLatin1(c.text)});
            post({c.ie, imp, 2, kDec31, empresa, QString::fromLatin1(c.credit), false, amount,
                  QString::fromLatin1(c.text)});
        }
    }
}
