#include "export/DeliveryStaging.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Where the previous delivery's files wait, inside the staging folder, until
// every new file has its name.
const QString kPreviousFolder = QStringLiteral(".anterior/");

// A lock older than this with no refresh belongs to a run that died on
// another workstation (runs refresh it between files).
constexpr int kStaleLockMs = 5 * 60 * 1000;

enum class Kind { Missing, File, Link, Folder, Other };

// What is at `path`, the link itself when it is one.
Kind kindOf(const QString& path) {
    QString p = path;
    if (p.size() > 1 && p.endsWith(QLatin1Char('/')))
        p.chop(1);
    struct stat st {};
    if (::lstat(QFile::encodeName(p).constData(), &st) != 0)
        return errno == ENOENT ? Kind::Missing : Kind::Other;
    if (S_ISLNK(st.st_mode))
        return Kind::Link;
    if (S_ISDIR(st.st_mode))
        return Kind::Folder;
    return S_ISREG(st.st_mode) ? Kind::File : Kind::Other;
}

QString systemError() {
    return QString::fromLocal8Bit(strerror(errno));
}

QString withoutSeparator(const QString& folder) {
    return folder.endsWith(QLatin1Char('/')) ? folder.left(folder.size() - 1) : folder;
}

// A link, or something else than was expected, where the run keeps its own
// files: following it could delete or write files outside the output folder.
QString refusedInPlace(const QString& path, Kind kind, bool folderExpected) {
    const QString what = kind == Kind::Link ? QStringLiteral("é um link simbólico")
                         : folderExpected   ? QStringLiteral("não é uma pasta")
                                            : QStringLiteral("não é um arquivo comum");
    return QStringLiteral("%1 %2: a geração guarda ali os seus próprios arquivos e não segue links nem "
                          "substitui o que não criou.\r\r"
                          "Nenhum arquivo foi apagado nem gravado. Remova-o da pasta de saída (ou escolha "
                          "outra pasta) e gere os arquivos novamente.")
        .arg(withoutSeparator(path), what);
}

const QString kKept = QStringLiteral("Nenhum arquivo da pasta foi alterado: ela mantém a entrega anterior.");

} // namespace

DeliveryStaging::DeliveryStaging(const QString& folder)
    : m_folder(folder), m_staging(folder + stagingFolderName() + u'/') {
}

DeliveryStaging::~DeliveryStaging() {
    if (m_open)
        discard();
}

bool DeliveryStaging::move(const QString& from, const QString& to, QString* error) const {
    if (m_moveFailure) {
        *error = m_moveFailure(from, to);
        if (!error->isEmpty())
            return false;
    }
    // rename() replaces an existing file in one step on the same file system,
    // and replaces a link itself, never what it points to.
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    *error = systemError();
    return false;
}

