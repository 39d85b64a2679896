// Funding-source links, the revenue and extra-budget relationship pages, the
// SAGRES code lists, and the insertion-date corrections: logic and windows.
#include "DatabaseTestCase.h"
#include "DatasetColumn.h"
#include "ModalAnswer.h"
#include "dataset/DataPacket.h"
#include "relations/CodeLists.h"
#include "relations/FundingLinks.h"
#include "relations/InsertDates.h"
#include "relations/RevenueRelations.h"
#include "relations/ui/InsertDateWindow.h"
#include "relations/ui/MarkedGrid.h"
#include "relations/ui/TFLista.h"
#include "relations/ui/TFM9.h"
#include "relations/ui/TFrmRelacionarFonte.h"
#include "relations/ui/TfrmAcerto.h"
#include "shell/IniFile.h"
#include "shell/ui/WindowRegistry.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>

namespace {

// An ASSERT here returns only from this helper, so a failed write is reported with its error text
// while the calling test keeps running.
void writeList(const QString& folder, const QString& code, const CodeRows& rows) {
    QString error;
    ASSERT_TRUE(writeCodeRows(folder + QLatin1Char('/') + codeListFileName(code), rows, &error))
        << error.toStdString();
}

} // namespace

// For each list code, a load in an empty folder reports Source::Default and leaves a file under
// codeListFileName(code). A second load of the same code then reports Source::File. A code with no
// default list reports Source::Missing and creates nothing.
TEST(CodeLists, DefaultsAreWrittenWhereReadersLookAndReadBackExactly) {
    QTemporaryDir dir;
    struct Case {
        const char* code;
        int rows;
        const char* first;
        const char* last;
    };
    // Each case gives the row count and the first and last code of a default list. For example,
    // "08" has 26 rows, running from "10000010" to "10000075".
    for (const Case& c : {Case{"08", 26, "10000010", "10000075"}, Case{"03", 27, "20000010", "20000076"},
                          Case{"01", 12, "05", "99"}}) {
        SagresCodeList list;
        QString error;
        ASSERT_TRUE(list.load(c.code, dir.path(), &error)) << error.toStdString();
        EXPECT_EQ(list.source(), SagresCodeList::Source::Default);
        const QString path = dir.filePath(codeListFileName(c.code));
        ASSERT_TRUE(QFile::exists(path)) << c.code;
        // Read back through the data-packet reader: every row as the list defines it.
        ClientDataset back;
        // The file is read with the generic data-packet reader, not SagresCodeList, so this checks
        // the written file format on its own terms.
        ASSERT_TRUE(DataPacket::loadFromFile(path, back));
        const CodeRows expected = defaultCodeRows(c.code);
        ASSERT_EQ(back.totalRowCount(), c.rows) << c.code; // no row limit
        ASSERT_EQ(expected.size(), c.rows);
        for (int i = 0; i < c.rows; ++i) {
            EXPECT_EQ(back.rowValues(i).value(0).toString(), expected[i].first);
            EXPECT_EQ(back.rowValues(i).value(1).toString(), expected[i].second);
        }
        EXPECT_EQ(expected.first().first, c.first);
        EXPECT_EQ(expected.last().first, c.last);
        // The second load reads the file.
        SagresCodeList again;
        // This load uses the same folder, so it finds the file the first load wrote and reports
        // File instead of Default.
        ASSERT_TRUE(again.load(c.code, dir.path()));
        EXPECT_EQ(again.source(), SagresCodeList::Source::File);
    }
    // Lists "03" and "08" carry the same description on their second row.
    EXPECT_EQ(defaultCodeRows("03")[1].second, defaultCodeRows("08")[1].second);
    EXPECT_EQ(defaultCodeRows("01")[5].second, "Recursos Próprios - (Ordinário, não vinculado)");

    // "11" has no default: nothing is written.
    SagresCodeList revenue;
    // load still returns true when neither a file nor a default exists; only source() tells the
    // caller that the list is missing.
    EXPECT_TRUE(revenue.load("11", dir.path()));
    EXPECT_EQ(revenue.source(), SagresCodeList::Source::Missing);
    EXPECT_FALSE(QFile::exists(dir.filePath("VODAV_RECEITAORC_2010.XML")));
}

