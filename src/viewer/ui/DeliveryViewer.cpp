/*
 * Builds the "Visualizar Campos" dialog around a DeliveryModel. It holds a file label, a filter
 * box with a raw-text switch and a copy button, the record table, a read-only line with the
 * current record as written, a totals label and a status bar. showDeliveryViewer opens the file,
 * moves to the wanted record and field, then shows the dialog modally. Each change of current cell
 * updates the status bar and selects the field's characters in the raw line. applyFilter keeps the
 * current record when it survives the filter and refreshes the totals.
 */
#include "viewer/ui/DeliveryViewer.h"

#include "shell/UserDialogs.h"
#include "shell/ui/HelpWindow.h"
#include "shell/ui/ModalBackdrop.h"
#include "viewer/DeliveryModel.h"
#include "viewer/FieldText.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

void showDeliveryViewer(QWidget* parent, const QString& filePath, int recordNumber,
                        const QString& fieldName) {
    // A failed open shows the model's message and returns before any dialog appears. goTo runs
    // before the modal call, so the dialog opens on the wanted cell.
    DeliveryViewer viewer(parent);
    QString error;
    if (!viewer.open(filePath, &error)) {
        showMessage(error, QStringLiteral("Atenção"), MsgIcon::Warning);
        return;
    }
    viewer.goTo(recordNumber, fieldName);
    EXIBE_MODAL(&viewer);
}

