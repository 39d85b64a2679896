#include "export/ExportRun.h"

#include "export/DeliveryStaging.h"

#include "export/ExportFileJob.h"
#include "export/ExportFiles.h"
#include "export/ExportObserver.h"
#include "export/ExportRunContext.h"
#include "shell/LockWait.h"
#include "shell/Reconnect.h"
#include "shell/TcepiParameters.h"
#include "shell/UserDialogs.h"
#include "shell/VeldIni.h"

#include <QDir>
#include <QFile>

namespace {
const QString attention = QStringLiteral("Atenção");

void inform(const QString& text) {
    showMessage(text, attention, MsgIcon::Information);
}

// A run that lost the database in the middle: nothing of it was delivered, and
// the user learns it was the connection, not the data, that failed.
QString lostDuringRun(const QString& database, const QString& driverText) {
    return QStringLiteral("A conexão com o banco de dados (%1) foi perdida durante a geração dos arquivos: "
                          "o servidor foi reiniciado ou parado, ou a rede foi interrompida.\r\r"
                          "Nenhum arquivo da pasta foi alterado. Verifique o servidor e a rede e gere os "
                          "arquivos novamente.\r\rDescrição do problema: \r%2")
        .arg(database, driverText);
}

QString lostBeforeRun(const QString& database, const QString& driverText) {
    return QStringLiteral(
               "A conexão com o banco de dados (%1) foi perdida: o servidor foi reiniciado ou parado, "
               "ou a rede foi interrompida, e o sistema não conseguiu se conectar de novo.\r\r"
               "Nenhum arquivo da pasta foi alterado. Verifique o servidor e a rede e gere os "
               "arquivos novamente.\r\rDescrição do problema: \r%2")
        .arg(database, driverText);
}

// The output folder must end with a separator, as the suite has always asked
// of edCaminho. On Windows that was a backslash; here folders end with "/",
// and a trailing backslash (a path typed the Windows way) is taken as one.
QString folderWithSeparator(const QString& typed) {
    if (typed.endsWith(QLatin1Char('/')))
        return typed;
    if (typed.endsWith(QLatin1Char('\\')))
        return typed.left(typed.size() - 1) + QLatin1Char('/');
    return {};
}
} // namespace

void ExportRequest::chooseMonth(int m) {
    month = m;
    noInitialFiles = m != 1;
    chart = m == 1;
}

ExportRun::ExportRun(QSqlDatabase db, const QString& mexer)
    : m_db(std::move(db)), m_mexer(mexer),
      m_logPath(programFolder() + QLatin1Char('/') + QLatin1String(ExportErrorLog::fileName)) {
}

ExportInput ExportRun::checkInputs(const ExportRequest& r) {
    if (r.month < 1 || r.month > 12) {
        inform(QStringLiteral("Escolha o Mês de Referência !"));
        return ExportInput::Month;
    }
    if (m_mexer.size() != 4 || !ExportPeriod::of(r.month, m_mexer).isValid()) {
        inform(QStringLiteral("O Exercício (") + m_mexer + QStringLiteral(") não é Válido!"));
        return ExportInput::Year;
    }
    const QString entity = r.entity.trimmed();
    if (entity.isEmpty()) {
        inform(QStringLiteral("Entidade Contábil, Não Pode Ficar Vázio!"));
        return ExportInput::Entity;
    }
    // The entity goes into the writers' SQL text: only a whole number may.
    bool ok = false;
    entity.toInt(&ok);
    if (!ok) {
        inform(QStringLiteral("Entidade Contábil (") + entity + QStringLiteral(") não é Válida!"));
        return ExportInput::Entity;
    }
    const QString folder = folderWithSeparator(r.outputFolder);
    if (folder.isEmpty() || !QDir(folder).exists()) {
        inform(QStringLiteral("Caminho Onde Serão Salvos o Arquivos Não Existe ou Está Inacessível!"));
        return ExportInput::Folder;
    }
    // The unit code prefixes every file name: it must not lead the files out of the folder.
    if (r.unit.contains(QLatin1Char('/')) || r.unit.contains(QLatin1Char('\\')) ||
        r.unit.contains(QChar(0))) {
        inform(QStringLiteral("Unidade Gestora (") + r.unit + QStringLiteral(") não é Válida!"));
        return ExportInput::Unit;
    }
    return ExportInput::None;
}

