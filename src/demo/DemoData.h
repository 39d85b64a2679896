#pragma once
// The demo municipality's accounting data for one fiscal year: entities,
// budget units and budget, chart of accounts, bank accounts, suppliers, the
// module's registers, and a year of movements (revenue, commitments with
// annulments, settlements, payments from bank and cash with withholdings,
// extra-budget receipts and payments, commitments carried over from the year
// before, decrees, journal entries, bank reconciliation items).
//
// Deterministic: a fixed seed, no clock. `size` multiplies the commitments
// (other than the payroll), their payments and journal entries.
//
// The data are shaped so that a March export passes every pre-flight check
// and fills every file, with a few realistic faults for the error log: a
// creditor without CPF/CNPJ, a commitment history under 50 characters, a
// budget unit without expense authoriser, a supplier registered twice, a bank
// account opened in March without its SAGRES type.

#include "demo/DemoCodeLists.h"
#include "demo/DemoRandom.h"
#include "demo/DemoWriter.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class DemoData {
public:
    DemoData(QSqlDatabase db, int size);

    // Inserts everything (the caller owns the transaction).
    bool fill(QString* error);
    qint64 rowCount() const { return m_w.rowCount(); }

    // SAGRES codes and names of the budget revenue in use (the court's code
    // list must hold them).
    CodeList budgetRevenueCodes() const;
    // The city hall's SAGRES code ("Unidade Gestora").
    static int cityHallCode();

    static constexpr int kYear = 2011;

    struct Entity {
        int empresa;
        QString nome;
        int sagres;
        QString cnpj;
    };
    struct Unit {
        QString codlo;
        QString nome;
        int empresa;
        QDate inserted;
        int sagres() const { return codlo.mid(1, 5).toInt(); }
    };
    struct Link {
        QString grupo, codigo, nome, tce;
    };
    struct Account {
        QString conta, banco, agencia, recur, balco;
        int empresa;
        QString classpi;
        double saldo;
        QString grupo, codigo;
        QDate inserted;
        bool cash() const { return balco.startsWith(QLatin1String("3111")); }
    };
    struct Allocation {
        int ficha;
        int empresa;
        QString codlo, funcao, subfuncao, programa, projativ;
        QString nature; // C.G.MM.EE
        double dotac;
        QString grupo, codigo; // funding link
        bool extra;
        QString balco, codTce;
        QDate inserted;
        QString categoria() const { return nature.mid(0, 1); }
        QString grupoDespesa() const { return nature.mid(2, 1); }
        QString modalidade() const { return nature.mid(4, 2); }
        QString elemento() const { return nature.mid(7, 2); }
    };
    struct RevenueSheet {
        int ficha;
        QString codre;
        int empresa;
        bool extra;
        QString balco;
        double totor;
        QString conta; // account that receives it
        QString codTce;
    };
    struct Supplier {
        int codif;
        QString nome, insmf, cidade, uf;
        bool person;
    };