// The model is a child of the dialog, so it is deleted with it. The table below uses it and gets
// its selection model from it.
DeliveryViewer::DeliveryViewer(QWidget* parent) : QDialog(parent), m_model(new DeliveryModel(this)) {
    setObjectName(QStringLiteral("DeliveryViewer"));
    setWindowTitle(QStringLiteral("Visualizar Campos"));
    setHelpTopic(this, QStringLiteral("visualizar-campos.html"));
    auto* root = new QVBoxLayout(this);

    m_lblArquivo = new QLabel(this);
    m_lblArquivo->setObjectName(QStringLiteral("lblArquivo"));
    m_lblArquivo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    root->addWidget(m_lblArquivo);

    auto* tools = new QHBoxLayout;
    tools->addWidget(new QLabel(QStringLiteral("Filtrar:"), this));
    m_edFiltro = new QLineEdit(this);
    m_edFiltro->setObjectName(QStringLiteral("edFiltro"));
    m_edFiltro->setPlaceholderText(QStringLiteral("texto em qualquer campo"));
    m_edFiltro->setClearButtonEnabled(true);
    tools->addWidget(m_edFiltro, 1);
    m_chTextoOriginal = new QCheckBox(QStringLiteral("Texto original"), this);
    m_chTextoOriginal->setObjectName(QStringLiteral("chTextoOriginal"));
    m_chTextoOriginal->setToolTip(
        QStringLiteral("Mostra os campos exatamente como estão escritos no arquivo"));
    tools->addWidget(m_chTextoOriginal);
    auto* btnCopiar = new QPushButton(QStringLiteral("&Copiar Linhas"), this);
    btnCopiar->setObjectName(QStringLiteral("btnCopiar"));
    btnCopiar->setToolTip(
        QStringLiteral("Copia as linhas selecionadas, separadas por tabulação, para colar numa "
                       "planilha"));
    tools->addWidget(btnCopiar);
    root->addLayout(tools);

    m_grdRegistros = new QTableView(this);
    m_grdRegistros->setObjectName(QStringLiteral("grdRegistros"));
    m_grdRegistros->setModel(m_model);
    m_grdRegistros->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grdRegistros->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_grdRegistros->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grdRegistros->setWordWrap(false);
    m_grdRegistros->setAlternatingRowColors(true);
    m_grdRegistros->setMouseTracking(true);
    m_grdRegistros->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows keep one fixed height: a line of text plus 6 pixels.
    m_grdRegistros->verticalHeader()->setDefaultSectionSize(m_grdRegistros->fontMetrics().height() + 6);
    m_grdRegistros->horizontalHeader()->setHighlightSections(false);
    m_grdRegistros->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* copy = new QAction(QStringLiteral("Copiar Linhas Selecionadas"), m_grdRegistros);
    copy->setShortcut(QKeySequence::Copy);
    // Ctrl+C copies rows only while the table itself has focus, so the filter box and the raw
    // record line keep their own copy.
    copy->setShortcutContext(Qt::WidgetShortcut);
    m_grdRegistros->addAction(copy);
    connect(copy, &QAction::triggered, this, &DeliveryViewer::copySelectedRows);
    connect(btnCopiar, &QPushButton::clicked, this, &DeliveryViewer::copySelectedRows);
    root->addWidget(m_grdRegistros, 1);

    auto* rawRow = new QHBoxLayout;
    rawRow->addWidget(new QLabel(QStringLiteral("Registro no arquivo:"), this));
    m_edRegistro = new QLineEdit(this);
    m_edRegistro->setObjectName(QStringLiteral("edRegistro"));
    m_edRegistro->setReadOnly(true);
    m_edRegistro->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_edRegistro->setToolTip(QStringLiteral("O registro como está escrito; o campo atual fica selecionado"));
    rawRow->addWidget(m_edRegistro, 1);
    root->addLayout(rawRow);

    auto* bottom = new QHBoxLayout;
    m_lblTotais = new QLabel(this);
    m_lblTotais->setObjectName(QStringLiteral("lblTotais"));
    m_lblTotais->setWordWrap(true);
    m_lblTotais->setTextInteractionFlags(Qt::TextSelectableByMouse);
    bottom->addWidget(m_lblTotais, 1);
    auto* btnVoltar = new QPushButton(QStringLiteral("&Voltar"), this);
    btnVoltar->setObjectName(QStringLiteral("btnVoltar"));
    // Voltar accepts the dialog, which ends the modal run.
    connect(btnVoltar, &QPushButton::clicked, this, &QDialog::accept);
    bottom->addWidget(btnVoltar, 0, Qt::AlignBottom);
    root->addLayout(bottom);

    m_status = new QStatusBar(this);
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setSizeGripEnabled(false);
    root->addWidget(m_status);

    // Filtering a large file takes a moment: wait until the user stops typing.
    m_filterDelay = new QTimer(this);
    // Each keystroke restarts the single-shot timer, so the filter runs 250 ms after the last
    // change. Enter runs it at once, and applyFilter stops the timer so it does not run again.
    m_filterDelay->setSingleShot(true);
    m_filterDelay->setInterval(250);
    connect(m_filterDelay, &QTimer::timeout, this, &DeliveryViewer::applyFilter);
    connect(m_edFiltro, &QLineEdit::textChanged, m_filterDelay, qOverload<>(&QTimer::start));
    connect(m_edFiltro, &QLineEdit::returnPressed, this, &DeliveryViewer::applyFilter);
    // The switch drives the model directly, and the model repaints the display text through
    // dataChanged.
    connect(m_chTextoOriginal, &QCheckBox::toggled, m_model, &DeliveryModel::setRawText);
    // Moving the current cell updates the status bar and selects the field in the raw record line.
    // Hovering, which mouse tracking enables, updates only the status bar.
    connect(m_grdRegistros->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                showField(current);
                showCurrentRecord();
            });
    connect(m_grdRegistros, &QTableView::entered, this, &DeliveryViewer::showField);

    // Fits the dialog on the available screen: at most 1100 by 720, leaving 20 and 40 pixels
    // spare. Without a screen, a 1024 by 768 area is assumed.
    const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    resize(std::min(1100, screen.width() - 20), std::min(720, screen.height() - 40));
}

