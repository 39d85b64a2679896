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

    const QString& mexer() const { return mexer_; }
    // The period of the month chosen (invalid before a choice).
    const ExportPeriod& period() const { return period_; }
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
    bool isRunning() const { return running_; }
    const ExportRun* lastRun() const { return run_.get(); }

    // Lets a caller adjust each new run before it starts (tests replace the
    // pre-flight checks or the writers).
    void setRunSetup(std::function<void(ExportRun&)> setup) { runSetup_ = std::move(setup); }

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

    QSqlDatabase db_;
    QString mexer_;
    QString parameterFile_;
    ExportPeriod period_;
    std::unique_ptr<ExportRun> run_;
    std::function<void(ExportRun&)> runSetup_;
    bool running_ = false;
    bool errorListShown_ = false;
    bool kept_ = false;
    int share_ = 100; // the file list's share while the error list is shown
    std::unique_ptr<QWidget> wait_; // the wait window while a long query opens

    QLabel* lblTitulo_ = nullptr;
    QComboBox* cboMesSAGRES_ = nullptr;
    QLineEdit* edCaminho_ = nullptr;
    QLineEdit* edUnidade_ = nullptr;
    QLineEdit* edEmpresa_ = nullptr;
    QLabel* lblEmpresa_ = nullptr;
    QCheckBox* chINICIAL_ = nullptr;
    QCheckBox* chConsolidado_ = nullptr;
    QCheckBox* chElenco_ = nullptr;
    QPushButton* btnGeraArq_ = nullptr;
    QPushButton* bitParar_ = nullptr;
    QPushButton* btnVisualizar_ = nullptr;
    QPushButton* btnVerificar_ = nullptr;
    std::pair<QString, QString> delivered_; // folder and prefix of the last finished run
    QLabel* lblPasso_ = nullptr;
    QLabel* lblResumo_ = nullptr;
    QString shownEntity_; // the entity number whose name and unit are on screen
    bool lookingUp_ = false;
    QProgressBar* pbArquivo_ = nullptr;
    QProgressBar* pbTotal_ = nullptr;
    QSplitter* splitter_ = nullptr;
    QTreeWidget* lstArquivos_ = nullptr;
    QTableView* grdErros_ = nullptr;
    ExportErrorModel* errorModel_ = nullptr;
};
