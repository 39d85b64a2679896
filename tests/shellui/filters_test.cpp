// The search conditions built from typed text: the documented examples, and
// apostrophes that must neither break nor change the statement.
#include "shell/WindowFilters.h"
#include "shell/ui/WindowHelpers.h"

#include <QListWidget>
#include <gtest/gtest.h>

// FILTRO_LIKE splits the typed text on semicolons. The first term matches at the start and later
// terms match anywhere, with spaces inside a term kept. Each term is upper-cased and has its
// apostrophes doubled, so "x') or 1=1 --" stays inside one literal; a trailing semicolon adds a
// "%%" term.
TEST(Filters, FiltroLike) {
    struct Case {
        const char* column;
        const char* search;
        const char* condition;
    } cases[] = {
        {"NOME", "joao;silva", " (Upper(NOME) like 'JOAO%') AND  (Upper(NOME) like '%SILVA%')"},
        {"NOME", "", " (Upper(NOME) like '%')"},
        {"NOME", " joao ; silva ", " (Upper(NOME) like 'JOAO%') AND  (Upper(NOME) like '% SILVA %')"},
        {"NOME", "d'avila", " (Upper(NOME) like 'D''AVILA%')"},
        {"NOME", "x') or 1=1 --", " (Upper(NOME) like 'X'') OR 1=1 --%')"},
        {"F.NOME", "ana;o'neil;",
         " (Upper(F.NOME) like 'ANA%') AND  (Upper(F.NOME) like '%O''NEIL%') AND "
         " (Upper(F.NOME) like '%%')"},
        {"NOME", "joão", " (Upper(NOME) like 'JOÃO%')"},
    };
    // Accented letters are upper-cased too, as the "joão" case shows.
    for (const Case& c : cases)
        EXPECT_EQ(FILTRO_LIKE(QString::fromUtf8(c.column), QString::fromUtf8(c.search)),
                  QString::fromUtf8(c.condition))
            << c.search;
}

// Values are ORed as equality tests, an empty value becomes IS NULL, and no values give an empty
// string. Apostrophes are doubled, so the injected text stays a literal.
TEST(Filters, FiltroLista) {
    struct Case {
        QStringList items;
        const char* condition;
    } cases[] = {
        {{"C", ""}, "(DESCON.TIPO = 'C' or DESCON.TIPO IS NULL)"},
        {{}, ""},
        {{"A"}, "(DESCON.TIPO = 'A')"},
        {{"D'X", "') or ('1'='1"}, "(DESCON.TIPO = 'D''X' or DESCON.TIPO = ''') or (''1''=''1')"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FILTRO_LISTA(c.items, "DESCON.TIPO"), QString::fromUtf8(c.condition))
            << c.items.join('|').toStdString();
}

// Only ticked items count: C and the empty item are used and the unticked D is left out.
TEST(Filters, FiltroListaTakesTheTickedItemsOfACheckList) {
    QListWidget list;
    for (const char* text : {"C", "D", ""}) {
        auto* item = new QListWidgetItem(QString::fromLatin1(text), &list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(QString::fromLatin1(text) == "D" ? Qt::Unchecked : Qt::Checked);
    }
    EXPECT_EQ(FILTRO_LISTA(&list, "DESCON.TIPO"), "(DESCON.TIPO = 'C' or DESCON.TIPO IS NULL)");
}
