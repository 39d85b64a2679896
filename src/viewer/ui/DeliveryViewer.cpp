#include "viewer/ui/DeliveryViewer.h"

#include "shell/UserDialogs.h"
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
    DeliveryViewer viewer(parent);
    QString error;
    if (!viewer.open(filePath, &error)) {
        showMessage(error, QStringLiteral("Atenção"), MsgIcon::Warning);
        return;
    }
    viewer.goTo(recordNumber, fieldName);
    EXIBE_MODAL(&viewer);
}

DeliveryViewer::DeliveryViewer(QWidget* parent) : QDialog(parent), model_(new DeliveryModel(this)) {
    setObjectName(QStringLiteral("DeliveryViewer"));
    setWindowTitle(QStringLiteral("Visualizar Campos"));
    auto* root = new QVBoxLayout(this);

    lblArquivo_ = new QLabel(this);
    lblArquivo_->setObjectName(QStringLiteral("lblArquivo"));
    lblArquivo_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    root->addWidget(lblArquivo_);

    auto* tools = new QHBoxLayout;
    tools->addWidget(new QLabel(QStringLiteral("Filtrar:"), this));
    edFiltro_ = new QLineEdit(this);
    edFiltro_->setObjectName(QStringLiteral("edFiltro"));
    edFiltro_->setPlaceholderText(QStringLiteral("texto em qualquer campo"));
    edFiltro_->setClearButtonEnabled(true);
    tools->addWidget(edFiltro_, 1);
    chTextoOriginal_ = new QCheckBox(QStringLiteral("Texto original"), this);
    chTextoOriginal_->setObjectName(QStringLiteral("chTextoOriginal"));
    chTextoOriginal_->setToolTip(
        QStringLiteral("Mostra os campos exatamente como estão escritos no arquivo"));
    tools->addWidget(chTextoOriginal_);
    auto* btnCopiar = new QPushButton(QStringLiteral("&Copiar Linhas"), this);
    btnCopiar->setObjectName(QStringLiteral("btnCopiar"));
    btnCopiar->setToolTip(
        QStringLiteral("Copia as linhas selecionadas, separadas por tabulação, para colar numa "
                       "planilha"));
    tools->addWidget(btnCopiar);
    root->addLayout(tools);

    grdRegistros_ = new QTableView(this);
    grdRegistros_->setObjectName(QStringLiteral("grdRegistros"));
    grdRegistros_->setModel(model_);
    grdRegistros_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdRegistros_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grdRegistros_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdRegistros_->setWordWrap(false);
    grdRegistros_->setAlternatingRowColors(true);
    grdRegistros_->setMouseTracking(true);
    grdRegistros_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grdRegistros_->verticalHeader()->setDefaultSectionSize(grdRegistros_->fontMetrics().height() + 6);
    grdRegistros_->horizontalHeader()->setHighlightSections(false);
    grdRegistros_->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* copy = new QAction(QStringLiteral("Copiar Linhas Selecionadas"), grdRegistros_);
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetShortcut);
    grdRegistros_->addAction(copy);
    connect(copy, &QAction::triggered, this, &DeliveryViewer::copySelectedRows);
    connect(btnCopiar, &QPushButton::clicked, this, &DeliveryViewer::copySelectedRows);
    root->addWidget(grdRegistros_, 1);

    auto* rawRow = new QHBoxLayout;
    rawRow->addWidget(new QLabel(QStringLiteral("Registro no arquivo:"), this));
    edRegistro_ = new QLineEdit(this);
    edRegistro_->setObjectName(QStringLiteral("edRegistro"));
    edRegistro_->setReadOnly(true);
    edRegistro_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    edRegistro_->setToolTip(QStringLiteral("O registro como está escrito; o campo atual fica selecionado"));
    rawRow->addWidget(edRegistro_, 1);
    root->addLayout(rawRow);

    auto* bottom = new QHBoxLayout;
    lblTotais_ = new QLabel(this);
    lblTotais_->setObjectName(QStringLiteral("lblTotais"));
    lblTotais_->setWordWrap(true);
    lblTotais_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    bottom->addWidget(lblTotais_, 1);
    auto* btnVoltar = new QPushButton(QStringLiteral("&Voltar"), this);
    btnVoltar->setObjectName(QStringLiteral("btnVoltar"));
    connect(btnVoltar, &QPushButton::clicked, this, &QDialog::accept);
    bottom->addWidget(btnVoltar, 0, Qt::AlignBottom);
    root->addLayout(bottom);

    status_ = new QStatusBar(this);
    status_->setObjectName(QStringLiteral("status"));
    status_->setSizeGripEnabled(false);
    root->addWidget(status_);

    // Filtering a large file takes a moment: wait until the user stops typing.
    filterDelay_ = new QTimer(this);
    filterDelay_->setSingleShot(true);
    filterDelay_->setInterval(250);
    connect(filterDelay_, &QTimer::timeout, this, &DeliveryViewer::applyFilter);
    connect(edFiltro_, &QLineEdit::textChanged, filterDelay_, qOverload<>(&QTimer::start));
    connect(edFiltro_, &QLineEdit::returnPressed, this, &DeliveryViewer::applyFilter);
    connect(chTextoOriginal_, &QCheckBox::toggled, model_, &DeliveryModel::setRawText);
    connect(grdRegistros_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                showField(current);
                showCurrentRecord();
            });
    connect(grdRegistros_, &QTableView::entered, this, &DeliveryViewer::showField);

    const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    resize(std::min(1100, screen.width() - 20), std::min(720, screen.height() - 40));
}

