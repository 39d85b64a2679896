#include "relations/ui/TFrmPesquisaVinculo.h"

#include "relations/FundingLinks.h"
#include "shell/Tdm.h"
#include "shell/TrataErro.h"
#include "shell/UserDialogs.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
constexpr int grupoRole = Qt::UserRole;
constexpr int codigoRole = Qt::UserRole + 1;
} // namespace

TFrmPesquisaVinculo::TFrmPesquisaVinculo(QWidget* parent)
    : TFrmPesquisaVinculo(Tdm::instance().connection(), parent) {}

TFrmPesquisaVinculo::TFrmPesquisaVinculo(QSqlDatabase db, QWidget* parent) : QDialog(parent), db_(std::move(db)) {
    setObjectName(QStringLiteral("FrmPesquisaVinculo"));
    setWindowTitle(QStringLiteral("Pesquisa de Vínculos"));
    resize(560, 520);
    auto* root = new QVBoxLayout(this);
    chSoComFicha_ = new QCheckBox(QStringLiteral("Só Vinculos com ficha ou conta"), this);
    chSoComFicha_->setObjectName(QStringLiteral("chSoComFicha"));
    chSoComFicha_->setChecked(true);
    connect(chSoComFicha_, &QCheckBox::toggled, this, &TFrmPesquisaVinculo::reload);
    root->addWidget(chSoComFicha_);

    tree_ = new QTreeWidget(this);
    tree_->setObjectName(QStringLiteral("tvVinculos"));
    tree_->setHeaderHidden(true);
    tree_->setColumnCount(1);
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this] { selectionChanged(); });
    connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        if (item && item->parent())
            accept();
    });
    root->addWidget(tree_, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TFrmPesquisaVinculo::accept);
    auto* voltar = new QPushButton(QStringLiteral("Voltar"), this);
    voltar->setObjectName(QStringLiteral("btnVoltar"));
    voltar->setAutoDefault(false);
    connect(voltar, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(ok);
    buttons->addWidget(voltar);
    root->addLayout(buttons);
    reload();
}

void TFrmPesquisaVinculo::showEvent(QShowEvent* event) {
    const QString grupo = grupo_;
    const QString codigo = codigo_;
    reload();
    if (!grupo.isEmpty())
        selectLink(grupo, codigo);
    QDialog::showEvent(event);
}

void TFrmPesquisaVinculo::reload() {
    const QSignalBlocker block(tree_);
    tree_->clear();
    grupo_.clear();
    codigo_.clear();
    if (!openLinkPickerList(list_, db_, chSoComFicha_->isChecked())) {
        TRATA_ERRO(list_.lastError());
        return;
    }
    QFont bold = tree_->font();
    bold.setBold(true);
    for (const LinkTreeGroup& g : linkTree(list_)) {
        auto* group = new QTreeWidgetItem(tree_, {g.text});
        group->setFont(0, bold);
        group->setForeground(0, Qt::white);
        group->setBackground(0, QColor(83, 83, 83));
        for (const LinkTreeGroup::Leaf& leaf : g.leaves) {
            auto* item = new QTreeWidgetItem(group, {leaf.text});
            item->setData(0, grupoRole, leaf.vinGrupo);
            item->setData(0, codigoRole, leaf.vinCodigo);
        }
    }
    tree_->expandAll();
}

bool TFrmPesquisaVinculo::selectLink(const QString& grupo, const QString& codigo) {
    for (int g = 0; g < tree_->topLevelItemCount(); ++g) {
        QTreeWidgetItem* group = tree_->topLevelItem(g);
        for (int l = 0; l < group->childCount(); ++l) {
            QTreeWidgetItem* leaf = group->child(l);
            if (leaf->data(0, grupoRole).toString() == grupo && leaf->data(0, codigoRole).toString() == codigo) {
                tree_->setCurrentItem(leaf);
                return true;
            }
        }
    }
    return false;
}

void TFrmPesquisaVinculo::selectionChanged() {
    QTreeWidgetItem* item = tree_->currentItem();
    if (item && !item->parent() && item->childCount() > 0) {
        // A group: its first link is the choice.
        tree_->setCurrentItem(item->child(0));
        return;
    }
    if (!item || !item->parent())
        return;
    grupo_ = item->data(0, grupoRole).toString();
    codigo_ = item->data(0, codigoRole).toString();
    list_.locate({QStringLiteral("VINGRUPO"), QStringLiteral("VINCODIGO")}, {grupo_, codigo_});
}

QString TFrmPesquisaVinculo::vinGrupoNome() const {
    return grupo_.isEmpty() ? QString() : list_.text(QStringLiteral("VINGRUPONOME")).trimmed();
}

QString TFrmPesquisaVinculo::vinCodigoNome() const {
    return grupo_.isEmpty() ? QString() : list_.text(QStringLiteral("VINCODIGONOME")).trimmed();
}

void TFrmPesquisaVinculo::accept() {
    if (grupo_.isEmpty()) {
        showMessage(QStringLiteral("Clique duas vezes sobre o grupo e escolha o vínculo!"), QStringLiteral("Atenção"),
                    MsgIcon::Warning);
        tree_->setFocus();
        return;
    }
    QDialog::accept();
}