// The label is rich text, so the file name is escaped. Counts use Brazilian grouping, so 12345 is
// shown as 12.345.
bool DeliveryViewer::open(const QString& filePath, QString* error) {
    if (!m_model->open(filePath, error))
        return false;
    const DeliveryFile& file = m_model->file();
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    setWindowTitle(QStringLiteral("Visualizar Campos - %1").arg(QFileInfo(filePath).fileName()));
    QString text =
        QStringLiteral("<b>%1</b> &nbsp; leiaute %2, %3 campos, %4 caracteres por registro &nbsp; "
                       "<b>%5</b> registros")
            .arg(QFileInfo(filePath).fileName().toHtmlEscaped(), QString::fromLatin1(file.layout().fileName))
            .arg(file.layout().fields.size())
            .arg(file.layout().recordLength)
            .arg(br.toString(file.recordCount()));
    if (file.problemCount() > 0)
        text += QStringLiteral(
                    " &nbsp; <font color=\"#b00000\"><b>%1 fora do leiaute</b> (marcados com !)</font>")
                    .arg(br.toString(file.problemCount()));
    m_lblArquivo->setText(text);
    sizeColumns();
    updateTotals();
    // Making the first cell current fires currentChanged, which fills the status bar and the raw
    // record line.
    if (m_model->rowCount() > 0)
        m_grdRegistros->setCurrentIndex(m_model->index(0, 0));
    return true;
}

// Widths are counted in digit advances: the field's width plus 2, capped at 40, but never less
// than the title plus 2 digits. With a 7-pixel digit, a 16-wide field gets 126 pixels and a
// 100-wide one 280, unless its title is wider.
void DeliveryViewer::sizeColumns() {
    const QFontMetrics fm = m_grdRegistros->fontMetrics();
    const int digit = fm.horizontalAdvance(QLatin1Char('0'));
    for (int c = 0; c < m_model->columnCount(); ++c) {
        const int title = fm.horizontalAdvance(m_model->headerData(c, Qt::Horizontal).toString()) + 2 * digit;
        const int width = m_model->file().layout().fields[size_t(c)].width;
        m_grdRegistros->setColumnWidth(c, std::max(title, std::min((width + 2) * digit, 40 * digit)));
    }
}