bool DeliveryViewer::open(const QString& filePath, QString* error) {
    if (!model_->open(filePath, error))
        return false;
    const DeliveryFile& file = model_->file();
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
    lblArquivo_->setText(text);
    sizeColumns();
    updateTotals();
    if (model_->rowCount() > 0)
        grdRegistros_->setCurrentIndex(model_->index(0, 0));
    return true;
}

void DeliveryViewer::sizeColumns() {
    const QFontMetrics fm = grdRegistros_->fontMetrics();
    const int digit = fm.horizontalAdvance(QLatin1Char('0'));
    for (int c = 0; c < model_->columnCount(); ++c) {
        const int title = fm.horizontalAdvance(model_->headerData(c, Qt::Horizontal).toString()) + 2 * digit;
        const int width = model_->file().layout().fields[size_t(c)].width;
        grdRegistros_->setColumnWidth(c, std::max(title, std::min((width + 2) * digit, 40 * digit)));
    }
}

void DeliveryViewer::goTo(int recordNumber, const QString& fieldName) {
    if (recordNumber <= 0 && fieldName.isEmpty())
        return;
    int row = recordNumber > 0 ? model_->rowOfRecord(recordNumber - 1) : grdRegistros_->currentIndex().row();
    if (row < 0 && recordNumber > 0 && recordNumber <= model_->file().recordCount()) {
        edFiltro_->clear();
        applyFilter();
        row = model_->rowOfRecord(recordNumber - 1);
    }
    if (row < 0)
        row = 0;
    const int column = std::max(0, model_->columnOfField(fieldName));
    const QModelIndex index = model_->index(row, column);
    if (!index.isValid())
        return;
    grdRegistros_->setCurrentIndex(index);
    grdRegistros_->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

void DeliveryViewer::applyFilter() {
    filterDelay_->stop();
    const int record =
        grdRegistros_->currentIndex().isValid() ? model_->recordAt(grdRegistros_->currentIndex().row()) : -1;
    const int column = std::max(0, grdRegistros_->currentIndex().column());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    model_->setFilter(edFiltro_->text());
    QApplication::restoreOverrideCursor();
    const int row = record >= 0 ? model_->rowOfRecord(record) : -1;
    if (model_->rowCount() > 0) {
        const QModelIndex index = model_->index(std::max(row, 0), column);
        grdRegistros_->setCurrentIndex(index);
        grdRegistros_->scrollTo(index);
    } else {
        showCurrentRecord();
    }
    updateTotals();
}

void DeliveryViewer::showField(const QModelIndex& index) {
    if (!index.isValid())
        return;
    const FieldSpec& field = model_->file().layout().fields[size_t(index.column())];
    const int record = model_->recordAt(index.row());
    QString text = QStringLiteral("Registro %1 - %2 (%3): %4")
                       .arg(record + 1)
                       .arg(QString::fromUtf8(field.title), QString::fromLatin1(field.name),
                            model_->fieldPlace(index.column()));
    const QString problem = model_->file().problem(record);
    if (!problem.isEmpty())
        text += QStringLiteral(" - fora do leiaute: ") + problem;
    status_->showMessage(text);
}

void DeliveryViewer::showCurrentRecord() {
    const QModelIndex current = grdRegistros_->currentIndex();
    if (!current.isValid()) {
        edRegistro_->clear();
        return;
    }
    edRegistro_->setText(model_->recordText(current.row()));
    const int start = model_->file().fieldStart(current.column());
    const int width = model_->file().layout().fields[size_t(current.column())].width;
    edRegistro_->setCursorPosition(0);
    edRegistro_->setSelection(start, width);
}

void DeliveryViewer::updateTotals() {
    const QList<DeliveryModel::Total> totals = model_->totals();
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    const QString shown =
        model_->filter().isEmpty()
            ? QStringLiteral("%1 registros").arg(br.toString(model_->rowCount()))
            : QStringLiteral("%1 de %2 registros (filtro \"%3\")")
                  .arg(br.toString(model_->rowCount()), br.toString(model_->file().recordCount()),
                       model_->filter().toHtmlEscaped());
    if (totals.isEmpty()) {
        lblTotais_->setText(shown);
        return;
    }
    QStringList parts;
    for (const DeliveryModel::Total& t : totals)
        parts << QStringLiteral("%1: <b>%2</b>")
                     .arg(model_->headerData(t.column, Qt::Horizontal).toString().toHtmlEscaped(),
                          FieldText::amount(t.cents));
    lblTotais_->setText(
        QStringLiteral("Totais de %1 &nbsp; %2").arg(shown, parts.join(QStringLiteral(" &nbsp; "))));
}

void DeliveryViewer::copySelectedRows() {
    QList<int> rows;
    for (const QModelIndex& index : grdRegistros_->selectionModel()->selectedRows())
        rows << index.row();
    if (rows.isEmpty() && grdRegistros_->currentIndex().isValid())
        rows << grdRegistros_->currentIndex().row();
    std::sort(rows.begin(), rows.end());
    if (rows.isEmpty())
        return;
    QApplication::clipboard()->setText(model_->tabSeparated(rows));
    status_->showMessage(QStringLiteral("%1 linha(s) copiada(s)").arg(rows.size()), 4000);
}
