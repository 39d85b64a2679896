#pragma once
// "LISTA": the SAGRES code picker. Shows one of the court's code lists
// (see relations/CodeLists.h), lets the user search it by code prefix or
// description, and returns the chosen code. A missing list with default
// contents is built and saved; a missing budget revenue list is reported.

#include "relations/CodeLists.h"

#include <QDialog>

#include <optional>

class DatasetModel;
class QLabel;
class QLineEdit;
class QTableView;

class TFLista : public QDialog {
    Q_OBJECT
public:
    // `folder`: where the list files are (the table-definition folder when empty).
    explicit TFLista(const QString& listCode, QWidget* parent = nullptr, const QString& folder = {});

    // Set by the caller before showing.
    void setStatusLine(const QString& text);
    void setCodePrefix(const QString& prefix);
    // The code the row holds now: the list opens on it when the search shows
    // it, so Enter keeps it instead of picking the first code of the prefix.
    void setCurrentCode(const QString& code);

    // Loads the list (once; also done when the window is shown) and applies
    // the search when "Código:" holds text.
    void loadList();
    // The search with what the two fields hold.
    void pesquisar();

    // CODIGO of the current entry; empty when the list shows nothing.
    QString chosenCode() const;
    SagresCodeList& list() { return m_list; }
    QTableView* grid() const { return m_grid; }
    QLineEdit* codeField() const { return m_edCodigo; }
    QLineEdit* descriptionField() const { return m_edDescricao; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString m_listCode;
    QString m_folder;
    QString m_currentCode;
    SagresCodeList m_list;
    bool m_loaded = false;
    DatasetModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QLineEdit* m_edCodigo = nullptr;
    QLineEdit* m_edDescricao = nullptr;
    QLabel* m_lblStatus = nullptr;
};

// Opens the picker on `listCode` modally; the chosen code, or nothing when
// the user went back or the list is empty.
std::optional<QString> escolherCodigoSagres(QWidget* parent, const QString& listCode,
                                            const QString& statusLine, const QString& codePrefix = {},
                                            const QString& currentCode = {});