// The prefix narrows the first view. The description search ignores case and looks through the
// whole list: "iss" finds "ISS" under 11130500, which lies outside the "1112" prefix. An empty
// search shows all four rows. A folder with no list file gives exactly one message and an empty
// choice.
TEST(CodeLists, PickerSearchAndMissingList) {
    QTemporaryDir dir;
    writeList(
        dir.path(), "11",
        {{"11120200", "IPTU"}, {"11120431", "IRRF Trabalho"}, {"11130500", "ISS"}, {"17210102", "FPM"}});
    ScriptedDialogs dialogs;
    ScopedDialogs scope(dialogs);
    TFLista picker("11", nullptr, dir.path());
    // The prefix is set before loadList, so the first view already holds only codes starting with
    // "1112".
    picker.setCodePrefix("1112");
    picker.loadList();
    EXPECT_EQ(column(picker.list().rows(), "CODIGO"), (QStringList{"11120200", "11120431"}));
    picker.codeField()->clear();
    picker.descriptionField()->setText("iss");
    picker.pesquisar();
    EXPECT_EQ(picker.chosenCode(), "11130500");
    picker.descriptionField()->clear();
    picker.pesquisar();
    EXPECT_EQ(picker.list().rows().recordCount(), 4);
    EXPECT_TRUE(dialogs.shown.isEmpty());

    // The "empty" subfolder is never created, so no list file can be found there.
    TFLista missing("11", nullptr, dir.filePath("empty"));
    missing.loadList();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.last().text.startsWith("Arquivo XML não encontrado, faça o Download do Módulo:\r\r"));
    EXPECT_EQ(missing.chosenCode(), "");
}

// In these cases trailing spaces on the current code are ignored ("11120200 " selects 11120200). A
// current code outside the prefix, or an empty one, falls back to the first row shown, 11120100.
TEST(CodeLists, PickerOpensOnTheRowsCurrentCode) {
    QTemporaryDir dir;
    writeList(dir.path(), "11",
              {{"11120100", "IPTU antigo"}, {"11120200", "IPTU"}, {"11120431", "IRRF"}, {"17210102", "FPM"}});
    ScriptedDialogs dialogs;
    ScopedDialogs scope(dialogs);
    struct Case {
        const char* prefix;
        const char* current;
        const char* chosen;
    };
    // A current code outside what the search shows leaves the first row chosen.
    for (const Case& c : {Case{"1112", "11120200 ", "11120200"}, Case{"", "17210102", "17210102"},
                          Case{"1112", "17210102", "11120100"}, Case{"1112", "", "11120100"}}) {
        TFLista picker("11", nullptr, dir.path());
        picker.setCodePrefix(c.prefix);
        picker.setCurrentCode(c.current);
        picker.loadList();
        EXPECT_EQ(picker.chosenCode(), c.chosen) << c.prefix << " / " << c.current;
        // The grid's highlighted row must be the dataset's current record, so what the user sees
        // is what chosenCode returns.
        EXPECT_EQ(picker.grid()->currentIndex().row(), picker.list().rows().recNo()) << c.current;
    }
}

// A code is valid when it matches a listed code exactly, or when it is a listed code with a letter
// before or after it ("05A" and "A13" pass). Leading zeros must match: "005" fails although "05"
// and "0005" are listed. Blank, whitespace-only and unlisted codes fail.
TEST(FundingLinks, ValidityRuleAndDescription) {
    QTemporaryDir dir;
    writeList(dir.path(), "01", {{"05", "FUNDEB 60"}, {"0005", "OUTRO"}, {"13", "PROPRIOS"}});
    SagresCodeList list;
    ASSERT_TRUE(list.loadIfPresent("01", dir.path()));
    struct Case {
        const char* code;
        bool valid;
    };
    for (const Case& c : {Case{"05", true}, Case{"0005", true}, Case{"005", false}, Case{"05A", true},
                          Case{"A13", true}, Case{"", false}, Case{"  ", false}, Case{"99", false}})
        EXPECT_EQ(isRelatedCodeValid(c.code, &list), c.valid) << c.code;
    // Without the list only an empty code is invalid.
    EXPECT_TRUE(isRelatedCodeValid("99", nullptr));
    EXPECT_FALSE(isRelatedCodeValid("", nullptr));
    // The line is 17 spaces followed by the description. With the third argument true, the code
    // and two spaces come before it. "05A" resolves to the entry for "05". An unlisted code, or a
    // missing list, gives an empty line.
    EXPECT_EQ(relatedCodeLine("05A", &list, false), QString(17, ' ') + "FUNDEB 60");
    EXPECT_EQ(relatedCodeLine("13", &list, true), QString(17, ' ') + "13  PROPRIOS");
    EXPECT_EQ(relatedCodeLine("99", &list, false), "");
    EXPECT_EQ(relatedCodeLine("05", nullptr, false), "");
}

