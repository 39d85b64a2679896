#pragma once
// A folder holding one month's delivery: the 41 files named prefix + file
// name, the prefix being the "Unidade Gestora" code, the month and the year
// ("207001" "03" "2011"). The prefix is found from the files themselves; a
// folder may hold several deliveries, and then one must be chosen.

#include "sagres/RecordLayout.h"

#include <QString>
#include <QStringList>

struct DeliveryFolder {
    QString dir;    // the folder, as given
    QString prefix; // "207001032011"
    int month = 0;  // from the prefix; 0 when it does not end with a month and year
    int year = 0;

    // Full path of the layout's file in this delivery.
    QString filePath(const RecordLayout& layout) const;
    // "03/2011 (207001032011)": how the delivery is named in messages.
    QString title() const;
};

enum class FolderOutcome {
    Found,
    Unreadable, // the folder does not exist or cannot be listed
    NoDelivery, // no file of a delivery in it (or none with the prefix asked for)
    Ambiguous,  // several prefixes and none chosen
};

struct FolderSearch {
    FolderOutcome outcome = FolderOutcome::Unreadable;
    DeliveryFolder folder;
    QStringList prefixes; // every prefix found, sorted
    QString message;      // for the user, when not found
};

// The prefixes of the delivery files in `dir`.
QStringList deliveryPrefixes(const QString& dir);
// The delivery of `dir`: the one prefix its files carry, or `wantedPrefix`
// when given (then it need not be the only one).
FolderSearch findDelivery(const QString& dir, const QString& wantedPrefix = {});