private:
    // structure (DemoStructure.cpp)
    void client();
    void entitiesAndUnits();
    void programmes();
    void fundingLinks();
    void chartOfAccounts();
    void chartAccount(const QString& balco, const QString& titco, const QString& dc, const QDate& inserted);
    void bankAccounts();
    void insertAccount(const Account& a);
    void revenue();
    void allocations();
    void insertBudgetAllocation(const Allocation& a, const QString& orgao, bool special);
    void suppliers();
    void plansAndDecrees();
    void registers();
    void stock();

    // movements (DemoMovements.cpp)
    void openingBalances();
    void carriedOver();
    void month(int m);
    void monthRevenue(int m);
    void payroll(int m);
    void purchases(int m);
    void travelAllowances(int m);
    void consignments(int m);
    void transfers(int m);
    void carriedOverMonth(int m);
    void bankFees(int m);
    void marchReversals();

    // the year's results for the annexes (DemoAnnexes.cpp)
    void annexJournal();
    // the warehouse's requisitions for the stock flow annex (DemoWarehouse.cpp)
    void warehouseFlow();
    // payments not split over their commitments, for the payments list (DemoUnsplitPayments.cpp)
    void paymentsWithoutSplit();
    // credits of every kind under two laws, intra-budget revenue, a collection
    // and a bound bank account, a short-term credit operation (DemoBudgetExecution.cpp)
    void budgetExecutionYear();
    void moreAccountsAndExtraBudget();
    void contingencyReserve();
    void revenueDeduction();

    // one commitment and what follows it
    struct Commitment {
        int pkemp = 0;
        int nempg = 0;
        const Allocation* alloc = nullptr; // the sheet it is charged to
        const Allocation* origin =
            nullptr; // its classification (the year's sheet, or 2010's for carried-over)
        int codif = 0;
        double amount = 0;
        QDate date;
        QString tpem;
        int settlements = 0;
        double settled = 0;
        double paid = 0;
    };
    Commitment commit(const Allocation& a, int codif, double amount, const QDate& date,
                      const QString& history, const QString& tpem = QStringLiteral("OR"),
                      const Allocation* origin = nullptr);
    void insertCommitment(const Commitment& c, double vadem, int pkempa, const QString& history);
    void annul(Commitment& c, double amount, const QDate& date);
    int settle(Commitment& c, double amount, const QDate& date, bool withInvoice = false);
    void reverseSettlement(Commitment& c, int numsub, double amount, const QDate& date);
    // Pays settlement `numsub`: `gross` less the withholdings, from `conta`.
    void pay(Commitment& c, int numsub, double gross, const QDate& date, const QString& conta,
             double inss = 0, double iss = 0, double irrf = 0);
    // Gives back a cheque that was not cashed: the net share comes back.
    void reversePayment(Commitment& c, int numsub, double net, const QDate& date, const QString& conta);
    // The usual road after a commitment: settlement(s), payment(s), withholdings.
    void followUp(Commitment& c, bool pay = true);

    // journal: one entry (IE, IMP) with its postings
    void entry(int ie, const QDate& date, int empresa, const QString& debit, const QString& credit,
               double amount, const QString& text);
    // bank and cash movements
    void cashMovement(const QString& conta, const QDate& date, double credi, double debit,
                      const QString& name, const QString& cheque, const QDate& cleared, int ordpg = 0);

    const Account& accountFor(int empresa, const QString& grupo, const QString& codigo) const;
    const Account& cashAccount(int empresa) const;
    const RevenueSheet& revenueSheet(const QString& codre, int empresa = 1) const;
    const Allocation& extraSheet(int empresa, const QString& balco) const;
    const Unit& unit(const QString& codlo) const;
    int supplierFor(const Allocation& a);
    QString history(const Allocation& a, const Supplier& s);

    DemoWriter m_w;
    DemoRandom m_rnd;
    int m_size;

    QList<Entity> m_entities;
    QList<Unit> m_units;
    QList<Link> m_links;
    QList<Account> m_accounts;
    QList<Allocation> m_allocations;
    QList<RevenueSheet> m_revenue;
    QList<Supplier> m_suppliers;
    QList<Commitment> m_carried;    // commitments of the year before
    QMap<QString, QString> m_chart; // BALCO -> title

    int m_nextPkemp = 1;
    int m_nextNempg = 1;
    int m_nextCarriedNempg = 90001;
    int m_nextOrdpg = 1;
    int m_nextPaymentId = 1;
    int m_nextCheque = 850001;
    int m_nextCheqord = 1;
    QMap<int, int> m_entryNumber; // month -> last IMP
    int m_inssSupplier = 0;
    int m_payrollSupplier = 0;
    int m_noDocumentSupplier = 0;
    int m_obra = 0;
    QMap<QPair<int, int>, double> m_inssWithheld; // (month, entity) -> INSS withheld on payments
};
