/*
 * Holds the table of annexes that open a window of their own and the printing path every annex
 * window shares. createAnnexWindow finds the annex code in kAnnexWindows and calls that entry's
 * factory; unlisted annexes get nullptr. A window's print() collects its current options() and
 * passes them to printAnnex, which builds the request, renders the report, runs the optional
 * callback, then shows either the error or the preview.
 */
#include "annexes/ui/AnnexWindow.h"

#include "annexes/ui/TFAnexo_II_Novo.h"
#include "annexes/ui/TFAnexo_IX.h"
#include "annexes/ui/TFrmAnexo_III_Novo.h"
#include "annexes/ui/TFrmAnexo_VII_novo.h"
#include "annexes/ui/TfrmAnexo_I_Novo.h"
#include "report/ReportViewer.h"
#include "shell/UserDialogs.h"
#include "shell/ui/HelpWindow.h"
#include "shell/ui/ModalBackdrop.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

using WindowMaker =
    std::function<AnnexWindow*(const AnnexEntry&, QSqlDatabase, const AnnexSelection&, QWidget*)>;

// One table row: the annex code compared with AnnexEntry::code, and the factory that makes that
// annex's window.
struct AnnexWindowEntry {
    const char* code;
    WindowMaker make;
};

// The annexes that open a window of their own, by annex code.
const AnnexWindowEntry kAnnexWindows[] = {
    {"I",
     [](const AnnexEntry& a, QSqlDatabase db, const AnnexSelection& s, QWidget* p) -> AnnexWindow* {
         return new TfrmAnexo_I_Novo(a, db, s, p);
     }},
    {"II",
     [](const AnnexEntry& a, QSqlDatabase db, const AnnexSelection& s, QWidget* p) -> AnnexWindow* {
         return new TFAnexo_II_Novo(a, db, s, p);
     }},
    {"III",
     [](const AnnexEntry& a, QSqlDatabase db, const AnnexSelection& s, QWidget* p) -> AnnexWindow* {
         return new TFrmAnexo_III_Novo(a, db, s, p);
     }},
    {"VII",
     [](const AnnexEntry& a, QSqlDatabase db, const AnnexSelection& s, QWidget* p) -> AnnexWindow* {
         return new TFrmAnexo_VII_novo(a, db, s, p);
     }},
    {"IX",
     [](const AnnexEntry& a, QSqlDatabase db, const AnnexSelection& s, QWidget* p) -> AnnexWindow* {
         return new TFAnexo_IX(a, db, s, p);
     }},
};

} // namespace

// Base "Conciliação Bancária" gives "Conciliação Bancária - (Consolidado)" for a consolidated
// selection, and "Conciliação Bancária - (Empresa: 01)" when CodEmp is "01".
QString annexWindowTitle(const QString& base, const AnnexSelection& selection) {
    return base + (selection.isConsolidated()
                       ? QStringLiteral(" - (Consolidado)")
                       : QStringLiteral(" - (Empresa: ") + selection.CodEmp + QLatin1Char(')'));
}

bool printAnnex(const AnnexEntry& annex, QSqlDatabase db, const AnnexSelection& selection,
                const AnnexOptions& options, const std::function<void()>& computed) {
    AnnexRequest request;
    request.db = db;
    request.selection = selection;
    request.options = options;
    // The client texts are read from the database again at each print.
    request.client = AnnexClient::read(db);
    AnnexReport report = annex.build(request);
    const AnnexOutput output = renderAnnex(report);
    // The callback runs after building and rendering but before the result is checked, so it runs
    // on failure too.
    if (computed)
        computed();
    // On failure the message has already been shown when false is returned, so callers need not
    // report it again.
    if (!output.ok()) {
        showMessage(output.document.error, QStringLiteral("Erro"), MsgIcon::Error);
        return false;
    }
    showReport(output.document, ReportZoom::Actual);
    return true;
}

AnnexWindow* createAnnexWindow(const AnnexEntry& annex, QSqlDatabase db, const AnnexSelection& selection,
                               QWidget* parent) {
    // Linear scan, first match wins; the comparison is case-sensitive, so a code "iii" would not
    // find the "III" row.
    for (const AnnexWindowEntry& w : kAnnexWindows)
        if (annex.code == QLatin1String(w.code))
            return w.make(annex, db, selection, parent);
    return nullptr;
}

AnnexWindow::AnnexWindow(const AnnexEntry& annex, QSqlDatabase db, AnnexSelection selection,
                         const QString& baseTitle, QWidget* parent)
    : QDialog(parent), runModal(&EXIBE_MODAL), m_annex(annex), m_db(db), m_selection(std::move(selection)) {
    setWindowTitle(annexWindowTitle(baseTitle, m_selection));
    // The help topic is derived from the code: annex "III" opens "anexos.html#anexo-iii".
    setHelpTopic(this, QStringLiteral("anexos.html#anexo-") + annex.code.toLower());
}

QHBoxLayout* AnnexWindow::buttonRow(const QString& action, const QString& close,
                                    const std::function<void()>& onAction) {
    // Both buttons are parented to the window; the returned row has no parent until the caller
    // adds it to a layout.
    auto* act = new QPushButton(action, this);
    act->setObjectName(QStringLiteral("btnAcao"));
    act->setDefault(true);
    auto* back = new QPushButton(close, this);
    back->setObjectName(QStringLiteral("btnVoltar"));
    connect(act, &QPushButton::clicked, this, onAction);
    // Closing goes through reject(), so the dialog ends with a rejected result.
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(act);
    row->addWidget(back);
    return row;
}

QLabel* AnnexWindow::panelLabel(const QString& text) {
    auto* panel = new QLabel(text, this);
    QFont bold = panel->font();
    bold.setBold(true);
    panel->setFont(bold);
    return panel;
}

// options() is virtual, so the subclass's controls decide what is printed, always with the
// selection the window was opened with.
bool AnnexWindow::print(const std::function<void()>& computed) {
    return printAnnex(m_annex, m_db, m_selection, options(), computed);
}
