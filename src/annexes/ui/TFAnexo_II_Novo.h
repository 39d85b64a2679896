#pragma once
// ANEXO II, "Demonstrativo do Fluxo de Almoxarifado": its own month box (set
// to the list's month), the filter by one destination (code, name, search)
// or by the entity's destinations, "&Imprimir" (the window stays open) and
// "Voltar".

#include "annexes/ui/AnnexWindow.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TFAnexo_II_Novo : public AnnexWindow {
    Q_OBJECT
public:
    TFAnexo_II_Novo(const AnnexEntry& annex, QSqlDatabase db, const AnnexSelection& selection,
                    QWidget* parent = nullptr);

    AnnexOptions options() const override;
    // The list's selection with the month of the window's own box.
    AnnexSelection printSelection() const;

    QComboBox* monthBox() const { return cboMes; }
    QRadioButton* byDestination() const { return rbUnidade; }
    QRadioButton* byEntity() const { return rbEntidade; }
    QGroupBox* destinationGroup() const { return grpUnidade; }
    QLineEdit* codeField() const { return edCodigo; }
    QLineEdit* nameField() const { return edNome; }

    // The code field was left for another control: a known code shows its name, an unknown one
    // opens the search, a blank one clears the name.
    void checkDestination();
    // The search button (F2 in the code field): the chosen destination fills
    // the code and the name.
    void searchDestination();
    void imprimir();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QComboBox* cboMes = nullptr;
    QRadioButton* rbUnidade = nullptr;
    QRadioButton* rbEntidade = nullptr;
    QGroupBox* grpUnidade = nullptr;
    QLineEdit* edCodigo = nullptr;
    QLineEdit* edNome = nullptr;
    QPushButton* btnPesquisa = nullptr;
    bool m_searching = false; // the search is open: leaving the field for it checks nothing
};
