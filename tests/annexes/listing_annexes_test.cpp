// Annexes VIII (commitments issued) and XII (commitments still to be paid) on
// a small year: kinds, cancellations, payments of the month, carried-over
// commitments, funding-link and entity filters.
#include "AnnexTestRequest.h"
#include "annexes/CashBook.h"
#include "annexes/CommitmentsIssued.h"
#include "annexes/CommitmentsToPay.h"
#include "annexes/PaymentsMade.h"

#include "DatabaseTestCase.h"

#include <gtest/gtest.h>

namespace {

// Every test starts from the March 2011 commitments seeded here. Listings print NEMPG, so
// commitment key 5 lists as 14 and key 7 as 90001.
class ListingAnnexes : public DatabaseTestCase {
protected:
    void SetUp() override {
        DatabaseTestCase::SetUp();
        exec("INSERT INTO DESFOR (CODIF, NOME) VALUES (1, 'PAPELARIA CENTRAL')");
        exec("INSERT INTO DESFOR (CODIF, NOME) VALUES (2, 'POSTO BOA VIAGEM')");
        // The unit prints as PODER.ORGAO.UNIDADE ("02.001.01") in Annex VIII and as CODLO
        // ("02001") in Annex XII.
        const char* sheet =
            "INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, PROJATIV, EXTRA, "
            "BALCO, VINGRUPO, VINCODIGO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
        // Allocation 1 is entity 1 with link 001/001, and 2 is entity 2 with 002/010. Allocation 3
        // is an extra-budget sheet on ledger 321101 with 001/002, and 4 has no link group.
        exec(sheet, {1, 1, "02", "001", "01", "02001", "04", "2001", "N", "", "001", "001"});
        exec(sheet, {2, 2, "01", "001", "01", "01001", "01", "2002", "N", "", "002", "010"});
        exec(sheet, {3, 1, "02", "001", "01", "02001", "04", "2001", "S", "321101", "001", "002"});
        // A typed null string binds as SQL NULL, leaving allocation 4 without a link.
        const QVariant noText(QMetaType(QMetaType::QString));
        exec(sheet, {4, 1, "02", "001", "01", "02001", "04", "2001", "N", "", noText, noText});
        // PKEMP is the key that RATEIO_PAGAMENTO refers to, and NEMPG the number printed. PKEMPA
        // is the commitment a cancellation reduces, and CATEC the expense element shown.
        const char* commitment =
            "INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, CODIF, TPEM, DATAE, VADEM, CATEC, "
            "VINGRUPO, VINCODIGO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
        const QVariant none(QMetaType(QMetaType::Int));
        exec(commitment, {1, none, 10, 1, 1, "OR", QDate(2011, 3, 5), 1000.0, "3.3.90.30.00", "001", "001"});
        exec(commitment, {2, none, 11, 1, 2, "ES", QDate(2011, 3, 10), 500.0, "3.3.90.30.00", "001", "001"});
        // Cancels 200 of commitment 1. Annex VIII lists it on its own line (12), while Annex XII
        // nets it into 10's 800.
        exec(commitment, {3, 1, 12, 1, 1, "AN", QDate(2011, 3, 20), -200.0, "3.3.90.30.00", "001", "001"});
        exec(commitment, {4, none, 13, 2, 2, "GL", QDate(2011, 3, 15), 300.0, "3.1.90.11.00", "002", "010"});
        // Its own link code differs from its allocation's: the allocation's counts.
        exec(commitment, {5, none, 14, 1, 1, "AD", QDate(2011, 3, 15), 50.0, "3.3.90.14.00", "001", "010"});
        // Dated April, so March's listings leave it out.
        exec(commitment, {6, none, 15, 1, 1, "OR", QDate(2011, 4, 2), 70.0, "3.3.90.30.00", "001", "001"});
        // A commitment of 2010 on the extra-budget allocation. Annex XII lists it only with
        // "all-years": 800 − 300 paid in February = 500.
        exec(commitment,
             {7, none, 90001, 3, 2, "OR", QDate(2010, 11, 10), 800.0, "3.3.90.39.00", "001", "002"});
        // Without a funding-link group: on the allocation, on the commitment.
        exec(commitment, {8, none, 16, 4, 1, "AD", QDate(2011, 3, 16), 60.0, "3.3.90.14.00", "001", "001"});
        exec(commitment, {9, none, 17, 1, 1, "AD", QDate(2011, 3, 16), 70.0, "3.3.90.14.00", noText, noText});
        const char* payment =
            "INSERT INTO RATEIO_PAGAMENTO (PKEMP, NUMSUB, VALOR, DTLAN) VALUES (?, 1, ?, ?)";
        // 400 paid in March leaves 600 to pay on commitment 10.
        exec(payment, {1, 400.0, QDate(2011, 3, 25)});
        // Paid in April: March shows it wholly to pay.
        exec(payment, {2, 500.0, QDate(2011, 4, 5)});
        // Paid before March, leaving commitment 90001 with 500 to pay.
        exec(payment, {7, 300.0, QDate(2011, 2, 10)});
    }

