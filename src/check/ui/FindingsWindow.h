#pragma once
// "Verificação da Entrega": the findings of a delivery check in a list,
// grouped by rule. A double click on a finding opens its file in the
// delivery viewer at the finding's record and field; "Imprimir" previews the
// findings report.

#include "check/DeliveryCheck.h"

#include <QDialog>
#include <functional>

class QTreeWidget;
class QTreeWidgetItem;

class FindingsWindow : public QDialog {
    Q_OBJECT
public:
    // Opens a finding: file path, 1-based record (0 = none), field name.
    using Opener = std::function<bool(const QString& path, int record, const QString& field)>;

    explicit FindingsWindow(CheckResult result, QWidget* parent = nullptr);

    const CheckResult& result() const { return m_result; }
    QTreeWidget* list() const { return m_list; }
    // Replaces how a finding is opened (tests).
    void setOpener(Opener opener) { m_opener = std::move(opener); }
    // Opens the finding of a list item; false for a rule's row or when the file cannot be opened.
    bool openFinding(QTreeWidgetItem* item);
    void print();

private:
    CheckResult m_result;
    QTreeWidget* m_list = nullptr;
    Opener m_opener;
};

// Checks the delivery `prefix` in `dir` (with the earlier months of the same
// unit and year found in the same folder) and shows its findings modally.
void showDeliveryCheck(QWidget* parent, const QString& dir, const QString& prefix);
