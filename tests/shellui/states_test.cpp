// Browse and edit states on a small window holding each kind of control.
#include "shell/ui/WindowHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// The background colour expected for fields that are read-only or locked.
const QColor grey(232, 232, 232);

// The parent must already have a layout; the "tag" property is set only when tag is non-zero.
template <class W> W* add(QWidget* parent, const char* name, int tag = 0) {
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    if (tag)
        w->setProperty("tag", tag);
    parent->layout()->addWidget(w);
    return w;
}

// One control of each kind, named and tagged for the browse and edit modes: 66 marks a filter or a
// button kept off, 99 a control left alone, 55 a button active only while editing.
struct RegisterWindow {
    QDialog window;
    QLineEdit* edNome;
    QLineEdit* edCpf; // masked
    QPlainTextEdit* memo;
    QSpinBox* edNumero;
    QDateEdit* edData;
    QComboBox* cboTipo;
    QComboBox* cboFiltro; // tag 66: a search filter, usable while browsing
    QComboBox* cboFixo;   // tag 99: never touched
    QCheckBox* chAtivo;
    QPushButton* btnOk;
    QPushButton* btnCancelar;
    QPushButton* btnPasta2;
    QPushButton* btnInserir;
    QPushButton* btnImprimir; // tag 66: always off
    QPushButton* btnBuscar;   // tag 55: only while editing
    QToolButton* sbPrimeiro;
    QToolButton* sbAjuda; // tag 99

    RegisterWindow() {
        new QVBoxLayout(&window);
        edNome = add<QLineEdit>(&window, "edNome");
        edCpf = add<QLineEdit>(&window, "edCpf");
        // The masked field is expected to go read-only and grey like the plain edit.
        edCpf->setInputMask("999.999.999-99");
        memo = add<QPlainTextEdit>(&window, "memo");
        edNumero = add<QSpinBox>(&window, "edNumero");
        edData = add<QDateEdit>(&window, "edData");
        cboTipo = add<QComboBox>(&window, "cboTipo");
        cboTipo->setEditable(true);
        cboFiltro = add<QComboBox>(&window, "cboFiltro", 66);
        cboFixo = add<QComboBox>(&window, "cboFixo", 99);
        chAtivo = add<QCheckBox>(&window, "chAtivo");
        btnOk = add<QPushButton>(&window, "btnOk");
        // The capital B is kept as written; the test expects this button to follow the same states
        // as btnOk.
        btnCancelar = add<QPushButton>(&window, "BtnCancelar");
        btnPasta2 = add<QPushButton>(&window, "btnPasta2");
        btnInserir = add<QPushButton>(&window, "btnInserir");
        btnImprimir = add<QPushButton>(&window, "btnImprimir", 66);
        btnBuscar = add<QPushButton>(&window, "btnBuscar", 55);
        sbPrimeiro = add<QToolButton>(&window, "sbPrimeiro");
        sbAjuda = add<QToolButton>(&window, "sbAjuda", 99);
    }
};

QColor base(QWidget* w) {
    return w->palette().color(QPalette::Base);
}

} // namespace

TEST(WindowStates, BrowseAndEdit) {
    RegisterWindow r;
    // These controls start disabled, so the test can see which of them each mode changes.
    r.cboFixo->setEnabled(false);
    r.sbPrimeiro->setEnabled(false);
    r.sbAjuda->setEnabled(false);

    MODO_CONSULTA(&r.window);
    // Browsing shows the fields read-only, not disabled: dark text on grey stays readable.
    for (QWidget* w : std::initializer_list<QWidget*>{r.edNome, r.edCpf, r.memo, r.edNumero, r.edData}) {
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_EQ(base(w), grey) << w->objectName().toStdString();
        EXPECT_EQ(w->palette().color(QPalette::Text), QColor(40, 40, 40)) << w->objectName().toStdString();
    }
    EXPECT_TRUE(r.edNome->isReadOnly());
    EXPECT_TRUE(r.memo->isReadOnly());
    EXPECT_TRUE(r.edNumero->isReadOnly());
    EXPECT_TRUE(r.edData->isReadOnly());
    // The editable combo is disabled while browsing, but its disabled text colour stays dark so
    // the value can still be read.
    EXPECT_FALSE(r.cboTipo->isEnabled());
    EXPECT_EQ(base(r.cboTipo), grey);
    EXPECT_EQ(r.cboTipo->palette().color(QPalette::Disabled, QPalette::ButtonText), QColor(40, 40, 40));
    EXPECT_TRUE(r.cboFiltro->isEnabled());
    // The tag 66 filter works the other way round: usable and not grey while browsing, disabled
    // and grey while editing.
    EXPECT_NE(base(r.cboFiltro), grey);
    EXPECT_FALSE(r.cboFixo->isEnabled()); // left as it was
    EXPECT_FALSE(r.chAtivo->isEnabled());
    for (QPushButton* b : {r.btnOk, r.btnCancelar, r.btnPasta2, r.btnImprimir, r.btnBuscar})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // Insert is available only while browsing, while print stays off in both modes.
    EXPECT_TRUE(r.btnInserir->isEnabled());
    EXPECT_FALSE(r.sbPrimeiro->isEnabled()); // unchanged while browsing
    EXPECT_TRUE(r.sbAjuda->isEnabled());

    MODO_EDICAO(&r.window);
    for (QWidget* w :
         std::initializer_list<QWidget*>{r.edNome, r.edCpf, r.memo, r.edNumero, r.edData, r.cboTipo}) {
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_NE(base(w), grey) << w->objectName().toStdString();
    }
    EXPECT_FALSE(r.edNome->isReadOnly());
    EXPECT_FALSE(r.edData->isReadOnly());
    EXPECT_FALSE(r.cboFiltro->isEnabled());
    EXPECT_EQ(base(r.cboFiltro), grey);
    EXPECT_FALSE(r.cboFixo->isEnabled());
    EXPECT_TRUE(r.chAtivo->isEnabled());
    for (QPushButton* b : {r.btnOk, r.btnCancelar, r.btnPasta2, r.btnBuscar})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_FALSE(r.btnInserir->isEnabled());
    EXPECT_FALSE(r.btnImprimir->isEnabled());
    // Browse mode left this button disabled, and edit mode enables it.
    EXPECT_TRUE(r.sbPrimeiro->isEnabled());
}

// A child of a main window locks that window's menu bar while editing, and browse mode unlocks it.
TEST(WindowStates, InnerWindowLocksTheMainWindowMenuWhileEditing) {
    QMainWindow main;
    main.menuBar()->addMenu("   Cadastros Auxiliares")->addAction("Cadastro de Agentes Políticos");
    auto* inner = new QWidget(&main);
    new QVBoxLayout(inner);
    add<QLineEdit>(inner, "edNome");
    main.setCentralWidget(inner);

    MODO_EDICAO(inner);
    EXPECT_FALSE(main.menuBar()->isEnabled());
    MODO_CONSULTA(inner);
    EXPECT_TRUE(main.menuBar()->isEnabled());

    // A window of its own (opened modally) leaves the main window alone.
    QMainWindow other;
    other.menuBar()->addMenu("x");
    // A dialog is a window of its own even with a parent, so editing it leaves the parent's menu
    // bar enabled.
    QDialog modal(&other);
    MODO_EDICAO(&modal);
    EXPECT_TRUE(other.menuBar()->isEnabled());
}
