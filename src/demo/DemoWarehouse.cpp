// The warehouse's flow beside the regular monthly entries and exits: the
// hospital kitchen of the health fund draws rice and beans every month, so
// those products go to two destinations of two entities in each month; a
// delivery of April is dated in April and received in May; a requisition of
// June is still open (neither entry nor exit) and moves no stock. No delivery
// file reads these tables.
#include "demo/DemoData.h"

void DemoData::warehouseFlow() {
    DemoRandom rnd(0x57A0C4D2);
    m_w.insert("CENTROCUSTO", {{"CODCCUSTO", 3},
                               {"DESTINO", QStringLiteral("000000002")},
                               {"DESCR", QStringLiteral("COZINHA DO HOSPITAL MUNICIPAL")}});
    struct Item {
        const char* code;
        double price;
    };
    const Item kitchen[] = {{"00100100001", 2.35}, {"00100100002", 4.10}};
    int requi = 100;
    auto requisition = [&](const QDate& date, const QVariant& delivered, const char* entr, const char* said) {
        m_w.insert("REQUI", {{"REQUI", ++requi},
                             {"DATAE", date},
                             {"DTPAG", delivered},
                             {"ENTR", QString::fromLatin1(entr)},
                             {"SAID", QString::fromLatin1(said)},
                             {"EMPRESA", 3}});
    };
    auto item = [&](const Item& i, double in, double out, int centre) {
        m_w.insert("ICADREQ", {{"REQUI", requi},
                               {"CADPRO", QString::fromLatin1(i.code)},
                               {"QUAN1", in},
                               {"QUAN2", out},
                               {"VATO1", cents(in * i.price)},
                               {"CODCCUSTO", centre}});
    };
    for (int m = 1; m <= 12; ++m) {
        const QDate date = rnd.workday(kYear, m, 12, 24);
        requisition(date, date, "N", "S");
        for (const Item& i : kitchen)
            item(i, 0, rnd.between(10, 30), 3);
    }
    const QDate dated(kYear, 4, 28), received(kYear, 5, 3);
    requisition(dated, received, "S", "N");
    item({"00100100003", 11.90}, rnd.between(20, 40), 0, 1);
    requisition(QDate(kYear, 6, 15), QVariant(QMetaType(QMetaType::QDate)), "N", "N");
    item(kitchen[0], rnd.between(100, 200), 0, 3);
}
