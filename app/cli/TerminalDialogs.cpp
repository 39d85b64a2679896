/*
 * Prints each message on standard error, tagged by its icon, then returns the button a dialog
 * would have given without asking anyone; for Yes/No questions the chosen answer is echoed on its
 * own line.
 */
#include "TerminalDialogs.h"

#include <QTextStream>

static int questionAnswer = 0;

void TerminalDialogs::setAnswer(int button) {
    questionAnswer = button;
}

int TerminalDialogs::show(const UserMessage& m) {
    QTextStream err(stderr);
    QString text = m.text;
    text.replace("\r\n", "\n").replace('\r', '\n');
    const char* kind = m.icon == MsgIcon::Error ? "ERRO" : m.icon == MsgIcon::Warning ? "AVISO" : "INFO";
    err << "[" << kind << "] " << (m.title.isEmpty() ? QString() : m.title + ": ") << text << "\n";
    int answer = 0;
    // The set answer is used only for a message offering Yes or No, and only if it is one of its
    // buttons; otherwise the default button, else the first present of Ok, Yes, No, Cancel (Yes|No
    // with neither set gives Yes).
    if ((m.buttons & (BtnYes | BtnNo)) && questionAnswer && (m.buttons & questionAnswer))
        answer = questionAnswer;
    if (!answer)
        answer = m.defaultButton;
    if (!answer)
        for (int b : {BtnOk, BtnYes, BtnNo, BtnCancel})
            if (m.buttons & b) {
                answer = b;
                break;
            }
    if (m.buttons & (BtnYes | BtnNo))
        err << "  -> " << (answer == BtnYes ? "Sim" : answer == BtnNo ? "Não" : "Ok") << "\n";
    return answer;
}
