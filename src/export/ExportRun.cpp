#include "export/ExportRun.h"

#include "export/ExportFileJob.h"
#include "export/ExportFiles.h"
#include "export/ExportObserver.h"
#include "shell/IniFile.h"
#include "shell/UserDialogs.h"
#include "shell/VeldIni.h"

#include <QDir>
#include <QFile>

namespace {
const QString attention = QStringLiteral("Atenção");

void inform(const QString& text) {
    showMessage(text, attention, MsgIcon::Information);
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

QString ExportRunValues::entityFilter(const QString& column) const {
    if (consolidated)
        return {};
    return QStringLiteral(" AND ") + column + QStringLiteral(" = ") + QString::number(entity);
}

std::optional<int> ExportRunValues::onlyEntity() const {
    if (consolidated)
        return std::nullopt;
    return entity;
}

SqlStatement ExportRunValues::monthCondition(const QString& column) const {
    return periodCondition(column, period.first, period.last);
}

SqlStatement ExportRunValues::entityCondition(const QString& column) const {
    return ::entityCondition(column, onlyEntity());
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
    if (r.unit.contains(QLatin1Char('/')) || r.unit.contains(QLatin1Char('\\')) || r.unit.contains(QChar(0))) {
        inform(QStringLiteral("Unidade Gestora (") + r.unit + QStringLiteral(") não é Válida!"));
        return ExportInput::Unit;
    }
    return ExportInput::None;
}

void ExportRun::keepParameters(const ExportRequest& r) {
    if (m_parameterFile.isEmpty())
        return;
    IniFile ini(m_parameterFile);
    ini.setValue(QStringLiteral("PCEPI"), QStringLiteral("CAMINHO"), r.outputFolder);
    ini.setValue(QStringLiteral("PCEPI"), QStringLiteral("UNIDADE"), r.unit);
    ini.save();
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
    m_log.reset(m_logPath);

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
    m_values.prefix = request.unit + m_values.period.monthYear();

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

    dialogs().processEvents();
    result.end = ExportEnd::Finished;
    try {
        if (m_parar) {
            result.end = ExportEnd::Cancelled;
        } else {
            for (const ExportFile& file : exportFiles()) {
                writeFile(file);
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
        showMessage(e.message(), QStringLiteral("Erro"), MsgIcon::Error);
    } catch (const std::exception& e) {
        // Anything else a writer throws ends the run the same way instead of the program.
        result.end = ExportEnd::Failed;
        result.failure = QString::fromUtf8(e.what());
        showMessage(result.failure, QStringLiteral("Erro"), MsgIcon::Error);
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

void ExportRun::writeFile(const ExportFile& file) {
    const QString displayName = m_values.prefix + QLatin1String(file.layout.fileName);
    const QString fullName = m_values.folder + displayName;

    int row = m_status.ESCREVE_ESTATUS(displayName, QStringLiteral("2"));
    if (m_observer) {
        m_observer->statusChanged(m_status, row);
        m_observer->fileProgress(0, 0);
    }
    dialogs().processEvents();

    QFile::remove(fullName);
    QFile out(fullName);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw ExportFailure(QStringLiteral("Não foi possível criar o arquivo ") + fullName +
                            QStringLiteral(": ") + out.errorString());
    if (m_observer)
        m_observer->stepCaption(QString::fromUtf8(file.caption));

    ExportFileJob job(*this, file, out);
    const FileWriter writer = m_writers(file.number);
    if (!writer || (file.initial && m_values.noInitialFiles))
        job.noRows();
    else
        writer(job);

    ++m_filesDone;
    if (m_observer) {
        m_observer->fileProgress(job.rowsRead(), job.rowsRead());
        m_observer->overallProgress(m_filesDone, int(exportFiles().size()));
    }
    if (!out.flush())
        throw ExportFailure(out.errorString());
    out.close();

    row = m_status.ESCREVE_ESTATUS(displayName, job.status());
    if (m_observer)
        m_observer->statusChanged(m_status, row);
}