TEST(RelationWindows, EveryMenuEntryOpensAWindow) {
    registerWindows();
    for (const char* key : {"mnuRelacionarFonte", "mnuReceitaOrcamentaria", "mnuReceitaExtra",
                            "mnuDespesaExtra", "mnuAcertoElenco", "mnuAcertoContaCorrente", "mnuAcertoGeral"})
        EXPECT_NE(registeredWindow(key), nullptr) << key;
    // The extra-revenue entry is the one checked for ModalWithoutBackdrop; the other keys are only
    // checked for registration.
    EXPECT_EQ(registeredWindow("mnuReceitaExtra")->mode, WindowMode::ModalWithoutBackdrop);
}

// Group 001 already has TCE code '13', while group 002 has none. Each grid row joins group and
// code with a space ("002 015"). Rows without a code are marked. The description line shows the
// list "01" text for the current row's code.
TEST_F(DatabaseTestCase, FundingSourceWindowRelatesWithF2AndVoltarDiscards) {
    exec("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE) VALUES ('001', '001', "
         "'LIVRE', '13')");
    exec("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('002', '015', 'FUNDEB')");
    QTemporaryDir dir;
    // The default list "01" is written to the folder so the window and its picker read it as a
    // file.
    writeList(dir.path(), "01", defaultCodeRows("01"));
    {
        TFrmRelacionarFonte w(db, nullptr, dir.path());
        ClientDataset& data = w.dataset();
        ASSERT_EQ(data.recordCount(), 2);
        EXPECT_EQ(w.model()->headerData(0, Qt::Horizontal).toString(), " SAGRES ");
        EXPECT_EQ(data.valueAt(1, "CODIGO").toString(), "002 015");
        EXPECT_FALSE(w.model()->isMarked(w.model()->index(0, 0)));
        EXPECT_TRUE(w.model()->isMarked(w.model()->index(1, 0))); // no code yet
        EXPECT_EQ(w.descriptionLine()->text(),
                  QString(17, ' ') + "Recursos Próprios - (Ordinário, não vinculado)");

        // F2 on the second link: the picker on list "01", its choice into the row.
        data.moveTo(1);
        // The lambda acts as the user in the picker that escolherFonte opens. Here it searches for
        // "05" and accepts, and answered counts how many times it ran.
        ModalAnswer<TFLista> answer([](TFLista* p) {
            p->codeField()->setText("05");
            p->pesquisar();
            p->accept();
        });
        // Accepting the picker writes the chosen code into the current row and clears that row's
        // mark. It changes only the dataset, not the table.
        w.escolherFonte();
        EXPECT_EQ(answer.answered, 1);
        EXPECT_EQ(data.text("VINCODIGO_TCE"), "05");
        EXPECT_FALSE(w.model()->isMarked(w.model()->index(1, 0)));

        // F2 on a related row opens on its code: Enter keeps it.
        data.moveTo(0);
        QString shown;
        // This captures the code the picker offers on opening, which comes from the current row's
        // "13".
        ModalAnswer<TFLista> keep([&shown](TFLista* p) {
            shown = p->chosenCode();
            p->accept();
        });
        w.escolherFonte();
        EXPECT_EQ(shown, "13");
        EXPECT_EQ(data.text("VINCODIGO_TCE"), "13");
        // The enclosing block ends right after reject, so the window is destroyed before the table
        // is checked.
        w.reject(); // "&Voltar": nothing stored
    }
    EXPECT_TRUE(scalar("SELECT VINCODIGO_TCE FROM VINCODIGO WHERE VINGRUPO = '002'").isNull());

    TFrmRelacionarFonte w(db, nullptr, dir.path());
    w.dataset().moveTo(1);
    // The code is set on row 1 (group 002), and salvar writes it to VINCODIGO and shows the saved
    // message.
    w.setCurrentCode("09");
    ASSERT_TRUE(w.salvar());
    EXPECT_EQ(dialogs.last().text, "Alteração Salva Com Sucesso!");
    EXPECT_EQ(scalar("SELECT VINCODIGO_TCE FROM VINCODIGO WHERE VINGRUPO = '002'").toString(), "09");
}

