// Qt's own dialogs speak Brazilian Portuguese and dates and numbers follow
// the Brazilian form once the desktop program has started its language.
#include "shell/ui/PortugueseLocale.h"

#include <QCoreApplication>
#include <QDate>
#include <QLocale>
#include <gtest/gtest.h>

TEST(PortugueseLocale, QtDialogsAndNumbersInPortuguese) {
    const QLocale previous;
    {
        QObject owner; // the translator goes with it, so later tests see Qt as before
        ASSERT_TRUE(installPortuguese(&owner)) << "qt6-translations-l10n missing";
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancelar");
        EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), "Procurar em:");
        EXPECT_EQ(QLocale().toString(1234.5, 'f', 2), "1.234,50");
        EXPECT_EQ(QLocale().toString(QDate(2011, 3, 6), QLocale::ShortFormat), "06/03/2011");
    }
    QLocale::setDefault(previous);
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel");
}
