#include "export/DeliveryStaging.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

const QString kCompleteMark = QStringLiteral(".completo");

// A lock older than this with no refresh belongs to a run that died on
// another workstation (runs refresh it between files).
constexpr int kStaleLockMs = 5 * 60 * 1000;

bool moveOver(const QString& from, const QString& to, QString* error) {
    // rename() replaces an existing file in one step on the same file system.
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    *error = QString::fromLocal8Bit(strerror(errno));
    return false;
}

} // namespace

DeliveryStaging::DeliveryStaging(const QString& folder)
    : m_folder(folder), m_staging(folder + stagingFolderName() + u'/') {
}

DeliveryStaging::~DeliveryStaging() {
    if (m_open)
        discard();
}

bool DeliveryStaging::begin(QString* message) {
    if (!QFileInfo(m_folder).isDir() && !QDir().mkpath(m_folder)) {
        *message = QStringLiteral("Não foi possível criar a pasta de saída %1.").arg(m_folder);
        return false;
    }
    m_lock = std::make_unique<QLockFile>(m_folder + lockFileName());
    m_lock->setStaleLockTime(kStaleLockMs);
    if (!m_lock->tryLock(0)) {
        if (m_lock->error() == QLockFile::LockFailedError) {
            qint64 pid = 0;
            QString host, app;
            m_lock->getLockInfo(&pid, &host, &app);
            const QDateTime since = QFileInfo(m_folder + lockFileName()).lastModified();
            *message = QStringLiteral("Outra geração de arquivos está em andamento nesta pasta (%1):\r"
                                      "estação %2, processo %3, desde %4.\r\r"
                                      "Aguarde o término dela ou escolha outra pasta.")
                           .arg(m_folder, host, QString::number(pid), since.toString(u"dd/MM/yyyy HH:mm"_qs));
        } else {
            *message =
                QStringLiteral("Não foi possível gravar na pasta de saída %1 (sem permissão de escrita?).")
                    .arg(m_folder);
        }
        return false;
    }
    if (!finishMarkedMoves(message)) {
        m_lock->unlock();
        return false;
    }
    QDir(m_staging).removeRecursively();
    if (!QDir().mkpath(m_staging)) {
        *message = QStringLiteral("Não foi possível criar a pasta de trabalho %1.").arg(m_staging);
        m_lock->unlock();
        return false;
    }
    m_open = true;
    return true;
}

QString DeliveryStaging::stagedPath(const QString& name) const {
    return m_staging + name;
}

void DeliveryStaging::refresh() {
    if (m_open) {
        QFile lock(m_folder + lockFileName());
        if (lock.open(QIODevice::ReadWrite))
            lock.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime);
    }
}

bool DeliveryStaging::finishMarkedMoves(QString* message) {
    if (!QFile::exists(m_staging + kCompleteMark))
        return true;
    const QStringList names = QDir(m_staging).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& name : names) {
        if (name == kCompleteMark)
            continue;
        QString error;
        if (!moveOver(m_staging + name, m_folder + name, &error)) {
            *message = QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(m_folder + name, error);
            return false;
        }
    }
    QDir(m_staging).removeRecursively();
    return true;
}

bool DeliveryStaging::commit(QString* message) {
    if (!m_open)
        return false;
    {
        QFile mark(m_staging + kCompleteMark);
        if (!mark.open(QIODevice::WriteOnly) || !mark.flush()) {
            *message = QStringLiteral("Não foi possível concluir a gravação em %1: %2")
                           .arg(m_staging, mark.errorString());
            return false;
        }
    }
    const bool ok = finishMarkedMoves(message);
    m_open = false;
    m_lock->unlock();
    return ok;
}

void DeliveryStaging::discard() {
    if (!m_open)
        return;
    QDir(m_staging).removeRecursively();
    m_open = false;
    m_lock->unlock();
}