namespace {
// Each test gets two entities, one budget unit and five revenue codes, one of them in the dotted
// form "1.2.3.4.5.6". The ini path and the list folder point into a temporary folder owned by the
// fixture, so every test starts with no parameter file and no code lists.
class RevenuePages : public DatabaseTestCase {
protected:
    void SetUp() override {
        DatabaseTestCase::SetUp();
        exec("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA')");
        exec("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (2, 'CAMARA')");
        exec("INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES ('02', '004', '01', "
             "'0200401', 'FINANCAS')");
        for (const char* codre :
             {"1112.02.00.00", "1112.04.31.00", "1721.01.02.00", "1.2.3.4.5.6", "8001.01.00.00"})
            exec("INSERT INTO RECTAB (CODRE, NOMRE) VALUES (?, ?)",
                 {codre, QStringLiteral("RECEITA ") + codre});
        ini = dir.filePath("TCEPIPARAM.ini");
        lists = dir.path();
    }
    // Every row is inserted with EXP_TCE 'S', so each revenue starts marked for export.
    void revenue(int ficha, const char* codre, int empresa, const char* extra, const char* balco,
                 const QVariant& codTce) {
        exec("INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA, BALCO, COD_TCE, EXP_TCE) VALUES (?, ?, ?, ?, "
             "?, ?, 'S')",
             {ficha, codre, empresa, extra, balco, codTce});
    }
    QTemporaryDir dir;
    QString ini, lists;
};
} // namespace

// Opening the page rewrites the codes, saves them and shows one message. Dots are dropped and the
// result is cut to eight characters, so "1112.04.31.00" becomes "11120431". A code already in that
// form, such as 17210102, stays as it is. "Filtrar" behaves differently: it fills a missing code
// with the revenue code unchanged.
TEST_F(RevenuePages, BudgetRevenueOpeningCorrectsCodes) {
    // The variant is typed as a string but holds no value, so the first revenue opens without a
    // code and ends up as "11120200".
    revenue(1, "1112.02.00.00", 1, "N", "111101", QVariant(QMetaType(QMetaType::QString)));
    revenue(2, "1112.04.31.00", 1, "N", "111101", "1112.04.31.00"); // as "Filtrar" left it
    revenue(3, "1721.01.02.00", 2, "N", "111101", "17210102");
    TFM9 w(RelationPage::BudgetRevenue, db, nullptr, ini, lists);
    EXPECT_EQ(w.windowTitle(), "Relacionamento da Receita Orçamentária");
    EXPECT_TRUE(w.correctionNote()->isVisibleTo(&w));
    EXPECT_EQ(dialogs.texts(), QStringList{"Informações Salvas Com Sucesso!"});
    EXPECT_EQ(column(w.dataset(), "COD_TCE"), (QStringList{"11120200", "11120431", "17210102"}));
    EXPECT_EQ(scalar("SELECT COD_TCE FROM RECDIS WHERE FICHA = 2").toString(), "11120431");

    // "Filtrar" on entity 1: a revenue without a code gets its revenue code as it is.
    exec("UPDATE RECDIS SET COD_TCE = NULL WHERE FICHA = 1");
    // Index 0 of the entity box is the consolidated entry, so index 1 is entity 1.
    w.entityBox()->setCurrentIndex(1);
    EXPECT_EQ(w.entityBox()->currentText(), "01 - PREFEITURA");
    w.filtrar();
    EXPECT_EQ(column(w.dataset(), "FICHA"), (QStringList{"1", "2"}));
    EXPECT_EQ(scalar("SELECT COD_TCE FROM RECDIS WHERE FICHA = 1").toString(), "1112.02.00.00");
}

