#include "export/ExportRun.h"

#include "export/DeliveryStaging.h"

#include "export/ExportFileJob.h"
#include "export/ExportFiles.h"
#include "export/ExportObserver.h"
#include "shell/LockWait.h"
#include "shell/Reconnect.h"
#include "shell/TcepiParameters.h"
#include "shell/TrataErro.h"
#include "shell/UserDialogs.h"
#include "shell/VeldIni.h"
#include "shell/Win1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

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

// A database failure in the middle of the run, in the words the windows use
// for it (the previous delivery is untouched: the files were staged).
QString duringRun(const QString& database, const QString& driverText) {
    if (isConnectionLost(driverText))
        return lostDuringRun(database, driverText);
    const QString said = runFailureText(driverText, database);
    if (said == driverText)
        return driverText;
    return said + QStringLiteral("\r\rNenhum arquivo da pasta foi alterado.");
}

QString lostBeforeRun(const QString& database, const QString& driverText) {
    return QStringLiteral(
               "A conexão com o banco de dados (%1) foi perdida: o servidor foi reiniciado ou parado, "
               "ou a rede foi interrompida, e o sistema não conseguiu se conectar de novo.\r\r"
               "Nenhum arquivo da pasta foi alterado. Verifique o servidor e a rede e gere os "
               "arquivos novamente.\r\rDescrição do problema: \r%2")
        .arg(database, driverText);
}

