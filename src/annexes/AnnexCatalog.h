#pragma once
// The municipal annexes, in the order of the annex list: what each row is
// called, how it opens, which options it takes and how its report is
// declared. The list window, the option windows and the command line (its
// arguments and usage text) all read this table; adding an annex is filling
// in its row (see annexCatalog() in the .cpp).

#include "annexes/AnnexDeclaration.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

enum class AnnexOpening {
    Window,  // the annex's own window collects its options and prints
    Direct,  // printed at once, with no window of its own
    Message, // shows a message; nothing is printed
};

// How an annex window shows an option.
enum class AnnexControl {
    None,   // not in a window (the window has its own controls, or there is none)
    Choice, // one radio button per value (a flag: off, then on), in a group box
    Checks, // one check box per item; the value is the ticked items joined by ","
            // ("none" when no box is ticked)
};

struct AnnexOption {
    QString name = {};         // command line --name; the options map key
    QStringList values = {};   // accepted values; empty: any text (or a flag)
    QString defaultValue = {}; // the window's default
    bool flag = false;         // takes no value: "1" when given
    QString argument = {};     // what the value is, in the usage text, when any text goes ("CONTA")
    QString note = {};         // the usage text's explanation
    AnnexControl control = AnnexControl::None;
    QString box = {};          // Choice: the group box's title
    QStringList captions = {}; // Choice: per value (a flag: off, on); Checks: per item
    QStringList items = {};    // Checks: what each box adds to the value

    // "--negatives show|invert (default invert)", as the usage text lists it.
    QString usage() const;
};

struct AnnexEntry {
    QString code = {};    // "I" ... "XIII"
    QString caption = {}; // "Conciliação Bancária", the list's DEMONSTRATIVOS column
    AnnexOpening opening = AnnexOpening::Direct;
    bool showsLink = false;    // a click shows the funding-link fields
    int consolidatedUntil = 0; // fiscal years before this one print consolidated only
    QString message = {};      // AnnexOpening::Message: the text shown (caption "Relatórios")
    QList<AnnexOption> options = {};
    const AnnexDeclaration& (*declaration)() = nullptr; // none while the annex is not built
    bool updatesDatabase = false;                       // printing also writes to the database
    // A direct annex may ask one question first: Yes sets `questionOption`
    // to "1" (the command line takes the option instead).
    QString question = {};
    QString questionCaption = {};
    QString questionOption = {};
    // What the user should know before the report (empty: nothing); the
    // window shows it, the command line prints it.
    std::function<QString(const AnnexRequest&)> notice = {};

    QString name() const { return QStringLiteral("ANEXO ") + code; }
    bool printable() const { return declaration != nullptr; }
    AnnexReport build(const AnnexRequest& request) const { return buildAnnex(declaration(), request); }
    const AnnexOption* option(const QString& optionName) const;
    // The options with their defaults, for a request.
    AnnexOptions defaults() const;
};

const QList<AnnexEntry>& annexCatalog();
// The options of every printable annex, one line each, for the command line's usage text.
QString annexOptionsUsage();
// "I, II, III, IV, V, VI, VII, VIII, IX, X or XII": the annexes the command line prints.
QString printableAnnexNames();
// The entry of `code` ("III"), nullptr when there is none.
const AnnexEntry* findAnnex(const QString& code);
