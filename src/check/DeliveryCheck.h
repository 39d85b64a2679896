#pragma once
// The delivery check: what the court's reception would find in a month's
// delivery, run at home before sending. Three rules, in this order: the form
// of every file (FormRules), the references to what this delivery or an
// earlier one of the same year sent (TrailTable), and the amounts that must
// add up (AmountRules). Nothing is written; the files are only read.

#include "check/CheckFinding.h"
#include "check/DeliveryFolder.h"

#include <QList>
#include <QString>
#include <QStringList>

struct CheckRequest {
    QString dir;         // the month's delivery
    QString prefix;      // chooses one delivery when the folder holds several
    QStringList earlier; // folders of earlier months' deliveries of the same year
    // Also consult the deliveries of `dir` itself of the same unit and year
    // and an earlier month (the export writes every month to one folder).
    bool earlierInSameFolder = false;
};

enum class CheckOutcome {
    Clean = 0,      // nothing found
    Unreadable = 1, // the folder or a file cannot be read, or holds no delivery
    BadRequest = 2, // ambiguous prefix, or an earlier folder that is not earlier
    Findings = 3,   // findings listed
};

struct CheckResult {
    CheckOutcome outcome = CheckOutcome::Unreadable;
    QString message; // why the check could not run
    DeliveryFolder folder;
    QList<DeliveryFolder> earlier;
    CheckFindings findings; // sorted by rule
    qint64 bytesRead = 0;

    int exitCode() const { return int(outcome); }
};

CheckResult checkDelivery(const CheckRequest& request);