// Does nothing when neither a record nor a field is given. With only a field, the row stays the
// current one and only the column moves.
void DeliveryViewer::goTo(int recordNumber, const QString& fieldName) {
    if (recordNumber <= 0 && fieldName.isEmpty())
        return;
    int row =
        recordNumber > 0 ? m_model->rowOfRecord(recordNumber - 1) : m_grdRegistros->currentIndex().row();
    // A record that exists but is hidden by the filter clears the box and filters at once rather
    // than waiting. clear() restarts the delay timer through textChanged, and applyFilter stops it
    // again. A number past the end of the file leaves the filter alone and lands on row 0.
    if (row < 0 && recordNumber > 0 && recordNumber <= m_model->file().recordCount()) {
        m_edFiltro->clear();
        applyFilter();
        row = m_model->rowOfRecord(recordNumber - 1);
    }
    if (row < 0)
        row = 0;
    // A name no field has gives -1, and so column 0.
    const int column = std::max(0, m_model->columnOfField(fieldName));
    const QModelIndex index = m_model->index(row, column);
    // The index is invalid only when the model has no rows.
    if (!index.isValid())
        return;
    m_grdRegistros->setCurrentIndex(index);
    m_grdRegistros->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

void DeliveryViewer::applyFilter() {
    m_filterDelay->stop();
    // The record and column are read before the reset, which drops the current index. Afterwards
    // the same record is found again by number. If record 41 sat on row 3 and the new filter keeps
    // only it, it returns on row 0. A record the filter removes lands on row 0.
    const int record = m_grdRegistros->currentIndex().isValid()
                           ? m_model->recordAt(m_grdRegistros->currentIndex().row())
                           : -1;
    const int column = std::max(0, m_grdRegistros->currentIndex().column());
    // The scan runs on the GUI thread, so the wait cursor is the only feedback until it ends.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_model->setFilter(m_edFiltro->text());
    QApplication::restoreOverrideCursor();
    const int row = record >= 0 ? m_model->rowOfRecord(record) : -1;
    if (m_model->rowCount() > 0) {
        const QModelIndex index = m_model->index(std::max(row, 0), column);
        m_grdRegistros->setCurrentIndex(index);
        m_grdRegistros->scrollTo(index);
    } else {
        // With no rows there is no current cell, so this clears the raw record line.
        showCurrentRecord();
    }
    updateTotals();
}

void DeliveryViewer::showField(const QModelIndex& index) {
    if (!index.isValid())
        return;
    // Uses the row's record number, so even with a filter the status bar names the record's place
    // in the file, 1-based.
    const FieldSpec& field = m_model->file().layout().fields[size_t(index.column())];
    const int record = m_model->recordAt(index.row());
    QString text = QStringLiteral("Registro %1 - %2 (%3): %4")
                       .arg(record + 1)
                       .arg(QString::fromUtf8(field.title), QString::fromLatin1(field.name),
                            m_model->fieldPlace(index.column()));
    const QString problem = m_model->file().problem(record);
    if (!problem.isEmpty())
        text += QStringLiteral(" - fora do leiaute: ") + problem;
    m_status->showMessage(text);
}

void DeliveryViewer::showCurrentRecord() {
    const QModelIndex current = m_grdRegistros->currentIndex();
    if (!current.isValid()) {
        m_edRegistro->clear();
        return;
    }
    m_edRegistro->setText(m_model->recordText(current.row()));
    const int start = m_model->file().fieldStart(current.column());
    const int width = m_model->file().layout().fields[size_t(current.column())].width;
    // The cursor goes to the start first. setSelection then marks `width` characters from the
    // field's 0-based start, the same place that fieldPlace reports 1-based.
    m_edRegistro->setCursorPosition(0);
    m_edRegistro->setSelection(start, width);
}

void DeliveryViewer::updateTotals() {
    const QList<DeliveryModel::Total> totals = m_model->totals();
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    // The filter text is escaped because the label is rich text. The count and the totals both
    // cover the shown rows, so the text says when a filter narrows them.
    const QString shown =
        m_model->filter().isEmpty()
            ? QStringLiteral("%1 registros").arg(br.toString(m_model->rowCount()))
            : QStringLiteral("%1 de %2 registros (filtro \"%3\")")
                  .arg(br.toString(m_model->rowCount()), br.toString(m_model->file().recordCount()),
                       m_model->filter().toHtmlEscaped());
    if (totals.isEmpty()) {
        m_lblTotais->setText(shown);
        return;
    }
    QStringList parts;
    // Each amount column appears under its header title, with the sum formatted with thousands
    // dots: 123456789 cents become 1.234.567,89.
    for (const DeliveryModel::Total& t : totals)
        parts << QStringLiteral("%1: <b>%2</b>")
                     .arg(m_model->headerData(t.column, Qt::Horizontal).toString().toHtmlEscaped(),
                          FieldText::amount(t.cents));
    m_lblTotais->setText(
        QStringLiteral("Totais de %1 &nbsp; %2").arg(shown, parts.join(QStringLiteral(" &nbsp; "))));
}

void DeliveryViewer::copySelectedRows() {
    QList<int> rows;
    // With row selection, selectedRows lists each fully selected row once. With none selected, the
    // current row is copied instead.
    for (const QModelIndex& index : m_grdRegistros->selectionModel()->selectedRows())
        rows << index.row();
    if (rows.isEmpty() && m_grdRegistros->currentIndex().isValid())
        rows << m_grdRegistros->currentIndex().row();
    // Sorting makes the clipboard follow the table's order, not the order in which rows were
    // clicked.
    std::sort(rows.begin(), rows.end());
    if (rows.isEmpty())
        return;
    QApplication::clipboard()->setText(m_model->tabSeparated(rows));
    // The message clears itself after 4 seconds.
    m_status->showMessage(QStringLiteral("%1 linha(s) copiada(s)").arg(rows.size()), 4000);
}
