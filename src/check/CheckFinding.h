#pragma once
// One thing the delivery check found: which rule, where (file, record,
// field), the record's key and what was expected. Findings are listed grouped
// by rule, in the order the rules run.

#include <QList>
#include <QString>

enum class CheckRule {
    Folder,    // the folder itself: an export cut short, file names the court cannot take
    Form,      // bytes, line ends, widths and field contents of each file
    Trail,     // references to what this delivery or an earlier one sent
    Amount,    // amounts that must add up
    Duplicate, // a register or commitment sent twice in one delivery
};

// "1. Forma dos arquivos", ...: the rule's caption for the user.
QString checkRuleCaption(CheckRule rule);

struct CheckFinding {
    CheckRule rule = CheckRule::Form;
    QString file;    // the file's name after the prefix, "Empenhos.txt"
    QString path;    // full path of the file checked (empty when it is missing)
    int record = 0;  // 1-based record number; 0 for the file as a whole
    QString field;   // the layout's field name, empty for the whole record
    QString key;     // the record's key fields, "UNIDADE 02001, NEMPG 0000012"
    QString message; // what is wrong and what was expected

    // "Empenhos.txt, registro 12, campo DATAE": where, for one line of text.
    QString place() const;
    // One line for the terminal: place, key and message.
    QString line() const;
};

using CheckFindings = QList<CheckFinding>;

// The findings in the order they are listed: by rule, then as found.
CheckFindings sortedByRule(CheckFindings findings);
