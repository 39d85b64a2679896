#pragma once
// Amounts that must add up, over this delivery and the earlier ones given:
// per commitment of the year, settled <= committed - annulled, paid <=
// settled, and each kind of reversal <= what it reverses; per commitment
// carried over, cancelled <= inscribed and paid <= inscribed - cancelled, and
// reversals of its settlements and payments <= them; per accounting entry,
// its debit items add up to its credit items. A total the export repeats on
// several lines by design (a settlement's monthly payment total on each of
// its payment lines, a carried-over settlement on each invoice line) is
// counted once. A rule is reported on the records of this delivery that take
// part in it; what only earlier deliveries hold was reported with them.

#include "check/Delivery.h"
#include "check/FindingSink.h"

#include <memory>
#include <vector>

class AmountCheck {
public:
    // Takes the totals of the commitments `current` names.
    AmountCheck(Delivery& current, FindingSink& sink);
    ~AmountCheck();

    // The files of earlier deliveries that add to those totals, and each of
    // them as the check reads it: `beginFile`, then its records in one or
    // more pieces.
    std::vector<const RecordLayout*> earlierLayouts() const;
    void beginFile();
    void takeEarlier(const DeliveryRecords& piece);
    // Reports the totals that do not add up.
    void run();

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

// "1.234,56": cents as the reports show amounts.
QString centsText(qint64 cents);
