#pragma once
// "Pesquisa de Vínculos": picks a funding link from a two-level tree (groups,
// and their links). Ends with accept() on "Ok", Enter or a double click on a
// link, reject() on "Voltar" or Escape; the caller then reads the link.

#include "dataset/ClientDataset.h"

#include <QDialog>
#include <QSqlDatabase>

class QCheckBox;
class QTreeWidget;
class QTreeWidgetItem;

class TFrmPesquisaVinculo : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPesquisaVinculo(QWidget* parent = nullptr);
    explicit TFrmPesquisaVinculo(QSqlDatabase db, QWidget* parent = nullptr);

    // The chosen link (empty until a link is selected).
    QString vinGrupo() const { return m_grupo; }
    QString vinCodigo() const { return m_codigo; }
    QString vinGrupoNome() const;
    QString vinCodigoNome() const;

    QTreeWidget* tree() const { return m_tree; }
    QCheckBox* onlyUsed() const { return m_chSoComFicha; }
    // Loads the links again and rebuilds the tree (also on showing the window
    // and when "Só Vinculos com ficha ou conta" is toggled).
    void reload();
    // Selects the link's leaf; false when it is not in the tree.
    bool selectLink(const QString& grupo, const QString& codigo);

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void selectionChanged();

    QSqlDatabase m_db;
    ClientDataset m_list;
    QTreeWidget* m_tree = nullptr;
    QCheckBox* m_chSoComFicha = nullptr;
    QString m_grupo;
    QString m_codigo;
};
