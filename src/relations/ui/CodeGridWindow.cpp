#include "relations/ui/CodeGridWindow.h"

#include "relations/FundingLinks.h"
#include "relations/ui/MarkedGrid.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTableView>

CodeGridWindow::CodeGridWindow(QSqlDatabase db, const QString& listFolder, const QString& codeField,
                               bool withCode, QWidget* parent)
    : RelationWindow(parent), db_(std::move(db)), listFolder_(listFolder), codeField_(codeField),
      withCode_(withCode) {}

QTableView* CodeGridWindow::makeCodeGrid(QWidget* parent, const char* objectName) {
    model_ = new MarkedModel(&data_, this);
    model_->markedField = codeField_;
    model_->invalid = [this](int row) {
        return !isRelatedCodeValid(data_.valueAt(row, codeField_).toString(), &list_);
    };
    grid_ = makeMarkedGrid(parent, model_, objectName);
    grid_->installEventFilter(this);
    return grid_;
}

bool CodeGridWindow::saveFromGrid(const std::function<bool()>& save) {
    grid_->setFocus();
    const bool saved = save();
    if (data_.recNo() >= 0)
        grid_->setCurrentIndex(model_->index(data_.recNo(), qMax(0, grid_->currentIndex().column())));
    return saved;
}

void CodeGridWindow::setCurrentCode(const QString& code) {
    if (data_.isEmpty())
        return;
    data_.edit();
    data_.setValue(codeField_, code);
    data_.post();
    updateDescription();
}

void CodeGridWindow::updateDescription() {
    lblDescricao_->setText(data_.isEmpty() ? QString()
                                           : relatedCodeLine(data_.text(codeField_), &list_, withCode_));
}

bool CodeGridWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
        pickCode();
        return true;
    }
    return RelationWindow::eventFilter(watched, event);
}
