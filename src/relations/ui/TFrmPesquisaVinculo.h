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
    QString vinGrupo() const { return grupo_; }
    QString vinCodigo() const { return codigo_; }
    QString vinGrupoNome() const;
    QString vinCodigoNome() const;

    QTreeWidget* tree() const { return tree_; }
    QCheckBox* onlyUsed() const { return chSoComFicha_; }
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

    QSqlDatabase db_;
    ClientDataset list_;
    QTreeWidget* tree_ = nullptr;
    QCheckBox* chSoComFicha_ = nullptr;
    QString grupo_;
    QString codigo_;
};
