// Every window the main window opens from its menu or buttons: one line per
// window (menu key, how it opens, what it makes). The keys and captions of the
// menu are in TFrmPrincipalPI2011.cpp.
#include "shell/ui/WindowRegistry.h"

#include "annexes/ui/TfrmAnexosTCE.h"
#include "export/ui/TfrmGeraArquivoTXT.h"
#include "registers/ui/AgentUnitWindow.h"
#include "registers/ui/TFrmAgPolitico.h"
#include "registers/ui/TFrmEstatisticas.h"
#include "relations/ui/InsertDateWindow.h"
#include "relations/ui/TFM9.h"
#include "relations/ui/TFSagreEntidade.h"
#include "relations/ui/TFSagresUnidade.h"
#include "relations/ui/TFrmEnte.h"
#include "relations/ui/TFrmRelacionarFonte.h"
#include "relations/ui/TfrmAcerto.h"
#include "shell/ui/TFrmBlocoNotas.h"

namespace {

template <class Window> QWidget* make(QWidget* parent) {
    return new Window(parent);
}

constexpr WindowMode Modal = WindowMode::Modal;
constexpr WindowMode Inner = WindowMode::Inner;
constexpr WindowMode ModalWithoutBackdrop = WindowMode::ModalWithoutBackdrop;

struct WindowRow {
    const char* key;
    WindowMode mode;
    WindowFactory factory;
};

// The revenue and extra-budget relationship window, on one of its pages.
template <RelationPage page> QWidget* relationPage(QWidget* parent) {
    return new TFM9(page, parent);
}

} // namespace

void registerWindows() {
    static bool done = false;
    if (done)
        return;
    done = true;
    const WindowRow rows[] = {
        // Cadastros Auxiliares
        {"mnuAgentePolitico", Modal, make<TFrmAgPolitico>},
        {"mnuOrdenador", Modal, make<TFrmAgPoliticoOrdenador>},
        // The main window runs the changed-manager check before it opens.
        {"mnuGestor", Modal, make<TFrmAgPoliticoGestorUnidade>},
        {"mnuEstatistica", Modal, make<TFrmEstatisticas>},
        // Relacionamento das Tabelas
        {"mnuSagresEntidade", Modal, make<TFSagreEntidade>},
        {"mnuSagresUnidade", Modal, make<TFSagresUnidade>},
        {"mnuRelacionarFonte", Modal, make<TFrmRelacionarFonte>},
        {"mnuReceitaOrcamentaria", ModalWithoutBackdrop, relationPage<RelationPage::BudgetRevenue>},
        {"mnuReceitaExtra", ModalWithoutBackdrop, relationPage<RelationPage::ExtraRevenue>},
        {"mnuDespesaExtra", ModalWithoutBackdrop, relationPage<RelationPage::ExtraExpense>},
        // Utilitários
        {"mnuAcertoElenco", Modal, make<TfrmContaContabilPI>},
        {"mnuAcertoContaCorrente", Modal, make<TfrmContaCorrentePI>},
        {"mnuAcertoGeral", Modal, make<TfrmAcerto>},
        {"mnuEditorTexto", Modal, make<TFrmBlocoNotas>},
        // Configurações (menu hidden)
        {"mnuParametrosTransferencia", Modal, make<TFrmEnte>},
        // Buttons: the export window fills the frame (the main window runs the
        // changed-manager check first and may open mnuGestor).
        {"btnGerarArquivos", Inner, make<TfrmGeraArquivoTXT>},
        // The municipal annex list fills the frame.
        {"btnAnexosMunicipais", Inner, make<TfrmAnexosTCE>},
    };
    for (const WindowRow& row : rows)
        registerWindow(QString::fromLatin1(row.key), row.factory, row.mode);
}
