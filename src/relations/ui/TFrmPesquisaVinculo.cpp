/*
 * Loads the funding links through openLinkPickerList into m_list and turns linkTree(m_list) into a
 * two-level tree: bold, dark grey group rows, each with leaf rows that carry the link's group and
 * code in item data roles. Moving onto a leaf copies those codes into m_grupo and m_codigo and
 * moves m_list to the matching row, which the name getters then read. Moving onto a group jumps to
 * its first leaf. reload() discards the choice each time, showEvent restores it, and accept()
 * refuses to close while no link is chosen.
 */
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
// Item data roles holding a leaf's VINGRUPO and VINCODIGO; group rows never get them.
constexpr int grupoRole = Qt::UserRole;
constexpr int codigoRole = Qt::UserRole + 1;
} // namespace

TFrmPesquisaVinculo::TFrmPesquisaVinculo(QWidget* parent)
    : TFrmPesquisaVinculo(Tdm::instance().connection(), parent) {
}

TFrmPesquisaVinculo::TFrmPesquisaVinculo(QSqlDatabase db, QWidget* parent)
    : QDialog(parent), m_db(std::move(db)) {
    setObjectName(QStringLiteral("FrmPesquisaVinculo"));
    setWindowTitle(QStringLiteral("Pesquisa de Vínculos"));
    resize(560, 520);
    auto* root = new QVBoxLayout(this);
    m_chSoComFicha = new QCheckBox(QStringLiteral("Só Vinculos com ficha ou conta"), this);
    m_chSoComFicha->setObjectName(QStringLiteral("chSoComFicha"));
    m_chSoComFicha->setChecked(true);
    // Toggling reloads the tree, which also clears the current choice.
    connect(m_chSoComFicha, &QCheckBox::toggled, this, &TFrmPesquisaVinculo::reload);
    root->addWidget(m_chSoComFicha);

    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("tvVinculos"));
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this] { selectionChanged(); });
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        // Only a leaf closes the dialog, and the overridden accept() still checks that a link is
        // stored.
        if (item && item->parent())
            accept();
    });
    root->addWidget(m_tree, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    // Enter goes to Ok, so it runs the same check in accept() as a click.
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
    // Copied first because reload() clears m_grupo and m_codigo. A link chosen with selectLink
    // before showing is found again in the new tree; if the filter dropped it, the choice stays
    // cleared.
    const QString grupo = m_grupo;
    const QString codigo = m_codigo;
    reload();
    if (!grupo.isEmpty())
        selectLink(grupo, codigo);
    QDialog::showEvent(event);
}

void TFrmPesquisaVinculo::reload() {
    // Blocks currentItemChanged while items are cleared and rebuilt, so selectionChanged does not
    // run on a half-built tree.
    const QSignalBlocker block(m_tree);
    m_tree->clear();
    m_grupo.clear();
    m_codigo.clear();
    if (!openLinkPickerList(m_list, m_db, m_chSoComFicha->isChecked())) {
        TRATA_ERRO(m_list.lastError());
        return;
    }
    QFont bold = m_tree->font();
    bold.setBold(true);
    for (const LinkTreeGroup& g : linkTree(m_list)) {
        auto* group = new QTreeWidgetItem(m_tree, {g.text});
        group->setFont(0, bold);
        group->setForeground(0, Qt::white);
        group->setBackground(0, QColor(83, 83, 83));
        for (const LinkTreeGroup::Leaf& leaf : g.leaves) {
            auto* item = new QTreeWidgetItem(group, {leaf.text});
            item->setData(0, grupoRole, leaf.vinGrupo);
            item->setData(0, codigoRole, leaf.vinCodigo);
        }
    }
    m_tree->expandAll();
}

bool TFrmPesquisaVinculo::selectLink(const QString& grupo, const QString& codigo) {
    // Scans every leaf of every group. The first match becomes current, and currentItemChanged
    // then stores its codes through selectionChanged.
    for (int g = 0; g < m_tree->topLevelItemCount(); ++g) {
        QTreeWidgetItem* group = m_tree->topLevelItem(g);
        for (int l = 0; l < group->childCount(); ++l) {
            QTreeWidgetItem* leaf = group->child(l);
            if (leaf->data(0, grupoRole).toString() == grupo &&
                leaf->data(0, codigoRole).toString() == codigo) {
                m_tree->setCurrentItem(leaf);
                return true;
            }
        }
    }
    return false;
}

void TFrmPesquisaVinculo::selectionChanged() {
    QTreeWidgetItem* item = m_tree->currentItem();
    // Setting the first child fires currentItemChanged again, so selectionChanged runs once more
    // with the leaf and stores it. A group with no leaves falls through to the next test and
    // leaves the earlier choice as it was.
    if (item && !item->parent() && item->childCount() > 0) {
        // A group: its first link is the choice.
        m_tree->setCurrentItem(item->child(0));
        return;
    }
    if (!item || !item->parent())
        return;
    m_grupo = item->data(0, grupoRole).toString();
    m_codigo = item->data(0, codigoRole).toString();
    // Moves m_list to the link's row, so vinGrupoNome and vinCodigoNome read that link's names.
    m_list.locate({QStringLiteral("VINGRUPO"), QStringLiteral("VINCODIGO")}, {m_grupo, m_codigo});
}

QString TFrmPesquisaVinculo::vinGrupoNome() const {
    // With no link chosen this gives an empty string, even though m_list may still sit on some
    // row.
    return m_grupo.isEmpty() ? QString() : m_list.text(QStringLiteral("VINGRUPONOME")).trimmed();
}

QString TFrmPesquisaVinculo::vinCodigoNome() const {
    return m_grupo.isEmpty() ? QString() : m_list.text(QStringLiteral("VINCODIGONOME")).trimmed();
}

void TFrmPesquisaVinculo::accept() {
    if (m_grupo.isEmpty()) {
        showMessage(QStringLiteral("Clique duas vezes sobre o grupo e escolha o vínculo!"),
                    QStringLiteral("Atenção"), MsgIcon::Warning);
        m_tree->setFocus();
        return;
    }
    QDialog::accept();
}
