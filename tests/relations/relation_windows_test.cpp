// The entity and budget-unit code windows, the transfer parameters and the
// entity picker: what is listed, what the user types, what is stored.
#include "DatabaseTestCase.h"
#include "dataset/DatasetModel.h"
#include "relations/RelationCodes.h"
#include "relations/ui/TFSagreEntidade.h"
#include "relations/ui/TFSagresUnidade.h"
#include "relations/ui/TFrmEnte.h"
#include "relations/ui/TFrmPesquisaEmpresa.h"
#include "shell/IniFile.h"
#include "shell/TcepiParameters.h"
#include "shell/UnsavedChanges.h"
#include "shell/ui/WindowRegistry.h"

#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QValidator>

namespace {

// Types `value` into the "Código SAGRES" cell of `row`, as the grid does.
bool typeCode(QTableView* grid, int row, const QVariant& value) {
    auto* model = qobject_cast<DatasetModel*>(grid->model());
    return model->setData(model->index(row, model->columnOf(QStringLiteral("CODAUDESP"))), value,
                          Qt::EditRole);
}

QStringList codes(ClientDataset& data) {
    QStringList out;
    for (int r = 0; r < data.recordCount(); ++r)
        out << data.valueAt(r, QStringLiteral("CODLO")).toString().trimmed();
    return out;
}

const QString saved = QStringLiteral("Alteração Salva Com Sucesso!");

} // namespace

TEST(RelationWindows, MenuEntriesAreRegistered) {
    registerWindows();
    for (const char* key : {"mnuSagresEntidade", "mnuSagresUnidade", "mnuParametrosTransferencia"})
        EXPECT_NE(registeredWindow(key), nullptr) << key;
}

TEST_F(DatabaseTestCase, EntityCodeIsStoredAndOnlyTheCodeTakesTyping) {
    exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (2, 'CAMARA', NULL)");
    exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (1, 'PREFEITURA', 111)");
    TFSagreEntidade w(db);
    QTableView* grid = w.grid();
    auto* model = qobject_cast<DatasetModel*>(grid->model());
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), "Empresa");
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), "Descrição da Unidade");
    EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), "Código SAGRES");
    EXPECT_EQ(model->index(0, 0).data().toInt(), 1);
    EXPECT_FALSE(model->flags(model->index(1, 1)) & Qt::ItemIsEditable);
    EXPECT_TRUE(model->flags(model->index(1, 2)) & Qt::ItemIsEditable);

    ASSERT_TRUE(typeCode(grid, 1, 222));
    w.findChild<QPushButton*>("btnOk")->click();
    EXPECT_EQ(dialogs.texts(), QStringList{saved});
    EXPECT_EQ(scalar("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = 2").toInt(), 222);
    EXPECT_EQ(scalar("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = 1").toInt(), 111);
    EXPECT_EQ(model->rowCount(), 2); // the save never adds a row

    // The code cell takes whole numbers that fit the column.
    const QModelIndex cell = model->index(0, 2);
    QWidget* editor = grid->itemDelegateForIndex(cell)->createEditor(grid, {}, cell);
    auto* line = qobject_cast<QLineEdit*>(editor);
    ASSERT_NE(line, nullptr);
    int pos = 0;
    QString typed = QStringLiteral("3000000000");
    EXPECT_NE(line->validator()->validate(typed, pos), QValidator::Acceptable);
    typed = QStringLiteral("12345");
    EXPECT_EQ(line->validator()->validate(typed, pos), QValidator::Acceptable);
    delete editor;
}

// The database refuses one of the changes (here: another user removed the
// entity meanwhile): nothing is stored, the user is told why and not told it
// was saved, and the typed codes stay in the grid to be saved again.
TEST_F(DatabaseTestCase, RefusedEntityCodeRollsBackAndKeepsTheEdits) {
    exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (1, 'PREFEITURA', 111)");
    exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (2, 'CAMARA', NULL)");
    exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (3, 'FUNDO', NULL)");
    TFSagreEntidade w(db);
    ASSERT_TRUE(typeCode(w.grid(), 1, 333)); // fine on its own
    ASSERT_TRUE(typeCode(w.grid(), 2, 444));
    w.dataset().moveTo(0);
    exec("DELETE FROM TABEMPRESA WHERE EMPRESA = 3");
    EXPECT_FALSE(w.salvar());

    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.last().text.startsWith("Ocorreram Problemas..."))
        << dialogs.last().text.toStdString();
    EXPECT_TRUE(dialogs.last().text.contains("alterado por outro usuário"));
    EXPECT_TRUE(scalar("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = 2").isNull());

    ClientDataset& data = w.dataset();
    EXPECT_EQ(data.valueAt(1, "CODAUDESP").toInt(), 333);
    EXPECT_EQ(data.valueAt(2, "CODAUDESP").toInt(), 444);
    EXPECT_EQ(data.changeCount(), 2);
    EXPECT_EQ(data.recNo(), 2); // on the refused row

    // Once the entity is back, the same edits save.
    exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (3, 'FUNDO', NULL)");
    EXPECT_TRUE(w.salvar());
    EXPECT_EQ(dialogs.texts(), (QStringList{dialogs.shown[0].text, saved}));
    EXPECT_EQ(scalar("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = 2").toInt(), 333);
    EXPECT_EQ(scalar("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = 3").toInt(), 444);
}

