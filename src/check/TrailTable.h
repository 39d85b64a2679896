#pragma once
// References from one file to another: a field (or fields) of a record that
// must name a record sent in another file, in this delivery or in an earlier
// one of the same year. All trails are in one table, so a reader sees them at
// once; a test holds every name in it against the layouts.

#include "check/Delivery.h"
#include "check/FindingSink.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <array>
#include <span>
#include <vector>

struct TrailRow {
    const char* from;                  // the referring file
    std::array<const char*, 3> fields; // its fields, in the order of `keys`
    const char* to;                    // the file that must hold the record
    std::array<const char*, 3> keys;   // the key fields there
    const char* what;                  // what is referred to, for messages ("empenho pago")
    bool zerosMeanNone = false;        // a value of zeros only refers to nothing (cash, no creditor)
    bool thisDeliveryOnly = false;     // resolved in this delivery alone (numbers that begin with the month)
};

std::span<const TrailRow> trailTable();

// Checks every trail of the table from `current`'s files, resolving in
// `current` and in `earlier`. One finding per missing record referred to (its
// first use, with the count of the others). The earlier deliveries' files are
// handed in one by one as the check reads them (`earlierLayouts`,
// `takeEarlier`), so that one reading serves every rule.
class TrailCheck {
public:
    TrailCheck(Delivery& current, std::span<Delivery* const> earlier, FindingSink& sink);

    // The files of the earlier deliveries the trails resolve in.
    std::vector<const RecordLayout*> earlierLayouts() const;
    void takeEarlier(const DeliveryRecords& file);
    // Reports the references that resolve nowhere; `buffer` serves a second
    // look at earlier files for the few that miss.
    void run(QByteArray* buffer);

private:
    // The keys one target file holds over the deliveries consulted.
    struct Target {
        const RecordLayout* layout;
        std::vector<int> keys;
        bool thisDeliveryOnly;
        QSet<quint64> found;
        qint64 records = 0;
    };
    Target* findTarget(const TrailRow& row);
    void addTargets(const DeliveryRecords& file, bool current);
    void check(const TrailRow& row, QByteArray* buffer);
    QHash<QByteArray, QString> sameNumber(const TrailRow& row, const QList<QByteArray>& numbers,
                                          QByteArray* buffer);

    Delivery& m_current;
    std::span<Delivery* const> m_earlier;
    FindingSink& m_sink;
    std::vector<Target> m_targets;
};
