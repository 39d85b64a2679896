/*
 * Window for the stock-flow annex ("Almoxarifado"): a month box, a choice between filtering by a
 * unit/sector code or by entity, and a code field whose name is looked up. Printing does not use
 * AnnexWindow::print: it rebuilds the selection with the month picked here (printSelection) and
 * passes options() to printAnnex. The code is checked when focus leaves the field for another
 * control of this window; an unknown code opens the destination search. m_searching guards against
 * a second search opening while one is running.
 */
#include "annexes/ui/TFAnexo_II_Novo.h"

#include "annexes/StockFlow.h"
#include "relations/DestinationSearch.h"
#include "relations/ui/TFrmPesqDestino.h"
#include "shell/ui/ModalBackdrop.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QVBoxLayout>

TFAnexo_II_Novo::TFAnexo_II_Novo(const AnnexEntry& annex, QSqlDatabase db, const AnnexSelection& selection,
                                 QWidget* parent)
    : AnnexWindow(annex, db, selection, QStringLiteral("Almoxarifado"), parent) {
    setObjectName(QStringLiteral("FAnexo_II_Novo"));
    // This window's title has no dash before the entity.
    setWindowTitle(selection.isConsolidated()
                       ? QStringLiteral("Almoxarifado (Consolidado)")
                       : QStringLiteral("Almoxarifado (Empresa: ") + selection.CodEmp + QLatin1Char(')'));

    QLabel* panel = panelLabel(QStringLiteral("  Demonstivo do Fluxo do Almoxarifado"));
    panel->setObjectName(QStringLiteral("pnlTitulo"));

    auto* monthLabel = new QLabel(QStringLiteral("MÊS"), this);
    cboMes = new QComboBox(this);
    cboMes->setObjectName(QStringLiteral("cboMes"));
    cboMes->addItems(annexMonthTexts());
    // Months 1 to 12 map to indexes 0 to 11; out-of-range months are clamped, so month 0 shows
    // January and 13 shows December.
    cboMes->setCurrentIndex(qBound(0, selection.month - 1, 11));
    monthLabel->setBuddy(cboMes);
    auto* monthRow = new QHBoxLayout;
    monthRow->addWidget(monthLabel);
    monthRow->addWidget(cboMes);
    monthRow->addStretch();

    auto* filter = new QGroupBox(QStringLiteral(" Opções de Filtro "), this);
    rbUnidade = new QRadioButton(QStringLiteral("Unidade / Setor"), filter);
    rbUnidade->setObjectName(QStringLiteral("rbUnidade"));
    // The unit/sector filter starts selected, so grpUnidade starts visible.
    rbUnidade->setChecked(true);
    rbEntidade = new QRadioButton(QStringLiteral("Entidade Contábil (Cadastro de Unidade / Setor)"), filter);
    rbEntidade->setObjectName(QStringLiteral("rbEntidade"));
    auto* filterRow = new QHBoxLayout(filter);
    filterRow->addWidget(rbUnidade);
    filterRow->addWidget(rbEntidade);
    filterRow->addStretch();

    grpUnidade = new QGroupBox(QStringLiteral(" Unidade / Setor "), this);
    edCodigo = new QLineEdit(grpUnidade);
    edCodigo->setObjectName(QStringLiteral("edCodigo"));
    edCodigo->setMaxLength(9);
    edCodigo->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), edCodigo));
    // Wide enough for ten zeros plus a margin, one more character than the nine allowed.
    edCodigo->setFixedWidth(edCodigo->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 12);
    // Key and focus-out events of the code field go to eventFilter.
    edCodigo->installEventFilter(this);
    edNome = new QLineEdit(grpUnidade);
    edNome->setObjectName(QStringLiteral("edNome"));
    edNome->setReadOnly(true);
    edNome->setFocusPolicy(Qt::NoFocus);
    btnPesquisa = new QPushButton(grpUnidade);
    btnPesquisa->setObjectName(QStringLiteral("btnPesquisa"));
    btnPesquisa->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    btnPesquisa->setToolTip(QStringLiteral("Pesquisa Unidade / Setor (F2)"));
    btnPesquisa->setAutoDefault(false);
    // A click on the button leaves the focus in the code field: the search opens once.
    btnPesquisa->setFocusPolicy(Qt::NoFocus);
    auto* destinationRow = new QHBoxLayout(grpUnidade);
    destinationRow->addWidget(edCodigo);
    destinationRow->addWidget(edNome, 1);
    destinationRow->addWidget(btnPesquisa);

    QHBoxLayout* buttons =
        buttonRow(QStringLiteral("&Imprimir"), QStringLiteral("Voltar"), [this] { imprimir(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addLayout(monthRow);
    layout->addWidget(filter);
    layout->addWidget(grpUnidade);
    layout->addStretch();
    layout->addLayout(buttons);
    resize(520, 250);

    // toggled passes the checked state, so choosing the entity filter hides the code group; the
    // typed code stays but options() ignores it then.
    connect(rbUnidade, &QRadioButton::toggled, grpUnidade, &QWidget::setVisible);
    connect(btnPesquisa, &QPushButton::clicked, this, &TFAnexo_II_Novo::searchDestination);
}

AnnexOptions TFAnexo_II_Novo::options() const {
    // The entity filter takes precedence; otherwise the destination may be an empty string when no
    // code was typed.
    if (rbEntidade->isChecked())
        return {{QStringLiteral("by-entity"), QStringLiteral("1")}};
    return {{QStringLiteral("destination"), edCodigo->text().trimmed()}};
}

AnnexSelection TFAnexo_II_Novo::printSelection() const {
    const AnnexSelection& list = selection();
    // The month comes from the combo (index 0 becomes month 1) and mexer from the window's
    // selection; only the entity and funding-link fields are copied besides.
    AnnexSelection s = AnnexSelection::of(cboMes->currentIndex() + 1, list.mexer);
    s.CodEmp = list.CodEmp;
    s.entityName = list.entityName;
    s.VGRUPO = list.VGRUPO;
    s.VCODIGO = list.VCODIGO;
    return s;
}

void TFAnexo_II_Novo::checkDestination() {
    const QString code = edCodigo->text().trimmed();
    if (code.isEmpty()) {
        edNome->clear();
        return;
    }
    // A code found in the database shows its name and opens no search.
    if (const std::optional<QString> name = destinationName(db(), code)) {
        edNome->setText(*name);
        return;
    }
    // Cancelling the search leaves the code as typed: the report filters by it.
    edNome->clear();
    searchDestination();
}

void TFAnexo_II_Novo::searchDestination() {
    // Stays true while the dialog runs, so F2 or a focus-out during the search cannot open another
    // one.
    if (m_searching)
        return;
    m_searching = true;
    TFrmPesqDestino search(db(), comprasIniPath(), this);
    // Only OK with a non-empty code replaces the fields; otherwise both keep what they had.
    if (runModal(&search) == mrOk && !search.codigo().isEmpty()) {
        edCodigo->setText(search.codigo());
        edNome->setText(search.descricao());
    }
    m_searching = false;
    edCodigo->setFocus();
}

void TFAnexo_II_Novo::imprimir() {
    // No wait-window callback is passed here; printAnnex's result is not used, since a failure has
    // already been shown.
    printAnnex(annex(), db(), printSelection(), options());
}

bool TFAnexo_II_Novo::eventFilter(QObject* watched, QEvent* event) {
    // The field is left when the focus goes to another control of this
    // window; a search or preview opening above it, or another window being
    // activated, does not leave it.
    if (watched == edCodigo && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Focus lost to a popup, to another active window such as the search or the preview, or
        // during a search does not count as leaving the field.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !m_searching)
            checkDestination();
    }
    if (watched == edCodigo && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        // Enter and Down move to the next control, which leaves the field and so checks the code.
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Down:
            focusNextPrevChild(true);
            // Consuming the key keeps Return from also pressing the default Imprimir button.
            return true;
        case Qt::Key_Up:
            focusNextPrevChild(false);
            return true;
        case Qt::Key_F2:
            searchDestination();
            return true;
        default:
            break;
        }
    }
    // Every other event, and every other watched object, gets the base handling.
    return AnnexWindow::eventFilter(watched, event);
}