TEST_F(DatabaseTestCase, BudgetUnitsWithMovementInTheYear) {
    exec("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA')");
    for (const char* codlo : {"0101001", "0202001", "0303001", "0404001", "0505001", "0606001"})
        exec("INSERT INTO TABUNIDADE (CODLO, NOME) VALUES (?, ?)",
             {QString::fromLatin1(codlo), QStringLiteral("UNIDADE ") + QString::fromLatin1(codlo)});
    // 0101001: a budget allocation of an existing entity.
    exec("INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (1, 1, '0101001', 'N', '3319')");
    // 0202001: only extra-budget allocations.
    exec("INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (2, 1, '0202001', 'S', '3319')");
    // 0303001: only as the former unit of a commitment still to pay on 1
    // January, on a current-expense (3211) allocation of an entity that is gone.
    exec("INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (3, 9, '0303001', 'N', '321101')");
    exec("INSERT INTO DESPES (PKEMP, EMPRESA, FICHA, DATAE, VADEM, CODLO_ANT) VALUES (30, 9, 3, ?, 500, "
         "'0303001')",
         {QDate(2010, 12, 10)});
    // 0404001: the same, on an allocation that is not a current expense.
    exec("INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (4, 9, '0404001', 'N', '3319')");
    exec("INSERT INTO DESPES (PKEMP, EMPRESA, FICHA, DATAE, VADEM, CODLO_ANT) VALUES (40, 9, 4, ?, 500, "
         "'0404001')",
         {QDate(2010, 12, 10)});
    // 0505001: the former unit of a commitment of an existing entity.
    exec("INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (5, 1, '0202001', 'S', '3319')");
    exec("INSERT INTO DESPES (PKEMP, EMPRESA, FICHA, DATAE, VADEM, CODLO_ANT) VALUES (50, 1, 5, ?, 80, "
         "'0505001')",
         {QDate(2011, 3, 1)});
    // 0606001: no movement at all.

    TFSagresUnidade w(db);
    EXPECT_EQ(codes(w.dataset()), (QStringList{"0101001", "0303001", "0505001"}));
    EXPECT_TRUE(dialogs.shown.isEmpty());
    auto* model = qobject_cast<DatasetModel*>(w.grid()->model());
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), "Unidade");
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), "Descrição da Unidade Orçamentária");
    EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), "Código SAGRES");

    // The unit's code is written back by its key.
    ASSERT_TRUE(typeCode(w.grid(), 1, 12345));
    EXPECT_TRUE(w.salvar());
    EXPECT_EQ(scalar("SELECT CODAUDESP FROM TABUNIDADE WHERE CODLO = '0303001'").toInt(), 12345);
    EXPECT_TRUE(scalar("SELECT CODAUDESP FROM TABUNIDADE WHERE CODLO = '0101001'").isNull());

    // The hint line says "até 5 digitos": the cell takes no more.
    std::unique_ptr<QWidget> editor(
        w.grid()->itemDelegateForColumn(2)->createEditor(w.grid()->viewport(), {}, model->index(0, 2)));
    EXPECT_EQ(qobject_cast<QLineEdit*>(editor.get())->maxLength(), 5);
}