// The list "11" mixes keys of eight, seven and five characters. An empty code and a code of one
// space both count as having no code, so all three rows are classified. For "1112.04.31.00" the
// eight-character key "11120431" is chosen rather than the seven-character "1112043".
TEST_F(RevenuePages, AutomaticClassificationCutsTheRevenueCode) {
    writeList(lists, "11",
              {{"11120200", "IPTU"}, {"1112043", "SEVEN"}, {"11120431", "IRRF"}, {"12345", "X"}});
    revenue(1, "1112.02.00.00", 1, "N", "111101", "");
    revenue(2, "1.2.3.4.5.6", 1, "N", "111101", " ");
    revenue(3, "1112.04.31.00", 1, "N", "111101", "");
    ClientDataset data;
    ASSERT_TRUE(openRelationPage(data, db, RelationPage::BudgetRevenue));
    SagresCodeList list;
    ASSERT_TRUE(list.loadIfPresent("11", lists));
    EXPECT_EQ(classifyAutomatically(data, list), 3);
    // "1.2.3.4.5." (three dots or more in the first 10) leaves a short key.
    EXPECT_EQ(column(data, "COD_TCE"), (QStringList{"12345", "11120200", "11120431"}));
    // A list with no rows classifies nothing and returns 0.
    EXPECT_EQ(classifyAutomatically(data, SagresCodeList()), 0);
}

// The ini sets CAM_REC_EXTRA to "2112". Ficha 11's account "211201" starts with that prefix, so
// the consolidated filter leaves it out.
TEST_F(RevenuePages, ExtraPagesFilterAndMarks) {
    revenue(10, "8001.01.00.00", 1, "S", "323101", "10000069");
    revenue(11, "8001.01.00.00", 1, "S", "211201", "10000075"); // the chamber's transfers
    revenue(12, "8001.01.00.00", 2, "S", "323101", "10000068");
    IniFile::write(ini, "PCEPI", "CAM_REC_EXTRA", "2112");
    TFM9 w(RelationPage::ExtraRevenue, db, nullptr, ini, lists);
    EXPECT_TRUE(dialogs.shown.isEmpty()); // every row has a code
    EXPECT_EQ(w.dataset().recordCount(), 3);
    // The consolidated entry adds no entity condition; the chamber's prefix is left out.
    w.entityBox()->setCurrentIndex(0);
    w.filtrar();
    EXPECT_EQ(column(w.dataset(), "FICHA"), (QStringList{"10", "12"}));
    w.entityBox()->setCurrentIndex(2);
    w.filtrar();
    // Index 2 is entity 2. Only ficha 12 belongs to it, and its account is shown as BALCOEMP, the
    // account followed by the two-digit entity: "323101" with entity 2 gives "32310102".
    EXPECT_EQ(column(w.dataset(), "FICHA"), QStringList{"12"});
    EXPECT_EQ(column(w.dataset(), "BALCOEMP"), QStringList{"32310102"});
    // The check state follows EXP_TCE 'S'. On failure, the trailing "|" shows any padding in the
    // stored value.
    EXPECT_EQ(w.model()->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked))
        << w.dataset().valueAt(0, "EXP_TCE").toString().toStdString() << "|";

    w.marcarTodos(false);
    EXPECT_EQ(scalar("SELECT EXP_TCE FROM RECDIS WHERE FICHA = 12").toString().trimmed(),
              "S"); // not yet saved
    // Only the rows the filter shows are changed and saved, so ficha 12 becomes 'N' while ficha
    // 10, filtered out, keeps 'S'.
    w.marcarTodosESalvar(false);
    EXPECT_EQ(scalar("SELECT EXP_TCE FROM RECDIS WHERE FICHA = 12").toString().trimmed(), "N");
    EXPECT_EQ(scalar("SELECT EXP_TCE FROM RECDIS WHERE FICHA = 10").toString().trimmed(), "S");

    // Extra expense: a sheet without a code makes the opening save (and say so).
    exec("INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (20, 1, '0200401', 'S', '323101')");
    dialogs.shown.clear();
    // Sheet 20 has no code, so opening this page saves and shows the message, even though the
    // revenue rows were already fine.
    TFM9 expense(RelationPage::ExtraExpense, db, nullptr, ini, lists);
    EXPECT_EQ(dialogs.texts(), QStringList{"Informações Salvas Com Sucesso!"});
    EXPECT_TRUE(expense.model()->isMarked(expense.model()->index(0, 1)));
    // No list "03" exists in the folder, so any non-blank code clears the mark.
    expense.setCurrentCode("20000056");
    // Without the list "03" only a blank code is marked.
    EXPECT_FALSE(expense.model()->isMarked(expense.model()->index(0, 1)));
}

