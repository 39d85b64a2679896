#pragma once
// "Gera Arquivo TXT": the SAGRES export window, inside the main window. The
// user picks the month, the output folder, the "Unidade Gestora", the entity
// and the options, and "Gerar Arquivos" runs one export (ExportRun), showing
// its file list, its error list and its progress. Closing the window keeps
// the error-list share (PNLERRO) and saves LOG_ERROS.XML.

#include "export/ExportObserver.h"
#include "export/ExportRun.h"

#include <QSqlDatabase>
#include <QWidget>
#include <functional>
#include <memory>
#include <utility>

class ExportErrorModel;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSplitter;
class QTableView;
class QTreeWidget;
class QTreeWidgetItem;

class TfrmGeraArquivoTXT : public QWidget, public ExportObserver {
    Q_OBJECT
public:
    explicit TfrmGeraArquivoTXT(QWidget* parent = nullptr);
    TfrmGeraArquivoTXT(QSqlDatabase db, QWidget* parent);
    ~TfrmGeraArquivoTXT() override;

    const QString& mexer() const { return m_mexer; }
    // The period of the month chosen (invalid before a choice).
    const MonthPeriod& period() const { return m_period; }
    ExportRequest request() const;

    // Month chosen: the period and the options of the first month.
    void chooseMonth(int index);
    // The entity picker's answer: number, name and SAGRES code.
    void setEntity(const QVariant& empresa, const QString& nome, const QVariant& codAudesp);
    // An entity number typed by hand: its name and "Unidade Gestora" follow
    // it; an unknown number is refused (message, focus back, false).
    bool entityTyped();
    // The line under the progress bars after a run.
    QString summary() const;
    // "Gerar Arquivos".
    ExportResult gerarArquivos();
    // "Cancelar": the run stops after the file being written.
    void cancelar();
    // "Imprimir Erros".
    void imprimirErros();
    // "Verificar Entrega": checks the delivery of the last run and lists its findings.
    void verificarEntrega();
    // Double click on a file row: opens the file in the text editor.
    bool abrirArquivo(int row);
    // "Visualizar Campos": opens the file of the row (the current one when -1)
    // in the delivery viewer; false when the row has no written file.
    bool visualizarCampos(int row = -1);

    // Share of the height the file list has (percent); 100 while the error list is hidden.
    int fileListShare() const;
    bool errorListVisible() const;

    // Lets a caller adjust each new run before it starts (tests replace the
    // pre-flight checks or the writers).
    void setRunSetup(std::function<void(ExportRun&)> setup) { m_runSetup = std::move(setup); }

    // ExportObserver
    void runStarted() override;
    void statusChanged(const ExportStatusList& list, int row) override;
    void errorLogged(const ExportError& error) override;
    void overallProgress(int done, int total) override;
    void fileProgress(qint64 done, qint64 total) override;
    void stepCaption(const QString& caption) override;
    void runEnded() override;
    void showCashAccountHelp() override;
    void waitStarted() override;
    void waitFinished() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The January help picture window (modal); tests replace it.
    virtual void openCashAccountHelp();

private:
    void build();
    QWidget* buildInputs();
    QWidget* buildLists();
    void escolherPasta();
    void escolherEmpresa();
    void showErrorList();
    void setFileListShare(int percent);
    void focusInput(ExportInput input);
    // PNLERRO and LOG_ERROS.XML, once.
    void keepOnClose();

    QSqlDatabase m_db;
    QString m_mexer;
    QString m_parameterFile;
    MonthPeriod m_period;
    std::unique_ptr<ExportRun> m_run;
    std::function<void(ExportRun&)> m_runSetup;
    bool m_running = false;
    bool m_errorListShown = false;
    bool m_kept = false;
    int m_share = 100;               // the file list's share while the error list is shown
    std::unique_ptr<QWidget> m_wait; // the wait window while a long query opens

    QLabel* m_lblTitulo = nullptr;
    QComboBox* m_cboMesSAGRES = nullptr;
    QLineEdit* m_edCaminho = nullptr;
    QLineEdit* m_edUnidade = nullptr;
    QLineEdit* m_edEmpresa = nullptr;
    QLabel* m_lblEmpresa = nullptr;
    QCheckBox* m_chINICIAL = nullptr;
    QCheckBox* m_chConsolidado = nullptr;
    QCheckBox* m_chElenco = nullptr;
    QPushButton* m_btnGeraArq = nullptr;
    QPushButton* m_bitParar = nullptr;
    QPushButton* m_btnVisualizar = nullptr;
    QPushButton* m_btnVerificar = nullptr;
    std::pair<QString, QString> m_delivered; // folder and prefix of the last finished run
    QLabel* m_lblPasso = nullptr;
    QLabel* m_lblResumo = nullptr;
    QString m_shownEntity; // the entity number whose name and unit are on screen
    bool m_lookingUp = false;
    QProgressBar* m_pbArquivo = nullptr;
    QProgressBar* m_pbTotal = nullptr;
    QSplitter* m_splitter = nullptr;
    QTreeWidget* m_lstArquivos = nullptr;
    QTableView* m_grdErros = nullptr;
    ExportErrorModel* m_errorModel = nullptr;
};
