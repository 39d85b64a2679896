#pragma once
// "Selecione o Aplicativo de Edição de Texto para Visualizar os Arquivos":
// where the user tells which text editor opens the generated files (a double
// click in the export's status list). Kept in Veld.ini, [VODAV] BLOCO_NOTAS.

#include <QDialog>

class QLineEdit;

class TFrmBlocoNotas : public QDialog {
    Q_OBJECT
public:
    explicit TFrmBlocoNotas(QWidget* parent = nullptr);
    QLineEdit* pathField() const { return edCaminho; }
    void salvar();
    void procurar();

protected:
    void showEvent(QShowEvent* e) override;

private:
    QLineEdit* edCaminho;
};