    // Builds the request for the given annex and options (March by default), then renders it so
    // tests can read both the CSV and the pages.
    AnnexOutput run(const AnnexDeclaration& (*annex)(), const AnnexOptions& options,
                    const QString& entity = "00 - CONSOLIDADO", const QString& group = {},
                    const QString& code = {}, int month = 3) {
        AnnexRequest r = annexRequest(db, month, entity, group, code, options);
        AnnexReport report = buildAnnex(annex(), r);
        return renderAnnex(report);
    }

    // Titles first, then every row, each joined with ';' as in the expected lists.
    static QStringList lines(const AnnexOutput& out) {
        QStringList l{out.csv.titles.join(';')};
        for (const QStringList& row : out.csv.rows)
            l << row.join(';');
        return l;
    }
};

TEST_F(ListingAnnexes, CommitmentsIssuedShowOnlyTheMonthsPayments) {
    const AnnexOutput out = run(&commitmentsIssuedAnnex, {});
    ASSERT_TRUE(out.ok()) << out.document.error.toStdString();
    // Total 1000 + 500 − 200 + 300 = 1600, with 400 paid and 1200 to pay. Commitment 11's April
    // payment leaves its paid cell empty.
    EXPECT_EQ(
        lines(out),
        (QStringList{QString::fromUtf8("Nº do Empenho;Data do Empenho;Unid. Orç.;Função;Proj./Ativ.;Elem. de "
                                       "Despesa;Valor Empenhado;Valor Pago;Valor a Pagar;Nome do Credor"),
                     "10;05/03/2011;02.001.01;04;2001;3.3.90.30.00;1000,00;400,00;600,00;PAPELARIA CENTRAL",
                     "11;10/03/2011;02.001.01;04;2001;3.3.90.30.00;500,00;;500,00;POSTO BOA VIAGEM",
                     "12;20/03/2011;02.001.01;04;2001;3.3.90.30.00;-200,00;;-200,00;PAPELARIA CENTRAL",
                     "13;15/03/2011;01.001.01;01;2002;3.1.90.11.00;300,00;;300,00;POSTO BOA VIAGEM",
                     "Total Geral;;;;;;1600,00;400,00;1200,00;"}))
        << lines(out).join('\n').toStdString();
    const QString page = out.document.pageText(0);
    EXPECT_TRUE(page.contains(QString::fromUtf8("RELAÇÃO DE EMPENHOS EMITIDOS")));
    EXPECT_TRUE(page.contains("1.600,00"));

    // The first cell of every row, the total row included.
    auto numbers = [](const AnnexOutput& o) {
        QStringList n;
        for (const QStringList& row : o.csv.rows)
            n << row[0];
        return n;
    };
    // hide-cancellations drops 12.
    EXPECT_EQ(numbers(run(&commitmentsIssuedAnnex, {{"hide-cancellations", "1"}})),
              (QStringList{"10", "11", "13", "Total Geral"}));
    // Entity 2 and link group 002 both leave only commitment 13, on allocation 2.
    EXPECT_EQ(numbers(run(&commitmentsIssuedAnnex, {}, "02 - CAMARA")), (QStringList{"13", "Total Geral"}));
    EXPECT_EQ(numbers(run(&commitmentsIssuedAnnex, {}, "00 - CONSOLIDADO", "002")),
              (QStringList{"13", "Total Geral"}));
}

TEST_F(ListingAnnexes, CommitmentsToPayGroupByTheAllocationsLink) {
    const AnnexOutput out = run(&commitmentsToPayAnnex, {});
    ASSERT_TRUE(out.ok()) << out.document.error.toStdString();
    // Rows group by the allocation's link ("001 001", "002 010"), with a subtotal after each
    // group. Commitment 10 shows 1000 − 200 = 800 with 400 to pay, and 11's April payment is
    // ignored in March. Totals: 1350 + 300 = 1650 and 950 + 300 = 1250.
    EXPECT_EQ(lines(out),
              (QStringList{QString::fromUtf8(
                               "Fonte de Recurso;Nº do Empenho;Data do Empenho;Nome do Credor;Unid. "
                               "Orç.;Função;Proj./ Ativ.;Elem. de Despesa;Valor Empenhado;Valor a Pagar"),
                           "001 001;10;05/03/2011;PAPELARIA CENTRAL;02001;04;2001;3.3.90.30.00;800,00;400,00",
                           "001 001;11;10/03/2011;POSTO BOA VIAGEM;02001;04;2001;3.3.90.30.00;500,00;500,00",
                           "001 001;14;15/03/2011;PAPELARIA CENTRAL;02001;04;2001;3.3.90.14.00;50,00;50,00",
                           "Sub Total Geral;;;;;;;;1350,00;950,00",
                           "002 010;13;15/03/2011;POSTO BOA VIAGEM;01001;01;2002;3.1.90.11.00;300,00;300,00",
                           "Sub Total Geral;;;;;;;;300,00;300,00", "Total Geral;;;;;;;;1650,00;1250,00"}))
        << lines(out).join('\n').toStdString();
    EXPECT_TRUE(out.document.pageText(0).contains(QString::fromUtf8("Exercício : 2011")));

    // Every year: the carried-over commitment of the extra-budget sheet 3211.. too.
    const AnnexOutput all = run(&commitmentsToPayAnnex, {{"all-years", "1"}});
    ASSERT_TRUE(all.ok());
    EXPECT_TRUE(lines(all).contains(
        "001 002;90001;10/11/2010;POSTO BOA VIAGEM;02001;04;2001;3.3.90.39.00;800,00;500,00"))
        << lines(all).join('\n').toStdString();
    // The link code filters the code the report groups by: the allocation's
    // (commitment 14 carries 010 itself, on an allocation of 001). Without a
    // group (on the allocation or the commitment) nothing is listed above.
    const AnnexOutput code = run(&commitmentsToPayAnnex, {}, "00 - CONSOLIDADO", {}, "010");
    // Code 010 keeps commitment 13 with its subtotal and total: three rows.
    ASSERT_TRUE(code.ok());
    ASSERT_EQ(code.csv.rows.size(), 3);
    EXPECT_EQ(code.csv.rows[0][1], "13");
    // Entity 2 gives the same three rows.
    EXPECT_EQ(run(&commitmentsToPayAnnex, {}, "02 - CAMARA").csv.rows.size(), 3);
}

TEST_F(ListingAnnexes, PaymentsMadeListTheSplitSharesAndNameTheOthers) {
    // Shares of commitment 1's second settlement: one with a check and an account, one with no
    // account.
    const char* share =
        "INSERT INTO RATEIO_PAGAMENTO (PKEMP, NUMSUB, VALOR, DESCO, CHEQN, CONTA, DTLAN) VALUES (?, ?, ?, "
        "?, ?, ?, ?)";
    const QVariant none(QMetaType(QMetaType::QString));
    exec(share, {1, 2, 100.0, 10.0, "850010", "1234-5", QDate(2011, 3, 28)});
    exec(share, {1, 2, 15.0, 5.0, "DESCONTO", none, QDate(2011, 3, 28)});
    // A March share of commitment 7 (90001), the only extra-budget payment.
    exec(share, {7, 1, 50.0, 0.0, "850020", "1234-5", QDate(2011, 3, 20)});
    const char* settlement = "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, DTPAG) VALUES (?, ?, ?, ?, ?)";
    exec(settlement, {1, 2, QDate(2011, 3, 20), 115.0, QDate(2011, 3, 28)});
    // Commitment 4 (number 13) has a settlement paid on 30 March but no share row, which is what
    // unsplitPayments reports below.
    exec(settlement, {4, 1, QDate(2011, 3, 20), 300.0, QDate(2011, 3, 30)});
    // A settlement of commitment 2 paid in April, outside March.
    exec(settlement, {2, 1, QDate(2011, 3, 20), 500.0, QDate(2011, 4, 5)});

    const AnnexOutput out = run(&paymentsMadeAnnex, {{"kinds", "budget"}});
    ASSERT_TRUE(out.ok()) << out.document.error.toStdString();
    // 400 + 100 + 15 = 515. The setup's share, with no check or account, comes first.
    EXPECT_EQ(lines(out),
              (QStringList{QString::fromUtf8("Nº do Empenho;Data do Empenho;Valor Pago;Descontos;Data do "
                                             "Pagamento;Conta Pagadora;Nº do Documento;Credor"),
                           "10;05/03/2011;400,00;0,00;25/03/2011;;;PAPELARIA CENTRAL",
                           "10;05/03/2011;100,00;10,00;28/03/2011;1234-5;850010;PAPELARIA CENTRAL",
                           "10;05/03/2011;15,00;0,00;28/03/2011;;DESCONTO;PAPELARIA CENTRAL",
                           "Total Geral;;515,00;10,00;;;;"}))
        << lines(out).join('\n').toStdString();
    EXPECT_TRUE(out.document.pageText(0).contains(QString::fromUtf8("ORÇAMENTÁRIA")));
    const AnnexOutput extra = run(&paymentsMadeAnnex, {{"kinds", "extra"}});
    // The 90001 share and the total.
    ASSERT_EQ(extra.csv.rows.size(), 2);
    EXPECT_EQ(extra.csv.rows[0][0], "90001");
    // Neither box ticked: both kinds, under the kind line "Orçamentário".
    const AnnexOutput neither = run(&paymentsMadeAnnex, {{"kinds", "none"}});
    // The three budget shares, the extra-budget share and the total.
    EXPECT_EQ(neither.csv.rows.size(), 5);
    EXPECT_TRUE(neither.document.pageText(0).contains(QString::fromUtf8("Orçamentário")));
    EXPECT_EQ(run(&paymentsMadeAnnex, {{"kinds", "budget,extra"}}).csv.rows.size(), 5);

    AnnexSelection march = AnnexSelection::of(3, "2011");
    // Only commitment 13's March settlement lacks share rows.
    EXPECT_EQ(unsplitPayments(db, march), QList<int>{13});
    // The message ends with the numbers joined by ", ".
    EXPECT_TRUE(unsplitPaymentsMessage({13, 20}).endsWith("Empenhos: 13, 20"));
}

TEST_F(ListingAnnexes, CashBookBalancesEveryLineFromTheBalanceBefore) {
    const char* account =
        "INSERT INTO DESCON (CONTA, BANCO, BALCO, EMPRESA, VINGRUPO) VALUES (?, ?, ?, 1, '001')";
    exec(account, {"0000-0", "000", "311101"});
    exec(account, {"1234-5", "001", "311201"});
    const char* move =
        "INSERT INTO ORDCAI (CONTA, DTLAN, CREDI, DEBIT, CHEQN, NOME) VALUES (?, ?, ?, ?, ?, ?)";
    const QVariant none(QMetaType(QMetaType::QString));
    // The opening movements leave DEBIT empty: the balance before still counts them.
    const QVariant empty(QMetaType(QMetaType::Double));
    exec(move, {"0000-0", QDate(2011, 1, 1), 1000.0, empty, none, "SALDO ANTERIOR"});
    exec(move, {"1234-5", QDate(2011, 1, 1), 1000.0, empty, none, "SALDO ANTERIOR"});
    exec(move, {"1234-5", QDate(2011, 1, 10), 0.0, 200.0, "850001", "PAGAMENTO"});
    exec(move, {"0000-0", QDate(2011, 1, 15), 50.5, 0.0, none, "RECEITA"});
    // Dated February, outside the January book.
    exec(move, {"0000-0", QDate(2011, 2, 1), 0.0, 10.0, none, "DEPOIS"});

    // January: the movements of the 1st are in the balance before, not listed.
    const QStringList expected{
        QString::fromUtf8("Nº de Oper.;Data;Histórico;Doc. de Sustentação;Débito;Crédito;Saldo Final"),
        "Saldo Anterior;;;;;;2000,00", "00001;10/01/2011;PAGAMENTO;850001;;200,00;1800,00",
        "00002;15/01/2011;RECEITA;;50,50;;1850,50", "Saldo Seguinte;;;;;;1850,50"};
    // The balance before is the 1000 + 1000 of the 1st. Each credit shows under "Débito" and each
    // debit under "Crédito", and the running balance follows: 2000 − 200 = 1800, then 1800 + 50.50
    // = 1850.50.
    const AnnexOutput out = run(&cashBookAnnex, {}, "00 - CONSOLIDADO", {}, {}, 1);
    ASSERT_TRUE(out.ok()) << out.document.error.toStdString();
    EXPECT_EQ(lines(out), expected) << lines(out).join('\n').toStdString();
    // A second run numbers from 00001 again.
    EXPECT_EQ(lines(run(&cashBookAnnex, {}, "00 - CONSOLIDADO", {}, {}, 1)), expected)
        << "numbered from 00001 again";
    // cash-only keeps account 0000-0 alone: 1000 before, 1050.50 after.
    EXPECT_EQ(lines(run(&cashBookAnnex, {{"cash-only", "1"}}, "00 - CONSOLIDADO", {}, {}, 1)),
              (QStringList{expected[0], "Saldo Anterior;;;;;;1000,00",
                           "00001;15/01/2011;RECEITA;;50,50;;1050,50", "Saldo Seguinte;;;;;;1050,50"}));
    const QString page = out.document.pageText(0);
    EXPECT_TRUE(page.contains("Saldo Anterior")) << page.toStdString();
}

} // namespace
