#pragma once
// How a window reaches the main window's menu without the main window knowing
// it. A window file registers a factory under the key of its menu entry:
//
//   static WindowRegistration reg{"mnuAgentePolitico",
//                                 [](QWidget* p) { return new TFrmAgPolitico(p); }};
//
// The main window enables an entry only when a factory is registered for its
// key; entries without a window stay visible and disabled.
//
// How the window is opened (WindowMode):
// - Modal (default): the factory gets the main window as parent; the window is
//   shown with EXIBE_MODAL (above a dimmed backdrop) and deleted when it
//   returns. Return a QDialog: accept() = confirmed, reject()/closing = cancelled.
// - Inner (or `true` as third argument): the factory gets the main window's
//   frame as parent; the window fills the frame, one inner window at a time.
//   It is deleted when it closes (Qt::WA_DeleteOnClose is set), so a window
//   that ends itself just calls close().
// - ModalWithoutBackdrop: shown modally (exec()) without the backdrop, then deleted.
//
// Keys (the objectName of the menu action or button), their exact captions,
// and what opens there:
//
// | key                        | caption                                                          | window                                        |
// |----------------------------|------------------------------------------------------------------|-----------------------------------------------|
// | mnuAgentePolitico          | Cadastro de Agentes Políticos                                    | political agents register (TFrmAgPolitico)    |
// | mnuOrdenador               | Cadastro de Ordenadores de Despesas (por Unidade Orçamentária)   | expense authorisers per budget unit           |
// | mnuGestor                  | Cadastro de Gestores (por Unidade Orçamentária)                  | managers per budget unit (the main window     |
// |                            |                                                                  | runs the changed-manager check first)         |
// | mnuEstatistica             | Cadastro de Estatísticas do Município por Referência (MES/ANO)   | municipal statistics                          |
// | mnuSagresEntidade          | Relacionamento das Entidades Contábeis (VELD - SAGRES)           | entity codes                                  |
// | mnuSagresUnidade           | Relacionamento das Unidades Orçamentárias (VELD - SAGRES)        | budget unit codes                             |
// | mnuRelacionarFonte         | Relacionamento dos Vinculos de Aplicação                         | funding source links                          |
// | mnuReceitaOrcamentaria     | 08. Relacionamento Receita Orçamentária                          | relationship window, budget revenue page only,|
// |                            |                                                                  | ModalWithoutBackdrop                          |
// | mnuReceitaExtra            | 09. Relacionamento Receita Extra                                 | same window, extra-budget revenue page only,  |
// |                            |                                                                  | ModalWithoutBackdrop                          |
// | mnuDespesaExtra            | 10. Relacionamento Despesa Extra                                 | same window, extra-budget expense page only,  |
// |                            |                                                                  | ModalWithoutBackdrop                          |
// | mnuAcertoElenco            | Acertar Envio do Elenco Contábil                                 | ledger account corrections                    |
// | mnuAcertoContaCorrente     | Acertar Envio das Contas Correntes                               | bank account corrections                      |
// | mnuAcertaFornecedores      | Acerta Cadastros Duplicador  (Fornecedores)                      | (main window: starts AcertaFornec.exe)        |
// | mnuAcertoGeral             | Acerta Informações Gerais para Importação                        | general corrections                           |
// | mnuEditorTexto             | Caminho do Editor de Texto (Bloco de Notas)                      | text editor path window (shell)               |
// | mnuParametrosTransferencia | Parâmetros de Transferência (SAGRES)                             | transfer parameters (menu hidden)             |
// | mnuContasCaixa             | Configurar Elenco Contabil para as Contas Caixa                  | cash-account parameters (menu hidden)         |
// | btnGerarArquivos           | Gerar Arquivos  (group "S A G R E S")                            | export window TfrmGeraArquivoTXT, Inner (the  |
// |                            |                                                                  | main window runs the changed-manager check    |
// |                            |                                                                  | and may open mnuGestor first)                 |
// | btnAnexosMunicipais        | ANEXOS  (group "MUNICIPAL")                                      | municipal annex list, Inner                   |
// | btnAnexosEstaduais         | ANEXOS  (group "ESTADUAL", hidden)                               | state annex list, Inner (not reachable)       |
//
// Registration happens during static initialisation; lookups only after main() starts.

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

enum class WindowMode { Modal, Inner, ModalWithoutBackdrop };

using WindowFactory = std::function<QWidget*(QWidget* parent)>;

struct WindowRegistration {
    WindowRegistration(const char* key, WindowFactory factory, bool inner = false);
    WindowRegistration(const char* key, WindowFactory factory, WindowMode mode);
};

struct RegisteredWindow {
    QString key;
    WindowFactory factory;
    WindowMode mode = WindowMode::Modal;
};

// The registration for `key`, or nullptr when no window registered it.
const RegisteredWindow* registeredWindow(const QString& key);
// Every registered key (for diagnostics and tests).
QStringList registeredWindowKeys();
