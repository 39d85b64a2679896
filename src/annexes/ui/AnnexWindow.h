#pragma once
// What every annex window shares: it is opened from the annex list with the
// selection of the moment, shows the annex's base title followed by the
// entity or "(Consolidado)", and prints through printAnnex(). A window only
// adds the controls of its options and says which options they set.
//
// The table of annex windows (createAnnexWindow) is in AnnexWindow.cpp: an
// annex that opens a window of its own adds one line there.

#include "annexes/AnnexCatalog.h"

#include <QDialog>
#include <QSqlDatabase>
#include <functional>

class QHBoxLayout;
class QLabel;

class AnnexWindow : public QDialog {
    Q_OBJECT
public:
    AnnexWindow(const AnnexEntry& annex, QSqlDatabase db, AnnexSelection selection, const QString& baseTitle,
                QWidget* parent);

    const AnnexSelection& selection() const { return m_selection; }
    // The annex's options as the controls set them now.
    virtual AnnexOptions options() const = 0;
    // Builds the report with the current options and shows its preview
    // (`computed` runs in between: a wait window closes there). False when it
    // could not be built (the error has been shown).
    bool print(const std::function<void()>& computed = {});

signals:
    // A report of this window was built and shown.
    void printed();

public:
    // How the window shows the searches it opens (EXIBE_MODAL); tests replace it.
    std::function<int(QWidget*)> runModal;

protected:
    QSqlDatabase db() const { return m_db; }
    const AnnexEntry& annex() const { return m_annex; }
    // The button row of an annex window: `action` (the default button) runs
    // `onAction`, `close` closes the window.
    QHBoxLayout* buttonRow(const QString& action, const QString& close,
                           const std::function<void()>& onAction);
    // The bold caption at the top of an annex window.
    QLabel* panelLabel(const QString& text);

private:
    const AnnexEntry& m_annex;
    QSqlDatabase m_db;
    AnnexSelection m_selection;
};

// "Conciliação Bancária - (Empresa: 01)" or "Conciliação Bancária - (Consolidado)": the
// suite's base titles start with a space, which a title bar does not show well.
QString annexWindowTitle(const QString& base, const AnnexSelection& selection);

// Builds an annex and shows it in the preview; a failure shows the
// database's error text. The request's client texts are read here.
bool printAnnex(const AnnexEntry& annex, QSqlDatabase db, const AnnexSelection& selection,
                const AnnexOptions& options, const std::function<void()>& computed = {});

// The window of an annex that opens one (AnnexOpening::Window); nullptr for
// the others.
AnnexWindow* createAnnexWindow(const AnnexEntry& annex, QSqlDatabase db, const AnnexSelection& selection,
                               QWidget* parent);