// The output folder as the run uses and keeps it: absolute, ending with "/".
// A trailing backslash (a path typed the Windows way) is taken as the
// separator; a folder typed without one is taken when it exists. Empty when
// the text names no folder.
QString folderWithSeparator(const QString& typed) {
    QString folder = typed;
    if (folder.endsWith(QLatin1Char('\\')))
        folder = folder.left(folder.size() - 1) + QLatin1Char('/');
    if (!folder.endsWith(QLatin1Char('/'))) {
        if (folder.isEmpty() || !QFileInfo(folder).isDir())
            return {};
        folder += QLatin1Char('/');
    }
    return QDir::isAbsolutePath(folder) ? folder : QDir(folder).absolutePath() + QLatin1Char('/');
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
    if (m_mexer.size() != 4 || !MonthPeriod::of(r.month, m_mexer).isValid()) {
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
    // The folder is kept in TCEPIPARAM.ini, written in Windows-1252: a name
    // the code page cannot hold would be read back as another folder.
    if (!m_parameterFile.isEmpty() && !fitsWin1252(folder)) {
        inform(
            QStringLiteral("O caminho ") + folder +
            QStringLiteral(" tem caracteres que o arquivo de parâmetros (TCEPIPARAM.ini) não guarda: use uma "
                           "pasta cujo nome tenha só letras (acentuadas ou não), números e sinais comuns."));
        return ExportInput::Folder;
    }
    // The unit code prefixes every file name and the court reads it back from
    // there: six digits, nothing else (nor anything that leads out of the folder).
    static const QRegularExpression sixDigits(QStringLiteral("^[0-9]{6}$"));
    if (!sixDigits.match(r.unit).hasMatch()) {
        inform(QStringLiteral("Unidade Gestora (") + r.unit +
               QStringLiteral(") não é Válida: o código SAGRES da Unidade Gestora tem seis dígitos!"));
        return ExportInput::Unit;
    }
    return ExportInput::None;
}

ExportInput ExportRun::checkCodes(const ExportRequest& r, QString* failure) {
    // Both must be the database's own: an entity that does not exist would
    // write an empty delivery, a unit code that is no entity's SAGRES code one
    // the court files under nobody.
    auto count = [&](const char* sql, const QVariant& value) -> qlonglong {
        QSqlQuery q(m_db);
        q.setForwardOnly(true);
        if (q.prepare(QString::fromLatin1(sql))) {
            q.addBindValue(value);
            if (q.exec() && q.next())
                return q.value(0).toLongLong();
        }
        *failure = q.lastError().text();
        return -1;
    };
    const qlonglong entities =
        count("SELECT COUNT(*) FROM TABEMPRESA WHERE EMPRESA = ?", r.entity.trimmed().toInt());
    if (entities < 0)
        return ExportInput::None;
    if (entities == 0) {
        inform(QStringLiteral("Entidade Contábil (") + r.entity.trimmed() +
               QStringLiteral(") não está cadastrada nesta base de dados!"));
        return ExportInput::Entity;
    }
    const qlonglong units = count("SELECT COUNT(*) FROM TABEMPRESA WHERE CODAUDESP = ?", r.unit.toInt());
    if (units < 0)
        return ExportInput::None;
    if (units == 0) {
        inform(QStringLiteral("Unidade Gestora (") + r.unit +
               QStringLiteral(") não é o código SAGRES de nenhuma Entidade Contábil desta base de dados!\r"
                              "Confira o código, ou acesse o Menu \"Relacionamento das Tabelas\" > "
                              "\"Relacionamento das Entidades Contábeis (VELD - SAGRES)\""));
        return ExportInput::Unit;
    }
    return ExportInput::None;
}

void ExportRun::keepParameters(const ExportRequest& r) {
    if (m_parameterFile.isEmpty())
        return;
    TcepiParameters p;
    p.outputFolder = m_values.folder; // absolute, with its separator: the next run finds the same folder
    p.unit = r.unit;
    p.write(m_parameterFile, TcepiParameters::Keys::LastRun);
}

void ExportRun::logError(int seq, const QString& tipo, const QString& id, const QString& erro,
                         const QString& solucao) {
    if (m_log.ESCREVE_ERRO(seq, tipo, id, erro, solucao) && m_observer)
        m_observer->errorLogged(m_log.entries().last());
    m_errorFlag = true;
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
    m_values.period = MonthPeriod::of(request.month, m_mexer);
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

    if (m_codesChecked && m_db.isValid()) {
        QString failure;
        result.input = checkCodes(request, &failure);
        if (result.input != ExportInput::None || !failure.isEmpty()) {
            result.end = result.input != ExportInput::None ? ExportEnd::InputRejected : ExportEnd::Failed;
            result.failure = failure;
            if (!failure.isEmpty())
                showMessage(failure, QStringLiteral("Erro"), MsgIcon::Error);
            endRun();
            return result;
        }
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
        result.failure = duringRun(m_db.databaseName(), e.message());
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
        result.mixed = !staging.previousKept();
        result.folderFailed = true;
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
            result.mixed = !staging.previousKept();
            result.folderFailed = true;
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
    const auto fail = [&](const QString& failure) {
        result.end = ExportEnd::Failed;
        result.failure = failure;
        showMessage(result.failure, QStringLiteral("Erro"), MsgIcon::Error);
    };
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
    } catch (const FolderFailure& e) {
        // The output folder, not the database: its message already says what the folder holds.
        result.folderFailed = true;
        fail(e.message());
    } catch (const SqlFailure& e) {
        fail(duringRun(m_db.databaseName(), e.message()));
    } catch (const ExportFailure& e) {
        fail(duringRun(m_db.databaseName(), e.message()));
    } catch (const std::exception& e) {
        // Anything else a writer throws ends the run the same way instead of the program.
        fail(duringRun(m_db.databaseName(), QString::fromUtf8(e.what())));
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
    QString openError;
    if (!staging.openStaged(displayName, out, &openError))
        throw FolderFailure(QStringLiteral("Não foi possível criar o arquivo ") + fullName +
                            QStringLiteral(": ") + openError);
    if (m_observer)
        m_observer->stepCaption(QString::fromUtf8(file.caption));

    ExportFileJob job(*this, file, out);
    const FileWriter replaced = m_writers ? m_writers(file.number) : FileWriter();
    if (file.initial && m_values.noInitialFiles)
        job.noRows();
    else if (replaced)
        replaced(job);
    else if (file.write)
        file.write(job);
    else
        writeRows(job, file.rows);

    ++m_filesDone;
    if (m_observer) {
        m_observer->fileProgress(job.rowsRead(), job.rowsRead());
        m_observer->overallProgress(m_filesDone, int(exportFiles().size()));
    }
    if (!out.flush())
        throw FolderFailure(fileWriteFailure(out));
    out.close();

    row = m_status.ESCREVE_ESTATUS(displayName, job.status());
    if (m_observer)
        m_observer->statusChanged(m_status, row);
}
