#pragma once
// "Anexos": the municipal annex list, inside the main window. The user picks
// the month, optionally the entity and a funding link, and clicks an annex:
// it opens its window, prints at once, or shows a message (AnnexCatalog).
// The selection is read by each annex when it opens.

#include "annexes/AnnexCatalog.h"

#include <QSet>
#include <QSqlDatabase>
#include <QWidget>
#include <functional>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class TfrmAnexosTCE : public QWidget {
    Q_OBJECT
public:
    explicit TfrmAnexosTCE(QWidget* parent = nullptr);
    TfrmAnexosTCE(QSqlDatabase db, QWidget* parent);

    // The selection as the controls set it now.
    AnnexSelection selection() const;
    // 1..12; 0 leaves the month unchosen.
    void chooseMonth(int month);
    // An index of the entity box (0: "00 - CONSOLIDADO").
    void chooseEntity(int index);
    void setLink(const QString& group, const QString& code);
    // The funding-link picker ("Pesquisa de Vínculos"): its choice fills both fields.
    void pesquisarVinculo();
    // A click on the annex list's row (0-based, in catalogue order).
    void clickRow(int row);

    // The row's annex was printed for the month and entity chosen now.
    bool visited(int row) const { return m_visited.contains(row); }
    bool rowEnabled(int row) const;
    bool linkVisible() const;
    QComboBox* monthBox() const { return cboMes; }
    QComboBox* entityBox() const { return cboEmpresa; }
    QTreeWidget* annexList() const { return lstAnexos; }

    // How an annex window is shown (EXIBE_MODAL); tests replace it.
    std::function<int(QWidget*)> runModal;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildWindow();
    void loadEntities();
    void markVisited(int row);
    void clearMarks();

    QSqlDatabase m_db;
    QString m_mexer;
    bool m_loaded = false;
    QSet<int> m_visited;
    QComboBox* cboMes = nullptr;
    QComboBox* cboEmpresa = nullptr;
    QGroupBox* gbVinculo = nullptr;
    QLineEdit* edVGrupo = nullptr;
    QLineEdit* edVCodigo = nullptr;
    QTreeWidget* lstAnexos = nullptr;
};
