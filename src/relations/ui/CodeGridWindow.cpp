/*
 * Implements the grid behaviour shared by the code-relationship windows: the marked model over
 * m_data, the F2 shortcut, saving with the grid focused, and writing and describing the current
 * row's code. A subclass must call makeCodeGrid before saveFromGrid or the F2 filter use m_grid
 * and m_model. It must also create m_lblDescricao before updateDescription runs.
 */
#include "relations/ui/CodeGridWindow.h"

#include "relations/FundingLinks.h"
#include "relations/ui/MarkedGrid.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTableView>

CodeGridWindow::CodeGridWindow(QSqlDatabase db, const QString& listFolder, const QString& codeField,
                               bool withCode, QWidget* parent)
    : RelationWindow(parent), m_db(std::move(db)), m_listFolder(listFolder), m_codeField(codeField),
      m_withCode(withCode) {
}

QTableView* CodeGridWindow::makeCodeGrid(QWidget* parent, const char* objectName) {
    m_model = new MarkedModel(&m_data, this);
    m_model->markedField = m_codeField;
    // A row is marked when its code fails isRelatedCodeValid against m_list. The lambda reads
    // m_data and m_list each time it runs, so a list loaded later is taken into account.
    m_model->invalid = [this](int row) {
        return !isRelatedCodeValid(m_data.valueAt(row, m_codeField).toString(), &m_list);
    };
    m_grid = makeMarkedGrid(parent, m_model, objectName);
    // The window filters the grid's events so that F2 reaches eventFilter before the grid handles
    // it.
    m_grid->installEventFilter(this);
    return m_grid;
}

bool CodeGridWindow::saveFromGrid(const std::function<bool()>& save) {
    // Focusing the grid first makes an open cell editor commit its text into the dataset before
    // `save` runs.
    m_grid->setFocus();
    const bool saved = save();
    if (m_data.recNo() >= 0)
        m_grid->setCurrentIndex(m_model->index(m_data.recNo(), qMax(0, m_grid->currentIndex().column())));
    return saved;
}

void CodeGridWindow::setCurrentCode(const QString& code) {
    // With no rows there is nothing to edit, and the description line is left as it is.
    if (m_data.isEmpty())
        return;
    m_data.edit();
    m_data.setValue(m_codeField, code);
    m_data.post();
    updateDescription();
}

QString CodeGridWindow::currentCode() const {
    return m_data.isEmpty() ? QString() : m_data.text(m_codeField).trimmed();
}

void CodeGridWindow::updateDescription() {
    m_lblDescricao->setText(
        m_data.isEmpty() ? QString() : relatedCodeLine(m_data.text(m_codeField), &m_list, m_withCode));
}

bool CodeGridWindow::eventFilter(QObject* watched, QEvent* event) {
    // F2 is consumed here; any other key, event or object goes on to RelationWindow.
    if (watched == m_grid && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
        pickCode();
        return true;
    }
    return RelationWindow::eventFilter(watched, event);
}
