#pragma once
// The municipal annexes, in the order of the annex list: what each row is
// called, how it opens, which options it takes and the function that builds
// its report. The list window and the command line both read this table;
// adding an annex is filling in its row (see annexCatalog() in the .cpp).

#include "annexes/AnnexReport.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

enum class AnnexOpening {
    Window,  // the annex's own window collects its options and prints
    Direct,  // printed at once, with no window of its own
    Message, // shows a message; nothing is printed
};

struct AnnexOption {
    QString name;         // command line --name; the options map key
    QStringList values;   // accepted values; empty: any text (or a flag)
    QString defaultValue; // the window's default
    bool flag = false;    // takes no value: "1" when given
};

using AnnexBuilder = std::function<AnnexReport(const AnnexRequest&)>;

struct AnnexEntry {
    QString code;    // "I" ... "XIII"
    QString caption; // "Conciliação Bancária", the list's DEMONSTRATIVOS column
    AnnexOpening opening = AnnexOpening::Direct;
    bool showsLink = false;    // a click shows the funding-link fields
    int consolidatedUntil = 0; // fiscal years before this one print consolidated only
    QString message;           // AnnexOpening::Message: the text shown (caption "Relatórios")
    QList<AnnexOption> options;
    AnnexBuilder build;           // empty while the annex is not built
    bool updatesDatabase = false; // printing also writes to the database
    // A direct annex may ask one question first: Yes sets `questionOption`
    // to "1" (the command line takes the option instead).
    QString question = {};
    QString questionCaption = {};
    QString questionOption = {};
    // What the user should know before the report (empty: nothing); the
    // window shows it, the command line prints it.
    std::function<QString(const AnnexRequest&)> notice = {};

    QString name() const { return QStringLiteral("ANEXO ") + code; }
    const AnnexOption* option(const QString& optionName) const;
    // The options with their defaults, for a request.
    AnnexOptions defaults() const;
};

const QList<AnnexEntry>& annexCatalog();
// The entry of `code` ("III"), nullptr when there is none.
const AnnexEntry* findAnnex(const QString& code);
