#pragma once
// "Selecione o Diretório": the folder picker of the export window (output
// folder). Opened with EXIBE_MODAL; after it returns, DiretorioSelecionado
// holds the chosen folder with a trailing separator, or is empty when the
// user left with "Sair".

#include <QDialog>

class QFileSystemModel;
class QLabel;
class QTreeView;

class FolderPicker : public QDialog {
    Q_OBJECT
public:
    explicit FolderPicker(QWidget* parent = nullptr);

    QString DiretorioSelecionado;

    void setStartFolder(const QString& folder);
    // The status line: the selected folder with a trailing separator.
    QString statusText() const;
    void selectFolder(const QString& folder);

    void selecionar();
    void sair();
    // Creates `name` inside the selected folder (asked for when empty).
    void novaPasta(const QString& name = {});
    void deletarPasta();

private:
    void selectionChanged();

    QFileSystemModel* m_model;
    QTreeView* m_tree;
    QLabel* m_status;
};
