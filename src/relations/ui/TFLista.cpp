/*
 * Implements the SAGRES code picker dialog. The constructor builds the heading, the status line,
 * the two search fields, a grid over the list's rows, and the buttons. The list itself loads only
 * when the dialog is first shown: loadList sets the columns and runs the first search. pesquisar
 * filters with both fields and puts the cursor on m_currentCode when the result contains it. OK, a
 * double click or Enter in the grid accepts the dialog, and chosenCode then reads the current row.
 * escolherCodigoSagres runs this whole sequence for a caller.
 */
#include "relations/ui/TFLista.h"

#include "dataset/DatasetModel.h"
#include "relations/ui/RelationWindow.h"
#include "shell/UserDialogs.h"
#include "shell/ui/ModalBackdrop.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TFLista::TFLista(const QString& listCode, QWidget* parent, const QString& folder)
    : QDialog(parent), m_listCode(listCode), m_folder(folder) {
    setObjectName(QStringLiteral("FLista"));
    setWindowTitle(QStringLiteral("LISTA"));
    resize(640, 520);
    auto* root = new QVBoxLayout(this);
    root->addWidget(headingLabel(codeListTitle(m_listCode), this));
    m_lblStatus = new QLabel(this);
    m_lblStatus->setObjectName(QStringLiteral("lblStatus"));
    root->addWidget(m_lblStatus);

    auto* search = new QGridLayout;
    m_edCodigo = new QLineEdit(this);
    m_edCodigo->setObjectName(QStringLiteral("edCodigo"));
    m_edDescricao = new QLineEdit(this);
    m_edDescricao->setObjectName(QStringLiteral("edDescricao"));
    search->addWidget(new QLabel(QStringLiteral("Código:"), this), 0, 0);
    search->addWidget(m_edCodigo, 0, 1);
    search->addWidget(new QLabel(QStringLiteral("Descrição:"), this), 1, 0);
    search->addWidget(m_edDescricao, 1, 1);
    auto* pesquisa = new QPushButton(QStringLiteral("Pesquisa"), this);
    pesquisa->setObjectName(QStringLiteral("btnPesquisa"));
    pesquisa->setAutoDefault(false);
    connect(pesquisa, &QPushButton::clicked, this, &TFLista::pesquisar);
    search->addWidget(pesquisa, 0, 2, 2, 1);
    root->addLayout(search);
    // Only the code field searches as the user types; the description searches on Enter or
    // "Pesquisa".
    connect(m_edCodigo, &QLineEdit::textEdited, this, &TFLista::pesquisar);
    for (QLineEdit* e : {m_edCodigo, m_edDescricao}) {
        onEnterKey(e, [this] { pesquisar(); });
        // The dialog's own eventFilter watches both fields so that the Down key moves focus into
        // the grid.
        e->installEventFilter(this);
    }

    // The model is bound to the list's rows before anything is loaded; loadList chooses the
    // columns later.
    m_model = new DatasetModel(&m_list.rows(), this);
    // A double click or Enter on a grid row accepts the dialog with that row current.
    m_grid = makeSearchGrid(this, m_model, "grdLista", [this] { accept(); });
    root->addWidget(m_grid, 1);

    auto* buttons = okVoltarRow(this, QStringLiteral("&OK"));
    auto* help = new QPushButton(QStringLiteral("Ajuda"), this);
    help->setObjectName(QStringLiteral("btnAjuda"));
    help->setAutoDefault(false);
    connect(help, &QPushButton::clicked, this,
            [] { showMessage(codeListHelpText(), QStringLiteral("ATENÇÃO"), MsgIcon::Information); });
    // Inserting at index 0 puts Ajuda on the left, before the stretch of the OK/Voltar row.
    buttons->insertWidget(0, help);
    root->addLayout(buttons);
}

void TFLista::setStatusLine(const QString& text) {
    m_lblStatus->setText(text);
}

void TFLista::setCodePrefix(const QString& prefix) {
    m_edCodigo->setText(prefix);
}

void TFLista::setCurrentCode(const QString& code) {
    m_currentCode = code.trimmed();
}

void TFLista::showEvent(QShowEvent* event) {
    // The list loads before the dialog is drawn, so the grid already holds rows when it first
    // appears.
    loadList();
    QDialog::showEvent(event);
}

void TFLista::loadList() {
    if (m_loaded)
        return;
    // The flag is set before loading, so a failed load is not retried on a later show.
    m_loaded = true;
    QString error;
    const bool ok = m_list.load(m_listCode, m_folder, &error);
    // A list that loaded from no file brings a warning, and a failed load shows its error text. In
    // both cases the columns are still set and the search still runs.
    if (ok && m_list.source() == SagresCodeList::Source::Missing)
        showMessage(missingCodeListText(), QStringLiteral("ATENÇÃO"), MsgIcon::Warning);
    else if (!ok)
        showMessage(error, QStringLiteral("ATENÇÃO"), MsgIcon::Warning);
    // The titles start with a space, which puts a gap between each title and the header's edge.
    m_list.rows().field(QStringLiteral("CODIGO")).displayLabel = QStringLiteral(" Código");
    m_list.rows().field(QStringLiteral("DESCRICAO")).displayLabel = QStringLiteral(" Descrição");
    m_model->setColumns({QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")});
    m_grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    pesquisar();
}

void TFLista::pesquisar() {
    ClientDataset& rows = m_list.rows();
    m_list.search(m_edCodigo->text().trimmed(), m_edDescricao->text().trimmed());
    // An empty result leaves the grid's current index untouched.
    if (rows.isEmpty())
        return;
    // When the search shows the row's current code, the cursor moves to it. Otherwise it stays
    // where the search left it.
    if (!m_currentCode.isEmpty()) {
        for (int row = 0; row < rows.recordCount(); ++row) {
            if (rows.valueAt(row, QStringLiteral("CODIGO")).toString().trimmed() == m_currentCode) {
                rows.moveTo(row);
                break;
            }
        }
    }
    // The grid's highlight follows the cursor, in the code column.
    m_grid->setCurrentIndex(m_model->index(rows.recNo(), 0));
}

QString TFLista::chosenCode() const {
    const ClientDataset& rows = m_list.rows();
    // With no rows or no current record, the choice is an empty string.
    if (rows.isEmpty() || rows.recNo() < 0)
        return {};
    return rows.text(QStringLiteral("CODIGO")).trimmed();
}

bool TFLista::eventFilter(QObject* watched, QEvent* event) {
    // Down in either search field moves focus to the grid and is consumed there, so the field does
    // not see it.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down &&
        (watched == m_edCodigo || watched == m_edDescricao)) {
        m_grid->setFocus();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

std::optional<QString> escolherCodigoSagres(QWidget* parent, const QString& listCode,
                                            const QString& statusLine, const QString& codePrefix,
                                            const QString& currentCode) {
    // The picker lives on the stack and is destroyed when this function returns.
    TFLista picker(listCode, parent);
    picker.setStatusLine(statusLine);
    picker.setCodePrefix(codePrefix);
    picker.setCurrentCode(currentCode);
    // Any result other than mrOk, such as Voltar or closing the window, means no choice.
    if (EXIBE_MODAL(&picker) != mrOk)
        return std::nullopt;
    const QString code = picker.chosenCode();
    // OK on an empty list yields an empty code, which is also treated as no choice.
    if (code.isEmpty())
        return std::nullopt;
    return code;
}
