#include "annexes/ui/TFrmAnexo_III_Novo.h"

#include "shell/ui/WaitWindow.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <memory>

TFrmAnexo_III_Novo::TFrmAnexo_III_Novo(const AnnexEntry& annex, QSqlDatabase db,
                                       const AnnexSelection& selection, QWidget* parent)
    : AnnexWindow(annex, db, selection, QStringLiteral(" Demonstrativo Analítico"), parent) {
    setObjectName(QStringLiteral("FrmAnexo_III_Novo"));
    auto* box = new QGroupBox(QStringLiteral(" Opção de Impressão: "), this);
    rbDemonstrar = new QRadioButton(QStringLiteral("Demonstrar Valores Negativos"), box);
    rbDemonstrar->setObjectName(QStringLiteral("rbDemonstrar"));
    rbInverter = new QRadioButton(QStringLiteral("Inverter Coluna para Ocultar Valores Negativos"), box);
    rbInverter->setObjectName(QStringLiteral("rbInverter"));
    rbInverter->setChecked(true);
    auto* options = new QVBoxLayout(box);
    options->addWidget(rbDemonstrar);
    options->addWidget(rbInverter);

    auto* btnImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    btnImprimir->setDefault(true);
    auto* btnSair = new QPushButton(QStringLiteral("Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnImprimir);
    buttons->addWidget(btnSair);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addLayout(buttons);
    resize(420, 150);

    connect(btnImprimir, &QPushButton::clicked, this, &TFrmAnexo_III_Novo::imprimir);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
}

AnnexOptions TFrmAnexo_III_Novo::options() const {
    return {{QStringLiteral("negatives"),
             rbInverter->isChecked() ? QStringLiteral("invert") : QStringLiteral("show")}};
}

void TFrmAnexo_III_Novo::imprimir() {
    auto wait = std::make_unique<WaitWindow>(this);
    // The wait window goes once the lines are computed, before the preview opens.
    print([&wait] { wait.reset(); });
}