TEST_F(DatabaseTestCase, InsertDateOfOneItem) {
    exec("INSERT INTO TABPROGRAMA (PROGRAMA, NOME) VALUES ('0004', 'ENSINO')");
    exec("INSERT INTO TABPROJATIV (PROJATIV, NOME) VALUES ('2001', 'MANUTENCAO')");
    exec("INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES ('02', '005', '01', '0200501', "
         "'EDUCACAO')");
    // A reference "MM.YYYY" maps to the first day of that month, but only within the given fiscal
    // year. "12.2010" for 2011 and month 13 both give an invalid date.
    EXPECT_EQ(fiscalReferences("2011").last(), "12.2011");
    EXPECT_EQ(referenceDate("12.2011", "2011"), QDate(2011, 12, 1));
    EXPECT_FALSE(referenceDate("12.2010", "2011").isValid());
    EXPECT_FALSE(referenceDate("13.2011", "2011").isValid());

    TfrmAcerto w(db);
    // In order: the reference, then the code, then the look-up.
    w.codeField(RegisterItem::Program)->setText("0004");
    w.executar(RegisterItem::Program);
    w.referenceBox(RegisterItem::Program)->setCurrentText("12.2011");
    w.codeField(RegisterItem::Program)->clear();
    w.executar(RegisterItem::Program);
    // The quotes are matched as part of a plain code, so the look-up finds nothing rather than
    // matching every program.
    w.codeField(RegisterItem::Program)->setText("0099' OR '1'='1");
    w.executar(RegisterItem::Program);
    w.codeField(RegisterItem::Program)->setText("0004");
    w.executar(RegisterItem::Program);
    EXPECT_EQ(dialogs.texts(), (QStringList{"Selecione um Referência Antes de Executar ...",
                                            "Digite um Programa Antes de Executar ...",
                                            "Programa Não Encontrada, Verifique a Existencia dessa Conta",
                                            "Operação Efetuada Com Sucesso!"}));
    // The stored date is the first day of the chosen reference month.
    EXPECT_EQ(scalar("SELECT DT_INSERIR FROM TABPROGRAMA WHERE PROGRAMA = '0004'").toDate(),
              QDate(2011, 12, 1));

    // The reference box offers only the months of the fiscal year.
    EXPECT_EQ(w.referenceBox(RegisterItem::BudgetUnit)->count(), 13);
    w.referenceBox(RegisterItem::BudgetUnit)->setCurrentText("04.2011");
    w.codeField(RegisterItem::BudgetUnit)->setText("0200501");
    w.executar(RegisterItem::BudgetUnit);
    EXPECT_EQ(scalar("SELECT DT_INSERIR FROM TABUNIDADE WHERE CODLO = '0200501'").toDate(),
              QDate(2011, 4, 1));

    // The search: codes containing the text.
    ModalAnswer<TfrmCosulta> answer([](TfrmCosulta* c) {
        // "00" appears inside "2001", so the search finds action 2001, and accepting it puts that
        // code into the Action field.
        c->searchField()->setText("00");
        c->pesquisar();
        c->accept();
    });
    w.pesquisar(RegisterItem::Action);
    EXPECT_EQ(w.codeField(RegisterItem::Action)->text(), "2001");
    ClientDataset units;
    // The search matches text anywhere in the code: "0501" finds "0200501".
    ASSERT_TRUE(openItemSearch(units, db, RegisterItem::BudgetUnit, "0501"));
    EXPECT_EQ(column(units, "CODLO"), QStringList{"0200501"});
}

