#pragma once
// "Visualizar Campos": a written SAGRES file as a table of named fields, one
// row per record, beside the text editor that shows it as a line of digits.
// The records are read from the file as they scroll into view.

#include <QDialog>

class DeliveryModel;
class QCheckBox;
class QLabel;
class QLineEdit;
class QModelIndex;
class QStatusBar;
class QTableView;
class QTimer;

// Opens the viewer modally on `filePath`; with `recordNumber` (1-based, 0 for
// none) and `fieldName` (the layout's field name, or its title) the cursor
// starts on that record and field. A file that cannot be shown gives a message.
void showDeliveryViewer(QWidget* parent, const QString& filePath, int recordNumber = 0 /*1-based, 0 = none*/,
                        const QString& fieldName = {});

class DeliveryViewer : public QDialog {
    Q_OBJECT
public:
    explicit DeliveryViewer(QWidget* parent = nullptr);

    // Opens the file; on failure returns false with the message for the user.
    bool open(const QString& filePath, QString* error);
    // Puts the cursor on the record (1-based) and field; the filter is cleared
    // when it hides the record.
    void goTo(int recordNumber, const QString& fieldName);

    DeliveryModel* model() const { return m_model; }
    QTableView* table() const { return m_grdRegistros; }
    // Copies the selected rows to the clipboard as tab-separated text.
    void copySelectedRows();

private:
    void applyFilter();
    void showField(const QModelIndex& index);
    void showCurrentRecord();
    void updateTotals();
    void sizeColumns();

    DeliveryModel* m_model;
    QLabel* m_lblArquivo;
    QLineEdit* m_edFiltro;
    QCheckBox* m_chTextoOriginal;
    QTableView* m_grdRegistros;
    QLineEdit* m_edRegistro;
    QLabel* m_lblTotais;
    QStatusBar* m_status;
    QTimer* m_filterDelay;
};