void ExportRun::keepParameters(const ExportRequest& r) {
    if (m_parameterFile.isEmpty())
        return;
    TcepiParameters p;
    p.outputFolder = r.outputFolder;
    p.unit = r.unit;
    p.write(m_parameterFile, TcepiParameters::Keys::LastRun);
}

void ExportRun::endRun() {
    if (m_observer) {
        m_observer->fileProgress(0, 0);
        m_observer->overallProgress(0, int(exportFiles().size()));
        m_observer->stepCaption({});
        m_observer->runEnded();
    }
}

ExportResult ExportRun::run(const ExportRequest& request) {
    ExportResult result;
    m_log.clear();
    m_delivered = false;

    result.input = checkInputs(request);
    if (result.input != ExportInput::None) {
        result.end = ExportEnd::InputRejected;
        endRun();
        return result;
    }

    m_values = {};
    m_values.period = ExportPeriod::of(request.month, m_mexer);
    m_values.folder = folderWithSeparator(request.outputFolder);
    m_values.unit = request.unit;
    m_values.entity = request.entity.trimmed().toInt();
    m_values.noInitialFiles = request.noInitialFiles;
    m_values.consolidated = request.consolidated;
    m_values.chart = request.chart;

    // A connection lost since the last read (a server restarted) is opened
    // again before anything is read; a server that does not answer stops the
    // run here with a message that says so.
    QString unreachable;
    if (m_db.isValid() && !ensureConnection(m_db, &unreachable)) {
        result.end = ExportEnd::Failed;
        result.failure = lostBeforeRun(m_db.databaseName(), unreachable);
        showMessage(result.failure, QStringLiteral("Erro"), MsgIcon::Error);
        endRun();
        return result;
    }

    try {
        if (m_preflight && !m_preflight(m_values, m_db)) {
            result.end = ExportEnd::PreflightStopped;
            endRun();
            return result;
        }
    } catch (const ExportFailure& e) {
        // A check the database refused: the run ends as any failed run does.
        result.end = ExportEnd::Failed;
        result.failure = e.message();
        showMessage(e.message(), QStringLiteral("Erro"), MsgIcon::Error);
        endRun();
        return result;
    }

    m_status.clear();
    m_status.setFolder(m_values.folder);
    m_errorFlag = m_dataFlag = m_parar = m_writerStop = false;
    m_filesDone = 0;
    if (m_observer) {
        m_observer->runStarted();
        m_observer->overallProgress(0, int(exportFiles().size()));
    }
    keepParameters(request);

    // Files are written into a staging folder and replace the previous
    // delivery together at the end, so the folder never holds half a run.
    DeliveryStaging staging(m_values.folder);
    QString stagingMessage;
    if (!staging.begin(&stagingMessage)) {
        result.end = ExportEnd::Failed;
        result.failure = stagingMessage;
        showMessage(stagingMessage, QStringLiteral("Atenção"), MsgIcon::Warning);
        endRun();
        return result;
    }
    m_status.setReadFolder(staging.stagedPath({}));
    dialogs().processEvents();
    result.end = ExportEnd::Finished;
    // One month is one moment: every file reads the same snapshot of the
    // database (a snapshot transaction, rolled back as nothing is written).
    const bool snapshot = m_db.transaction();
    writeFiles(result, staging);
    if (snapshot)
        m_db.rollback();
    if (result.end == ExportEnd::Finished) {
        if (staging.commit(&stagingMessage)) {
            m_delivered = result.delivered = true;
        } else {
            result.end = ExportEnd::Failed;
            result.failure = stagingMessage;
            showMessage(stagingMessage, QStringLiteral("Erro"), MsgIcon::Error);
        }
    } else {
        staging.discard();
    }

    result.errorsLogged = m_errorFlag;
    result.dataFound = m_dataFlag;
    if (result.end == ExportEnd::Cancelled) {
        inform(QStringLiteral("Operação Cancelada!!"));
    } else if (result.end == ExportEnd::Finished) {
        if (m_errorFlag)
            inform(QStringLiteral("Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir"));
        else if (!m_dataFlag)
            inform(QStringLiteral("Nenhum Arquivo para Ser Exportado....!"));
        else
            inform(QStringLiteral("Arquivos Gerados Com Sucesso!"));
        if (m_values.period.isJanuary()) {
            inform(QStringLiteral(
                "Não Esqueça de Relacionar a Conta Caixa no Sagres como Mostra a Figura a Seguir!"));
            if (m_observer)
                m_observer->showCashAccountHelp();
        }
    }
    endRun();
    return result;
}