TEST_F(DatabaseTestCase, OneBudgetUnitOrNone) {
    {
        TFSagresUnidade w(db);
        EXPECT_EQ(w.dataset().recordCount(), 0);
        EXPECT_EQ(dialogs.texts(),
                  QStringList{"Nenhuma Unidade Orçamentária foi Encontrada Nessa Base de Dados!"});
    }
    dialogs.shown.clear();
    exec("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA')");
    exec("INSERT INTO TABUNIDADE (CODLO, NOME) VALUES ('0201001', 'GABINETE')");
    exec("INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (1, 1, '0201001', 'N', '3319')");
    exec("INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (2, 1, '0201001', 'N', '3390')");
    TFSagresUnidade w(db);
    EXPECT_EQ(codes(w.dataset()), QStringList{"0201001"});
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(DatabaseTestCase, EntityPickerGivesTheChosenRow) {
    exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (2, 'CAMARA MUNICIPAL', NULL)");
    exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (1, 'PREFEITURA', 123456)");
    TFrmPesquisaEmpresa w(db);
    ASSERT_EQ(w.rowCount(), 2);
    EXPECT_EQ(w.grid()->model()->headerData(2, Qt::Horizontal).toString(), "SAGRES");
    EXPECT_EQ(w.empresa().toInt(), 1);
    EXPECT_EQ(w.codAudesp().toInt(), 123456);
    w.selectRow(1);
    w.findChild<QPushButton*>("btnOk")->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(w.empresa().toInt(), 2);
    EXPECT_EQ(w.nome(), "CAMARA MUNICIPAL");
    EXPECT_TRUE(w.codAudesp().isNull());

    // Enter confirms the row, Escape leaves.
    for (const auto& [key, result] :
         {std::pair{Qt::Key_Return, QDialog::Accepted}, {Qt::Key_Escape, QDialog::Rejected}}) {
        TFrmPesquisaEmpresa keys(db);
        keys.show();
        keys.grid()->setFocus();
        QTest::keyClick(keys.grid(), key);
        EXPECT_FALSE(keys.isVisible());
        EXPECT_EQ(keys.result(), result);
    }
}

TEST(TransferParameters, LicitacaoAbsentIsUncheckedAndSavedAsZero) {
    QTemporaryDir dir;
    const QString ini = dir.filePath("TCEPIPARAM.ini");
    ASSERT_TRUE(IniFile::write(ini, "PCEPI", "CAMINHO", "C:\\SAGRES\\"));
    ASSERT_TRUE(IniFile::write(ini, "PCEPI", "ENTE_TRANS", "201"));
    ScriptedDialogs dialogs;
    ScopedDialogs scope(dialogs);

    TFrmEnte w(ini, nullptr);
    EXPECT_EQ(w.findChild<QLineEdit*>("edEnteTrans")->text(), "201");
    EXPECT_FALSE(w.findChild<QCheckBox*>("chLicitacao")->isChecked());
    w.findChild<QLineEdit*>("edRecExtra")->setText("21120");
    w.findChild<QPushButton*>("btnSalvar")->click();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.last().text, "Parâmetro Salvo Com Sucesso!");
    EXPECT_EQ(dialogs.last().title, "ATENÇÃO");

    const IniFile after(ini);
    EXPECT_EQ(after.value("PCEPI", "LICITACAO"), "0");
    EXPECT_EQ(after.value("PCEPI", "CAM_REC_EXTRA"), "21120");
    EXPECT_EQ(after.value("PCEPI", "CAM_DEP_EXTRA"), "");
    EXPECT_EQ(after.value("PCEPI", "ENTE_TRANS"), "201");
    EXPECT_EQ(after.value("PCEPI", "CAMINHO"), "C:\\SAGRES\\"); // the export's keys stay

    // "1" is the only value that checks the box, and it is kept.
    for (const auto& [stored, checked] : {std::pair{"1", true}, {"S", false}, {"true", false}}) {
        ASSERT_TRUE(IniFile::write(ini, "PCEPI", "LICITACAO", stored));
        EXPECT_EQ(TcepiParameters::read(ini).licitacao, checked) << stored;
    }
    ASSERT_TRUE(IniFile::write(ini, "PCEPI", "LICITACAO", "1"));
    TFrmEnte again(ini, nullptr);
    EXPECT_TRUE(again.findChild<QCheckBox*>("chLicitacao")->isChecked());
    again.salvar();
    EXPECT_EQ(IniFile(ini).value("PCEPI", "LICITACAO"), "1");
}

TEST_F(DatabaseTestCase, VoltarWithUnsavedCodesAsksFirst) {
    exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (1, 'PREFEITURA', 111)");
    TFSagreEntidade w(db);
    w.show();
    auto* voltar = w.findChild<QPushButton*>("btnVoltar");
    ASSERT_TRUE(typeCode(w.grid(), 0, 222));
    // No (the default): the window stays with the typed code.
    voltar->click();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.last().text, discardChangesQuestion());
    EXPECT_EQ(dialogs.last().defaultButton, BtnNo);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.dataset().valueAt(0, "CODAUDESP").toInt(), 222);
    // Yes: closes without saving, as "&Voltar" always did.
    dialogs.answers.enqueue(BtnYes);
    voltar->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(scalar("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = 1").toInt(), 111);

    // Nothing typed: "&Voltar" closes without a question.
    TFSagreEntidade clean(db);
    clean.show();
    clean.findChild<QPushButton*>("btnVoltar")->click();
    EXPECT_FALSE(clean.isVisible());
    EXPECT_EQ(dialogs.shown.size(), 2);
}