// Each ledger row is shown with CONTA built from the account and the two-digit entity. For
// example, account 111101 of entity 1 becomes "11110101". The filter text is matched against
// CONTA, and an empty filter shows all four rows.
TEST_F(DatabaseTestCase, LedgerAndBankAccountDates) {
    exec("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA')");
    exec("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (2, 'CAMARA')");
    for (const char* row : {"1|111101", "2|111101", "1|111102", "1|211201"}) {
        const QStringList p = QString::fromLatin1(row).split('|');
        exec("INSERT INTO CONPLA_VELD (EMPRESA, BALCO, TITCO, D_C) VALUES (?, ?, 'CONTA', 'D')",
             {p[0].toInt(), p[1]});
    }
    TfrmContaContabilPI ledger(db);
    ClientDataset& accounts = ledger.dataset();
    ASSERT_EQ(accounts.recordCount(), 4);
    // Row 0 is marked because DT_INSERIR is still NULL for every inserted account.
    EXPECT_TRUE(ledger.model()->isMarked(ledger.model()->index(0, 0))); // no date yet
    struct Case {
        const char* filter;
        QStringList contas;
    };
    for (const Case& c : {Case{"1111", {"11110101", "11110102", "11110201"}}, Case{"11110102", {"11110102"}},
                          Case{"", {"11110101", "11110102", "11110201", "21120101"}}}) {
        ledger.searchField()->setText(c.filter);
        ledger.filtrar();
        QStringList shown = column(accounts, "CONTA");
        shown.sort();
        EXPECT_EQ(shown, c.contas) << c.filter;
    }
    // "Alterar Todas" after a filter: only the rows shown.
    ledger.alterarTodas();
    // With no reference chosen, alterarTodas refuses with "Data Inválida!" and changes nothing.
    EXPECT_EQ(dialogs.last().text, "Data Inválida!");
    ledger.searchField()->setText("1111");
    ledger.filtrar();
    ledger.referenceBox()->setCurrentText("05.2011");
    // After the "1111" filter, only the three accounts shown take the May 2011 date. salvar writes
    // them, and the 211201 account stays NULL.
    ledger.alterarTodas();
    ASSERT_TRUE(ledger.salvar());
    EXPECT_EQ(dialogs.last().text, "Informações Salvas Com Sucesso!");
    EXPECT_EQ(count("SELECT COUNT(*) FROM CONPLA_VELD WHERE DT_INSERIR = '01.05.2011'"), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CONPLA_VELD WHERE DT_INSERIR IS NULL"), 1); // 211201

    // The bank accounts belong to entities 1 and 2. The consolidated entry at index 0 lists both.
    exec("INSERT INTO DESCON (CONTA, BANCO, RECUR, BALCO, EMPRESA) VALUES ('12345-6', '001', 'FPM', "
         "'111201', 1)");
    exec("INSERT INTO DESCON (CONTA, BANCO, RECUR, BALCO, EMPRESA) VALUES ('22345-6', '001', 'CAMARA', "
         "'111201', 2)");
    TfrmContaCorrentePI bank(db);
    EXPECT_EQ(bank.entityBox()->itemText(0), "00 - CONSOLIDADO");
    EXPECT_EQ(bank.dataset().recordCount(), 2);
    bank.searchField()->setText("2345");
    // "12345-6" also contains "2345", so the entity choice is what leaves only "22345-6".
    bank.entityBox()->setCurrentIndex(2);
    bank.filtrar();
    ASSERT_EQ(column(bank.dataset(), "CONTA"), QStringList{"22345-6"});
    EXPECT_EQ(bank.dataset().text("NOME").trimmed(), "CAMARA");
    bank.referenceBox()->setCurrentText("12.2011");
    bank.alterarTodas();
    // alterarTodas changed only the dataset. reject closes without saving, so no DT_INSERIR is
    // written.
    bank.reject(); // "&Voltar": nothing stored
    EXPECT_EQ(count("SELECT COUNT(*) FROM DESCON WHERE DT_INSERIR IS NOT NULL"), 0);
}
