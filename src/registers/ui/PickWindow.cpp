/*
 * A search dialog whose subclass supplies search(). The base holds the option buttons, the search
 * text, the result grid, the navigation buttons and the status line. pesquisar() asks search() for
 * rows with the chosen option and text, refills the grid and selects its first row. OK, Enter on
 * the grid or a double click then accepts the dialog, and the caller reads selectedRow(). Status,
 * navigation and selection all read the grid's model, so they follow the last successful search.
 */
#include "registers/ui/PickWindow.h"

#include "shell/TrataErro.h"
#include "shell/UserDialogs.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

PickWindow::PickWindow(const QString& caption, const QList<GridColumn>& columns, QWidget* parent)
    : QDialog(parent), m_columns(columns) {
    setWindowTitle(caption);
    auto* root = new QVBoxLayout(this);

    auto* box = new QGroupBox(QStringLiteral(" Opções de Pesquisa: "), this);
    auto* boxLayout = new QHBoxLayout(box);
    const QString captions[3] = {QStringLiteral("&1- Código"), QStringLiteral("&2- Começa com"),
                                 QStringLiteral("&3- Contém")};
    for (int i = 0; i < 3; ++i) {
        m_options[i] = new QRadioButton(captions[i], box);
        boxLayout->addWidget(m_options[i]);
        // Any option click drops an input mask the text may carry and puts the focus back in the
        // text, so the next keys go to the search.
        connect(m_options[i], &QRadioButton::clicked, this, [this] {
            m_edPesquisa->setInputMask(QString());
            m_edPesquisa->setFocus();
        });
    }
    // Index 1 is checked at start, the same value option() falls back to when none is checked.
    m_options[1]->setChecked(true);
    root->addWidget(box);

    auto* searchRow = new QHBoxLayout;
    m_edPesquisa = new QLineEdit(this);
    m_edPesquisa->setObjectName(QStringLiteral("edPesquisa"));
    searchRow->addWidget(m_edPesquisa, 1);
    auto* btnPesquisar = new QPushButton(QStringLiteral("&Pesquisar"), this);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    // Not auto-default, so Enter in the text does not press it; the text's returnPressed runs the
    // search instead.
    btnPesquisar->setAutoDefault(false);
    searchRow->addWidget(btnPesquisar);
    root->addLayout(searchRow);

    m_model = new QStandardItemModel(this);
    m_grid = makeGrid(m_model, this);
    m_grid->setObjectName(QStringLiteral("grdResultado"));
    // Filling with an empty table shows the column titles before any search.
    fillGrid(m_model, RowTable{}, m_columns);
    m_grid->installEventFilter(this);
    root->addWidget(m_grid, 1);

    auto* buttons = new QHBoxLayout;
    for (NavMove m : {NavMove::First, NavMove::Prior, NavMove::Next, NavMove::Last}) {
        auto* b = makeNavButton(m, this);
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, m] { move(m); });
    }
    buttons->addStretch();
    auto* btnOk = new QPushButton(QStringLiteral("&OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOkPesquisa"));
    btnOk->setAutoDefault(false);
    auto* btnVoltar = new QPushButton(QStringLiteral("&Voltar"), this);
    btnVoltar->setObjectName(QStringLiteral("btnVoltar"));
    btnVoltar->setAutoDefault(false);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnVoltar);
    root->addLayout(buttons);
    m_status = new QLabel(this);
    root->addWidget(m_status);

    connect(btnPesquisar, &QPushButton::clicked, this, &PickWindow::pesquisar);
    connect(m_edPesquisa, &QLineEdit::returnPressed, this, &PickWindow::pesquisar);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnVoltar, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_grid, &QTableView::doubleClicked, this, &QDialog::accept);
    resize(620, 440);
    updateStatus();
}

int PickWindow::option() const {
    for (int i = 0; i < 3; ++i)
        if (m_options[i]->isChecked())
            return i;
    return 1;
}

void PickWindow::setOption(int option) {
    // Out-of-range options are clamped: 5 checks index 2 and -1 checks index 0.
    m_options[qBound(0, option, 2)]->setChecked(true);
}

void PickWindow::pesquisar() {
    bool inputError = false;
    RowTable rows = search(option(), m_edPesquisa->text(), &inputError);
    // On failure the grid keeps the previous result, and the focus returns to the text so it can
    // be corrected.
    if (!rows.ok()) {
        if (inputError)
            showMessage(rows.error, QStringLiteral("Atenção"), MsgIcon::Warning);
        else
            TRATA_ERRO(rows.error);
        m_edPesquisa->setFocus();
        return;
    }
    m_rows = rows;
    fillGrid(m_model, m_rows, m_columns);
    m_grid->resizeColumnsToContents();
    // UniqueConnection connects the same selection model only once across repeated searches, so
    // updateStatus runs once per row change.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &PickWindow::updateStatus, Qt::UniqueConnection);
    // With the first row current, OK or Enter right after a search picks the top result.
    if (m_model->rowCount() > 0)
        selectRow(0);
    m_grid->setFocus();
    updateStatus();
}

// Values come from Qt::UserRole, the raw value fillGrid stored, so a date column gives a QDate
// rather than its dd/MM/yyyy text; only the grid's columns are included, keyed by their row-table
// column names.
QVariantMap PickWindow::selectedRow() const {
    QVariantMap out;
    const QModelIndex current = m_grid->currentIndex();
    if (!current.isValid())
        return out;
    for (int c = 0; c < m_columns.size(); ++c)
        out.insert(m_columns[c].column, m_model->index(current.row(), c).data(Qt::UserRole));
    return out;
}

int PickWindow::rowCount() const {
    return m_model->rowCount();
}

void PickWindow::selectRow(int row) {
    if (row < 0 || row >= m_model->rowCount())
        return;
    m_grid->setCurrentIndex(m_model->index(row, 0));
    m_grid->selectRow(row);
}

void PickWindow::move(NavMove m) {
    const int n = m_model->rowCount();
    if (n == 0)
        return;
    // With no current row, moves count from row 0. Prior and Next stop at the ends: with 5 rows,
    // Next at row 4 stays at 4 and Prior at row 0 stays at 0.
    const int at = m_grid->currentIndex().isValid() ? m_grid->currentIndex().row() : 0;
    switch (m) {
    case NavMove::First:
        selectRow(0);
        break;
    case NavMove::Prior:
        selectRow(qMax(0, at - 1));
        break;
    case NavMove::Next:
        selectRow(qMin(n - 1, at + 1));
        break;
    case NavMove::Last:
        selectRow(n - 1);
        break;
    }
    updateStatus();
}

void PickWindow::updateStatus() {
    const int n = m_model->rowCount();
    // The status is 1-based: current row index 2 of 7 rows shows " Registro 3 de 7", and no
    // current row shows 0.
    const int at = m_grid->currentIndex().isValid() ? m_grid->currentIndex().row() + 1 : 0;
    m_status->setText(QStringLiteral(" Registro %1 de %2").arg(at).arg(n));
}

bool PickWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter on the grid accepts like OK, but only with a current row; otherwise the key goes
        // on to the usual handling.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_grid->currentIndex().isValid()) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
