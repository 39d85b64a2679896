#include "annexes/ui/TFrmAnexo_VII_novo.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

TFrmAnexo_VII_novo::TFrmAnexo_VII_novo(const AnnexEntry& annex, QSqlDatabase db,
                                       const AnnexSelection& selection, QWidget* parent)
    : AnnexWindow(annex, db, selection, QStringLiteral(" Impressão de Livro Caixa"), parent) {
    setObjectName(QStringLiteral("FrmAnexo_VII_novo"));
    QLabel* panel = panelLabel(QStringLiteral("  ANEXO VII - Demonstrativo da Conta Caixa"));
    auto* box = new QGroupBox(QStringLiteral(" Opção de Impressão: "), this);
    rbCaixaBancos = new QRadioButton(QStringLiteral("Caixa e Bancos"), box);
    rbCaixaBancos->setChecked(true);
    rbSoCaixas = new QRadioButton(QStringLiteral("Só caixas"), box);
    auto* options = new QVBoxLayout(box);
    options->addWidget(rbCaixaBancos);
    options->addWidget(rbSoCaixas);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addWidget(box);
    layout->addLayout(buttonRow(QStringLiteral("&Imprimir"), QStringLiteral("Sair"), [this] { print(); }));
    resize(420, 170);
}

AnnexOptions TFrmAnexo_VII_novo::options() const {
    return {{QStringLiteral("cash-only"), rbSoCaixas->isChecked() ? QStringLiteral("1") : QString()}};
}
