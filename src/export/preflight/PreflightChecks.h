#pragma once
// The checks an export run makes before it writes anything: the registers
// that only this system keeps, the SAGRES codes of the budget units and the
// consistency of the month's data. SAGRES rejects a delivery that breaks any
// of them, so the accountant is told what to fix (and where) before the
// files are written. In January the last step also stamps every budget
// allocation, bank account and ledger account as inserted on 1 January, so
// that the following months send only what was created in their own month.
//
// Messages and questions go through dialogs(); lists of offending records go
// to the viewer given (may be null: the reports are still returned).

#include "export/ExportRunValues.h"
#include "export/preflight/CheckReport.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

struct PreflightResult {
    enum class Outcome {
        Passed,  // every check passed (or was answered past): the run writes the files
        Stopped, // a check ended the run; its message has been shown
        Failed   // the database refused a query; `message` holds its text, not shown yet
    };
    Outcome outcome = Outcome::Passed;
    int check = 0;              // number (1..9) of the check that stopped or failed
    QString message;            // the message of the stop, or the database's error text
    QList<CheckReport> reports; // every report put in front of the user, in order

    bool passed() const { return outcome == Outcome::Passed; }
};

class PreflightChecks {
public:
    PreflightChecks(QSqlDatabase db, ExportRunValues values, CheckReportViewer* viewer = nullptr);

    // Runs the checks in their order; the first that ends the run stops the rest.
    PreflightResult run();

    // Title of the check messages that end a run.
    static QString stopTitle();

private:
    bool duplicateBudgetUnits();      // 1, January only
    bool registersFilled();           // 2
    bool budgetUnitsRelated();        // 3
    bool monthStatistics();           // 4
    bool paymentsSplitByCommitment(); // 5
    bool singleChequePerOrder();      // 6
    bool ledgerCoversPeriod();        // 7
    bool carriedOverOutsideYear();    // 8
    void stampJanuaryInsertion();     // 9, January only

    bool stop(const QString& text);
    void present(const CheckReport& report);
    QStringList clientHeader();

    QSqlDatabase m_db;
    ExportRunValues m_values;
    CheckReportViewer* m_viewer;
    PreflightResult m_result;
};