void ExportRun::writeFiles(ExportResult& result, DeliveryStaging& staging) {
    try {
        if (m_parar) {
            result.end = ExportEnd::Cancelled;
        } else {
            for (const ExportFile& file : exportFiles()) {
                writeFile(file, staging);
                staging.refresh();
                if (m_afterFile)
                    m_afterFile(file.number);
                if (m_writerStop) {
                    result.end = ExportEnd::StoppedByWriter;
                    break;
                }
                dialogs().processEvents();
                if (m_parar) {
                    result.end = ExportEnd::Cancelled;
                    break;
                }
            }
        }
    } catch (const ExportFailure& e) {
        result.end = ExportEnd::Failed;
        result.failure = e.message();
        if (isConnectionLost(e.message()))
            result.failure = lostDuringRun(m_db.databaseName(), e.message());
        showMessage(result.failure, QStringLiteral("Erro"), MsgIcon::Error);
    } catch (const std::exception& e) {
        // Anything else a writer throws ends the run the same way instead of the program.
        result.end = ExportEnd::Failed;
        result.failure = QString::fromUtf8(e.what());
        showMessage(result.failure, QStringLiteral("Erro"), MsgIcon::Error);
    }
}

void ExportRun::writeFile(const ExportFile& file, DeliveryStaging& staging) {
    const QString displayName = m_values.prefix() + QLatin1String(file.layout.fileName);
    const QString fullName = staging.stagedPath(displayName);

    int row = m_status.ESCREVE_ESTATUS(displayName, QStringLiteral("2"));
    if (m_observer) {
        m_observer->statusChanged(m_status, row);
        m_observer->fileProgress(0, 0);
    }
    dialogs().processEvents();

    QFile out(fullName);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw ExportFailure(QStringLiteral("Não foi possível criar o arquivo ") + fullName +
                            QStringLiteral(": ") + out.errorString());
    if (m_observer)
        m_observer->stepCaption(QString::fromUtf8(file.caption));

    ExportRunContext context{m_db, m_values, m_observer, m_log, m_errorFlag, m_dataFlag, m_writerStop};
    ExportFileJob job(context, file, out);
    if (file.initial && m_values.noInitialFiles)
        job.noRows();
    else if (m_writers)
        m_writers(file.number)(job);
    else
        file.write(job);

    ++m_filesDone;
    if (m_observer) {
        m_observer->fileProgress(job.rowsRead(), job.rowsRead());
        m_observer->overallProgress(m_filesDone, int(exportFiles().size()));
    }
    if (!out.flush())
        throw ExportFailure(fileWriteFailure(out));
    out.close();

    row = m_status.ESCREVE_ESTATUS(displayName, job.status());
    if (m_observer)
        m_observer->statusChanged(m_status, row);
}
