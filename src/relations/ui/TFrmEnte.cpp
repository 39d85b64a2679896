/*
 * Edits the transfer parameters kept in the parameter file: the transferring unit's code, the
 * extra revenue and extra expense codes, and the bidding flag. The constructor builds the form,
 * then fills it from the file. salvar() builds a fresh parameter set from the widgets and writes
 * it under the Transfers keys. The dialog stays open after a save; Voltar rejects it without
 * writing.
 */
#include "relations/ui/TFrmEnte.h"

#include "shell/UserDialogs.h"
#include "shell/ui/HelpWindow.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Every editable field gets the same minimum width and an object name, so it can be found by name.
QLineEdit* field(const char* name, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMinimumWidth(160);
    return e;
}
} // namespace

// Uses the installed parameter file.
TFrmEnte::TFrmEnte(QWidget* parent) : TFrmEnte(TcepiParameters::filePath(), parent) {
}

TFrmEnte::TFrmEnte(const QString& parameterFile, QWidget* parent) : QDialog(parent), m_file(parameterFile) {
    setObjectName(QStringLiteral("FrmEnte"));
    setWindowTitle(QStringLiteral("Parâmetros de Configuração ..."));
    setHelpTopic(this, QStringLiteral("utilitarios.html#parametros-transferencia"));
    auto* root = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Parâmetros de Configuração ..."), this);
    QFont f = heading->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.2);
    heading->setFont(f);
    root->addWidget(heading);

    auto* enteRow = new QHBoxLayout;
    auto* enteForm = new QFormLayout;
    m_edEnteTrans = field("edEnteTrans", this);
    enteForm->addRow(QStringLiteral("Código da Unidade Gestora transferidora"), m_edEnteTrans);
    enteRow->addLayout(enteForm);
    enteRow->addWidget(
        new QLabel(QStringLiteral("Obs: Informe o Código do SAGRES para a \n"
                                  "Entidade que Transfere para a Prefeitura (Código da Câmara)"),
                   this));
    root->addLayout(enteRow);

    auto* transfers = new QGroupBox(
        QStringLiteral("..:: Codificação das Transferências Recebidas e Concedidas  ::.."), this);
    auto* transferLayout = new QVBoxLayout(transfers);
    auto* note = new QLabel(
        QStringLiteral(
            "Obs: Informe o Códido de Receita e Despesa Extra-Orçamentária usado para as Transferências "
            "com a Câmara Municipal,\npois a orientação do Tribunal de Contas é que o arquivo de "
            "Transferências leve somente as Transferências\ncom a Câmara Municipal, as demais devem ser "
            "relacionadas como Receita ou Despesa Extra-Orçamentária.\n"
            "Preencha os Campos abaixo com suas Respectivas Codificações:"),
        transfers);
    note->setWordWrap(true);
    transferLayout->addWidget(note);
    auto* codes = new QFormLayout;
    m_edRecExtra = field("edRecExtra", transfers);
    m_edDepExtra = field("edDepExtra", transfers);
    codes->addRow(QStringLiteral("Código da Receita Extra"), m_edRecExtra);
    codes->addRow(QStringLiteral("Código da Despesa Extra"), m_edDepExtra);
    transferLayout->addLayout(codes);
    root->addWidget(transfers);

    auto* bidding = new QGroupBox(QStringLiteral("..:: Parâmetros de Licitação ::.."), this);
    auto* biddingLayout = new QVBoxLayout(bidding);
    m_chLicitacao =
        new QCheckBox(QStringLiteral("Usar Cadastro de Licitação do Módulo TCE-PI (VELD 8)"), bidding);
    m_chLicitacao->setObjectName(QStringLiteral("chLicitacao"));
    biddingLayout->addWidget(m_chLicitacao);
    // The bidding group is hidden, but its check box is still filled from the file and written
    // back by salvar(), so the flag keeps its value.
    bidding->setVisible(false);
    root->addWidget(bidding);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* salvarBtn = new QPushButton(QStringLiteral("&Salvar"), this);
    salvarBtn->setObjectName(QStringLiteral("btnSalvar"));
    // Neither button is auto-default, so pressing Enter in a field does not save or close the
    // dialog.
    salvarBtn->setAutoDefault(false);
    connect(salvarBtn, &QPushButton::clicked, this, &TFrmEnte::salvar);
    auto* voltar = new QPushButton(QStringLiteral("&Voltar"), this);
    voltar->setObjectName(QStringLiteral("btnVoltar"));
    voltar->setAutoDefault(false);
    connect(voltar, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(salvarBtn);
    buttons->addWidget(voltar);
    root->addLayout(buttons);

    // Read after every widget exists, because each field receives its stored value here.
    const TcepiParameters p = TcepiParameters::read(m_file);
    m_edEnteTrans->setText(p.enteTrans);
    m_edRecExtra->setText(p.camRecExtra);
    m_edDepExtra->setText(p.camDepExtra);
    m_chLicitacao->setChecked(p.licitacao);
}

void TFrmEnte::salvar() {
    // Every field of p is taken from the widgets, so nothing read earlier leaks into the write
    // except what the widgets hold.
    TcepiParameters p;
    p.enteTrans = m_edEnteTrans->text();
    p.camRecExtra = m_edRecExtra->text();
    p.camDepExtra = m_edDepExtra->text();
    p.licitacao = m_chLicitacao->isChecked();
    QString error;
    // On a failed write the error is shown and the success message is skipped.
    if (!p.write(m_file, TcepiParameters::Keys::Transfers, &error)) {
        showMessage(error, QStringLiteral("Erro"), MsgIcon::Error);
        return;
    }
    showMessage(QStringLiteral("Parâmetro Salvo Com Sucesso!"), QStringLiteral("ATENÇÃO"),
                MsgIcon::Information);
}
