/*
 * Checks that ScriptedDialogs records each message text in order and answers askYesNo from its
 * queue, falling back once it is empty.
 */
#include "ScriptedDialogs.h"

#include <gtest/gtest.h>

TEST(ScriptedDialogs, RecordsMessagesAndAnswersFromQueue) {
    ScriptedDialogs d;
    ScopedDialogs scope(d);
    d.answers.enqueue(BtnNo);
    EXPECT_FALSE(askYesNo("Continuar?", "Atenção"));
    EXPECT_TRUE(askYesNo("De novo?", "Atenção")); // queue empty: first button (Sim)
    showMessage("Pronto", "Atenção", MsgIcon::Information);
    EXPECT_EQ(d.texts(), QStringList({"Continuar?", "De novo?", "Pronto"}));
}