bool DeliveryStaging::begin(QString* message) {
    m_previousKept = true;
    if (!QFileInfo(m_folder).isDir() && !QDir().mkpath(m_folder)) {
        *message = QStringLiteral("Não foi possível criar a pasta de saída %1.").arg(m_folder);
        return false;
    }
    const QString lockPath = m_folder + lockFileName();
    if (const Kind kind = kindOf(lockPath); kind != Kind::Missing && kind != Kind::File) {
        *message = refusedInPlace(lockPath, kind, false);
        return false;
    }
    m_lock = std::make_unique<QLockFile>(lockPath);
    m_lock->setStaleLockTime(kStaleLockMs);
    if (!m_lock->tryLock(0)) {
        if (m_lock->error() == QLockFile::LockFailedError) {
            qint64 pid = 0;
            QString host, app;
            m_lock->getLockInfo(&pid, &host, &app);
            const QDateTime since = QFileInfo(lockPath).lastModified();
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
    const Kind staging = kindOf(m_staging);
    if (staging != Kind::Missing && staging != Kind::Folder) {
        *message = refusedInPlace(m_staging, staging, true);
        m_lock->unlock();
        return false;
    }
    if (staging == Kind::Folder) {
        if (!finishMarkedMoves(message)) {
            *message = QStringLiteral("Uma geração anterior nesta pasta foi interrompida durante a troca dos "
                                      "arquivos, e não foi possível concluí-la:\r") +
                       *message;
            m_previousKept = false;
            m_lock->unlock();
            return false;
        }
        // The rest of a run that failed or was killed before its moves (a
        // real folder: the check above never lets this follow a link).
        QDir(m_staging).removeRecursively();
    }
    if (::mkdir(QFile::encodeName(withoutSeparator(m_staging)).constData(), 0777) != 0) {
        *message =
            QStringLiteral("Não foi possível criar a pasta de trabalho %1: %2").arg(m_staging, systemError());
        m_lock->unlock();
        return false;
    }
    m_open = true;
    return true;
}

QString DeliveryStaging::stagedPath(const QString& name) const {
    return m_staging + name;
}

bool DeliveryStaging::openStaged(const QString& name, QFile& file, QString* error) const {
    // Created here, never through a link; then opened by its name (which the
    // messages about the file need) and held to be the file created.
    const QByteArray path = QFile::encodeName(stagedPath(name));
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    struct stat created {};
    if (fd < 0 || ::fstat(fd, &created) != 0) {
        *error = systemError();
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    ::close(fd);
    file.setFileName(stagedPath(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::ExistingOnly)) {
        *error = file.errorString();
        return false;
    }
    struct stat opened {};
    if (::fstat(file.handle(), &opened) != 0 || opened.st_ino != created.st_ino ||
        opened.st_dev != created.st_dev) {
        file.close();
        *error = QStringLiteral("o arquivo foi trocado por outro enquanto era aberto");
        return false;
    }
    return true;
}

void DeliveryStaging::refresh() {
    // The lock's time, not what a link put in its place would point to.
    if (m_open)
        ::utimensat(AT_FDCWD, QFile::encodeName(m_folder + lockFileName()).constData(), nullptr,
                    AT_SYMLINK_NOFOLLOW);
}

bool DeliveryStaging::finishMarkedMoves(QString* message) {
    if (kindOf(m_staging + completeMarkName()) != Kind::File)
        return true;
    const QString previous = m_staging + kPreviousFolder;
    if (const Kind kind = kindOf(previous); kind != Kind::Missing && kind != Kind::Folder) {
        *message = refusedInPlace(previous, kind, true);
        return false;
    }
    // The staged files: regular files only, never the run's own dot files.
    QStringList names;
    for (const QString& name :
         QDir(m_staging).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
        if (!name.startsWith(QLatin1Char('.')) && kindOf(m_staging + name) == Kind::File)
            names << name;

    // A folder or a device under a file's name would be moved aside whole and
    // deleted with the previous files: refuse before the first move.
    for (const QString& name : names) {
        const Kind kind = kindOf(m_folder + name);
        if (kind == Kind::Folder || kind == Kind::Other) {
            *message = QStringLiteral("Não foi possível substituir %1: há ali uma pasta ou outro objeto que "
                                      "não é um arquivo. Remova-o ou escolha outra pasta.\r\r")
                           .arg(m_folder + name) +
                       kKept;
            return false;
        }
    }

    if (kindOf(previous) == Kind::Missing &&
        ::mkdir(QFile::encodeName(withoutSeparator(previous)).constData(), 0777) != 0) {
        *message =
            QStringLiteral("Não foi possível criar a pasta de trabalho %1: %2").arg(previous, systemError());
        return false;
    }

    // Moving each previous file aside is also the test that it can be
    // replaced (a file of another user in a shared folder cannot).
    QStringList existed, aside, placed;
    QString cause;
    for (const QString& name : names) {
        if (kindOf(m_folder + name) == Kind::Missing)
            continue;
        existed << name;
        QString error;
        if (!move(m_folder + name, previous + name, &error)) {
            cause =
                QStringLiteral("Não foi possível substituir o arquivo %1: %2").arg(m_folder + name, error);
            break;
        }
        aside << name;
    }
    if (cause.isEmpty()) {
        for (const QString& name : names) {
            QString error;
            if (!move(m_staging + name, m_folder + name, &error)) {
                cause =
                    QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(m_folder + name, error);
                break;
            }
            placed << name;
        }
    }
    if (cause.isEmpty()) {
        // Every new file has its name: the previous ones can go.
        QDir(previous).removeRecursively();
        QDir(m_staging).removeRecursively();
        return true;
    }

    // Put the folder back as it was: new files back into the staging folder,
    // then the previous ones to their names.
    QString error;
    for (const QString& name : QStringList(placed))
        if (move(m_folder + name, m_staging + name, &error))
            placed.removeOne(name);
    for (const QString& name : QStringList(aside))
        if (!placed.contains(name) && move(previous + name, m_folder + name, &error))
            aside.removeOne(name);
    if (placed.isEmpty() && aside.isEmpty()) {
        *message = cause + QStringLiteral("\r\r") + kKept;
        return false;
    }

    // Even that failed: say exactly whose each file is.
    m_previousKept = false;
    QStringList previousOnes, missing;
    for (const QString& name : names) {
        if (placed.contains(name))
            continue;
        if (aside.contains(name))
            missing << name;
        else if (existed.contains(name))
            previousOnes << name;
    }
    auto list = [](const QStringList& l) { return l.isEmpty() ? QStringLiteral("nenhum") : l.join(u", "); };
    *message = cause + QStringLiteral(
                           "\r\rNão foi possível desfazer a troca (%1): a pasta %2 mistura duas gerações e "
                           "não pode ser enviada.\r"
                           "Arquivos da nova geração: %3.\r"
                           "Arquivos da entrega anterior: %4.\r"
                           "Arquivos ausentes da pasta (os anteriores estão em %5): %6.\r\r"
                           "Corrija a causa e gere os arquivos novamente.")
                           .arg(error, m_folder, list(placed), list(previousOnes), previous, list(missing));
    return false;
}

bool DeliveryStaging::commit(QString* message) {
    if (!m_open)
        return false;
    {
        QFile mark;
        QString error;
        if (!openStaged(completeMarkName(), mark, &error) || !mark.flush()) {
            *message = QStringLiteral("Não foi possível concluir a gravação em %1: %2")
                           .arg(m_staging, error.isEmpty() ? mark.errorString() : error);
            return false;
        }
    }
    m_previousKept = true;
    const bool ok = finishMarkedMoves(message);
    m_open = false;
    // Put back as it was: this run's files go, and no later run finishes its moves.
    if (!ok && m_previousKept)
        QDir(m_staging).removeRecursively();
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
