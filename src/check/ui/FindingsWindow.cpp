/*
 * Shows a delivery check's result as a two-level tree: one bold group for each run of findings
 * with the same rule, and one row per finding. A heading above it names the delivery, the earlier
 * deliveries compared and the count of findings. Each finding row carries its index in the result,
 * which openFinding uses to hand the file, record and field to the opener; print builds the report
 * document and previews it. showDeliveryCheck runs the check behind a wait window and opens this
 * dialog modally.
 */
#include "check/ui/FindingsWindow.h"

#include "check/FindingsReport.h"
#include "report/ReportViewer.h"
#include "shell/Tdm.h"
#include "shell/UserDialogs.h"
#include "shell/ui/HelpWindow.h"
#include "shell/ui/ModalBackdrop.h"
#include "shell/ui/WaitWindow.h"
#include "viewer/ui/DeliveryViewer.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Column order of the list; the header labels follow it.
enum Column { ColPlace, ColRecord, ColField, ColKey, ColMessage };
// Distinct from Qt::UserRole, which group rows use for their rule, so only finding rows answer
// this role.
constexpr int FindingRole = Qt::UserRole + 1;

} // namespace

FindingsWindow::FindingsWindow(CheckResult result, QWidget* parent)
    : QDialog(parent), m_result(std::move(result)) {
    setHelpTopic(this, QStringLiteral("verificacao-da-entrega.html"));
    // The delivery viewer, on the finding's record and field.
    m_opener = [this](const QString& path, int record, const QString& field) {
        // A missing file returns false, so the caller can tell that nothing was opened.
        if (!QFileInfo::exists(path))
            return false;
        showDeliveryViewer(this, path, record, field);
        return true;
    };
    setObjectName(QStringLiteral("FindingsWindow"));
    setWindowTitle(QStringLiteral("Verificação da Entrega"));
    resize(1000, 560);
    auto* layout = new QVBoxLayout(this);

    QString heading = QStringLiteral("Entrega %1").arg(m_result.folder.title());
    if (!m_result.earlier.isEmpty()) {
        QStringList earlier;
        for (const DeliveryFolder& f : std::as_const(m_result.earlier))
            earlier << f.title();
        heading +=
            QStringLiteral(", conferida com as entregas anteriores ") + earlier.join(QStringLiteral(", "));
    }
    heading += m_result.findings.isEmpty()
                   ? QStringLiteral(": nenhum problema encontrado.")
                   : QStringLiteral(": %1 problema(s) encontrado(s).").arg(m_result.findings.size());
    auto* label = new QLabel(heading, this);
    label->setObjectName(QStringLiteral("lblResumo"));
    label->setWordWrap(true);
    layout->addWidget(label);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("lstAchados"));
    m_list->setHeaderLabels({QStringLiteral("Arquivo"), QStringLiteral("Registro"), QStringLiteral("Campo"),
                             QStringLiteral("Chave"), QStringLiteral("Problema")});
    m_list->setColumnWidth(ColPlace, 230);
    m_list->setColumnWidth(ColRecord, 65);
    m_list->setColumnWidth(ColField, 110);
    m_list->setColumnWidth(ColKey, 230);
    m_list->setWordWrap(false);
    m_list->setUniformRowHeights(true);
    QTreeWidgetItem* group = nullptr;
    for (int i = 0; i < m_result.findings.size(); ++i) {
        const CheckFinding& f = m_result.findings[i];
        const QString caption = checkRuleCaption(f.rule);
        // A group starts whenever the rule differs from the previous finding's rule, so findings
        // of one rule share a group only while they are consecutive in the result.
        if (!group || group->data(ColPlace, Qt::UserRole).toInt() != int(f.rule)) {
            group = new QTreeWidgetItem(m_list, {caption});
            group->setData(ColPlace, Qt::UserRole, int(f.rule));
            QFont bold = group->font(ColPlace);
            bold.setBold(true);
            group->setFont(ColPlace, bold);
            group->setFirstColumnSpanned(true);
            group->setExpanded(true);
        }
        auto* item = new QTreeWidgetItem(
            group, {f.file, f.record > 0 ? QString::number(f.record) : QString(), f.field, f.key, f.message});
        item->setData(ColPlace, FindingRole, i);
        // The full message is also given as a tooltip, since the list does not wrap text.
        item->setToolTip(ColMessage, f.message);
        item->setTextAlignment(ColRecord, Qt::AlignRight | Qt::AlignVCenter);
    }
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* g = m_list->topLevelItem(i);
        // Counts are appended after filling, e.g. a group of 4 findings reads "caption (4)".
        g->setText(ColPlace, g->text(ColPlace) + QStringLiteral(" (%1)").arg(g->childCount()));
    }
    connect(m_list, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { openFinding(item); });
    layout->addWidget(m_list, 1);

    auto* buttons = new QDialogButtonBox(this);
    auto* print = buttons->addButton(QStringLiteral("Imprimir"), QDialogButtonBox::ActionRole);
    print->setObjectName(QStringLiteral("btnImprimir"));
    connect(print, &QPushButton::clicked, this, &FindingsWindow::print);
    auto* close = buttons->addButton(QStringLiteral("Fechar"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("btnFechar"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(buttons);
}

bool FindingsWindow::openFinding(QTreeWidgetItem* item) {
    if (!item)
        return false;
    const QVariant index = item->data(ColPlace, FindingRole);
    // Group rows carry no FindingRole, so they return false here.
    if (!index.isValid())
        return false;
    const CheckFinding& f = m_result.findings.at(index.toInt());
    // A finding without a path has nothing to open.
    if (f.path.isEmpty())
        return false;
    return m_opener(f.path, f.record, f.field);
}

void FindingsWindow::print() {
    ReportDocument doc;
    {
        // The wait window lives only while the document is built, so it is gone before the preview
        // shows.
        WaitWindow wait(this);
        doc = findingsReportDocument(m_result,
                                     ErrorReportHeader::fromClientRecord(Tdm::instance().connection()));
    }
    showReport(doc, ReportZoom::PageWidth);
}

void showDeliveryCheck(QWidget* parent, const QString& dir, const QString& prefix) {
    CheckResult result;
    {
        WaitWindow wait(parent);
        result = checkDelivery({dir, prefix, {}, true});
    }
    // These two outcomes show result.message as a warning and open no window.
    if (result.outcome == CheckOutcome::Unreadable || result.outcome == CheckOutcome::BadRequest) {
        showMessage(result.message, QStringLiteral("Atenção"), MsgIcon::Warning);
        return;
    }
    FindingsWindow window(std::move(result), parent);
    EXIBE_MODAL(&window);
}
