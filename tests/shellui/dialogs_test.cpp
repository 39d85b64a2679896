// The small dialogs: message boxes, folder picker, text editor path, help.
#include "shell/VeldIni.h"
#include "shell/ui/FolderPicker.h"
#include "shell/ui/ProgramLauncher.h"
#include "shell/ui/TFrmBlocoNotas.h"
#include "shell/ui/WaitWindow.h"
#include "shell/ui/WidgetDialogs.h"

#include "ScriptedDialogs.h"
#include "TestDatabase.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

// The box is answered from a timer because dialogs.show blocks in the box's own event loop until a
// button is pressed.
TEST(WidgetDialogs, MessageBoxCaptionsLineBreaksAndAnswer) {
    WidgetDialogs dialogs;
    QStringList captions;
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QTimer::singleShot(50, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_TRUE(box);
        // Captions, text, title and icon are read before "&Não" is clicked.
        for (QAbstractButton* b : box->buttons())
            captions << b->text();
        text = box->text();
        title = box->windowTitle();
        icon = box->icon();
        for (QAbstractButton* b : box->buttons())
            if (b->text() == "&Não")
                b->click();
    });
    // Each \r and each \r\n in the text becomes \n: "Linha 1\rLinha 2\r\nLinha 3" is shown as
    // "Linha 1\nLinha 2\nLinha 3".
    const int answer = dialogs.show(
        UserMessage{"Atenção", "Linha 1\rLinha 2\r\nLinha 3", MsgIcon::Question, BtnYes | BtnNo, 0});
    // The return value is the Btn flag of the pressed button.
    EXPECT_EQ(answer, BtnNo);
    captions.sort();
    EXPECT_EQ(captions, (QStringList{"&Não", "&Sim"}));
    EXPECT_EQ(text, "Linha 1\nLinha 2\nLinha 3");
    EXPECT_EQ(title, "Atenção");
    EXPECT_EQ(icon, QMessageBox::Question);
}

TEST(WidgetDialogs, EscAnswersCancel) {
    WidgetDialogs dialogs;
    QTimer::singleShot(50, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_TRUE(box);
        // reject() stands for Esc or closing the box; with Cancel among the buttons, the answer is
        // BtnCancel.
        box->reject();
    });
    EXPECT_EQ(dialogs.show(UserMessage{"Erro", "x", MsgIcon::Error, BtnOk | BtnCancel, 0}), BtnCancel);
}

TEST(WidgetDialogs, FileFilterFromTheSystemsForm) {
    // Description and patterns alternate between "|" separators. Semicolons between patterns
    // become spaces, and the resulting filters are joined with ";;".
    EXPECT_EQ(fileDialogFilter("Aplicativos|*.exe"), "Aplicativos (*.exe)");
    EXPECT_EQ(fileDialogFilter("Texto|*.txt;*.TXT|Todos|*.*"), "Texto (*.txt *.TXT);;Todos (*.*)");
}

TEST(FolderPicker, SelectCreateAndDelete) {
    QTemporaryDir tmp;
    ScriptedDialogs d;
    ScopedDialogs scope(d);
    FolderPicker picker;
    // The status text is the selected path with a trailing slash.
    picker.selectFolder(tmp.path());
    EXPECT_EQ(picker.statusText(), tmp.path() + "/");

    picker.novaPasta("Saida");
    EXPECT_TRUE(QDir(tmp.path() + "/Saida").exists());
    // Creating a folder that already exists shows one message and changes nothing on disk.
    picker.novaPasta("Saida");
    EXPECT_EQ(d.texts(), QStringList{"Diretório Já Existe!"});

    picker.selecionar();
    EXPECT_EQ(picker.DiretorioSelecionado, tmp.path() + "/");
    EXPECT_EQ(picker.result(), QDialog::Accepted);

    // A folder with content stays, silently; an empty one goes.
    QFile(tmp.path() + "/Saida/a.txt").open(QIODevice::WriteOnly);
    picker.selectFolder(tmp.path() + "/Saida");
    picker.deletarPasta();
    EXPECT_TRUE(QDir(tmp.path() + "/Saida").exists());
    QFile::remove(tmp.path() + "/Saida/a.txt");
    picker.selectFolder(tmp.path() + "/Saida");
    picker.deletarPasta();
    EXPECT_FALSE(QDir(tmp.path() + "/Saida").exists());
    EXPECT_EQ(d.shown.size(), 1);

    // After selecting a missing folder, both selecionar and deletarPasta show the same message;
    // mid(1) skips the earlier duplicate-folder message.
    picker.selectFolder(tmp.path() + "/nao-existe");
    picker.selecionar();
    picker.deletarPasta();
    EXPECT_EQ(d.texts().mid(1), (QStringList{"Diretório Selecionado Não Existe ou Caminho Inválido!",
                                             "Diretório Selecionado Não Existe ou Caminho Inválido!"}));
    // sair leaves DiretorioSelecionado empty.
    picker.sair();
    EXPECT_TRUE(picker.DiretorioSelecionado.isEmpty());
}

// The path typed in the field is saved in Veld.ini and read back by a new window. Other keys in
// the file survive the write.
TEST(TextEditorPath, SavedInVeldIniAndShownAgain) {
    TestInstallation inst;
    ScriptedDialogs d;
    ScopedDialogs scope(d);
    {
        TFrmBlocoNotas w;
        w.show();
        EXPECT_TRUE(w.pathField()->text().isEmpty());
        w.pathField()->setText("/usr/bin/mousepad");
        // salvar writes the path and shows a confirmation.
        w.salvar();
    }
    EXPECT_EQ(d.texts(), QStringList{"Parâmetro Salvo Com Sucesso!"});
    EXPECT_EQ(VeldIni::read().blocoNotas, "/usr/bin/mousepad");
    EXPECT_EQ(VeldIni::read().ano, "2011"); // the rest of Veld.ini is kept
    TFrmBlocoNotas again;
    again.show();
    EXPECT_EQ(again.pathField()->text(), "/usr/bin/mousepad");
}

TEST(ProgramLauncher, ArgumentsStayWholeWithoutAShell) {
    QTemporaryDir tmp;
    const QString out = tmp.path() + "/out file.txt";
    // printf writes each argument on its own line; a shell would split or expand them.
    ASSERT_TRUE(
        EXECUTA_PROGRAMA("/bin/sh", {"-c", "printf '%s\\n' \"$@\" > \"$0\"", out, "a b", "$(id)", "c'd"}));
    // The test polls for the file up to 100 times at 20 ms each, then waits 50 ms more for the
    // write to finish, because it does not wait on the launched program.
    for (int i = 0; i < 100 && !QFile::exists(out); ++i)
        QThread::msleep(20);
    QThread::msleep(50);
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), "a b\n$(id)\nc'd\n");
    // A program that does not exist gives false.
    EXPECT_FALSE(EXECUTA_PROGRAMA(tmp.path() + "/no-such-program"));
}

TEST(WaitWindow, ShownWhileTheWorkRuns) {
    QWidget owner;
    // Held in a QPointer so it reads null if the window is deleted before the explicit delete.
    QPointer<WaitWindow> wait = new WaitWindow(&owner);
    EXPECT_TRUE(wait->isVisible());
    EXPECT_FALSE(wait->isModal());
    EXPECT_TRUE(wait->windowFlags() & Qt::FramelessWindowHint);
    // An opacity of 230 out of 255, about 0.90.
    EXPECT_NEAR(wait->windowOpacity(), 230.0 / 255.0, 0.01);
    EXPECT_EQ(wait->findChildren<QLabel*>().last()->text(), "Aguarde...");
    delete wait;
}
