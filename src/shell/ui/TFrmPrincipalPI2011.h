#pragma once
// TFrmPrincipalPI2011: the main window. A frame for one inner window at a
// time (the export window, the municipal annex list), the menu that opens
// every other window modally (see WindowRegistry.h for its keys), and the
// status bar: fiscal year, municipality, version, user.

#include "shell/ui/WindowRegistry.h"

#include <QMainWindow>
#include <QPointer>

class QAction;
class QGroupBox;
class QLabel;
class QPushButton;

// The word the suite's main module passes as the first argument.
inline constexpr const char* kLaunchMarker = "vd";

class TFrmPrincipalPI2011 : public QMainWindow {
    Q_OBJECT
public:
    // `arguments` as the program got them (position 0 its own path,
    // 1 the launch marker, 2 the user). A wrong marker shows the message and
    // marks the window as refused (terminateRequested()).
    explicit TFrmPrincipalPI2011(const QStringList& arguments, QWidget* parent = nullptr);
    ~TFrmPrincipalPI2011() override;

    bool terminateRequested() const { return m_terminate; }
    // The show step failed (no database): the program must end.
    bool databaseMissing() const { return m_databaseMissing; }

    // Status bar panel 1 to 4.
    QString statusPanel(int panel) const;
    QLabel* resolutionLabel() const { return lblResolucao; }
    QWidget* frame() const { return m_frame; }
    QWidget* innerWindow() const { return m_inner; }
    // The menu entry or button of `key` (nullptr when there is none).
    QAction* menuAction(const QString& key) const;
    QPushButton* button(const QString& key) const;

    // Opens the window registered under `key` as its entry does.
    void openRegistered(const QString& key);
    // Closes the open inner window (it may refuse) and places a new one.
    // Returns the new inner window, nullptr when the open one refused to close.
    QWidget* openInner(const WindowFactory& factory);
    // "Sair": closes the inner window, or the main window when there is none.
    void sair();
    void gerarArquivos();
    // The export window `factory` makes, after the changed manager register check
    // (which may open the manager register first).
    QWidget* openExportWindow(const WindowFactory& factory);
    void anexosMunicipais();
    void acertaFornecedores();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    // Asks "Deseja sair do sistema?" ("Não" by default) before the program ends.
    void closeEvent(QCloseEvent* e) override;

private:
    void buildMenu();
    void buildButtons();
    void enableRegisteredEntries();
    void showStep();
    void openManagerRegister();
    void openModal(const RegisteredWindow& w);
    bool closeInner();

    QList<QLabel*> m_panels;
    QLabel* lblResolucao = nullptr;
    QWidget* m_frame = nullptr;
    QLabel* m_emptyFrame = nullptr;
    QPointer<QWidget> m_inner;
    QWidget* pnlBotoes = nullptr;
    bool m_terminate = false;
    bool m_databaseMissing = false;
    bool m_shownOnce = false;
};
