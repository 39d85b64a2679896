#include "PrivateServer.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QThread>
#include <QUuid>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

const QString kServer = QStringLiteral("/usr/sbin/firebird");
const QString kSecurityDatabase = QStringLiteral("/var/lib/firebird/3.0/system/security3.fdb");

sockaddr_in loopback(int port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(quint16(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

// A port of 127.0.0.1 that nothing listens on now.
int freePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a = loopback(0);
    socklen_t len = sizeof a;
    int port = 0;
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    if (fd >= 0)
        ::close(fd);
    return port;
}

bool listening(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in a = loopback(port);
    const bool ok = fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0;
    if (fd >= 0)
        ::close(fd);
    return ok;
}

QProcessEnvironment serverEnvironment(const QString& root) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FIREBIRD_LOCK"), root + QStringLiteral("/lock"));
    env.insert(QStringLiteral("FIREBIRD_TMP"), root + QStringLiteral("/tmp"));
    return env;
}

} // namespace

PrivateServer::PrivateServer() {
    const QString base = qEnvironmentVariable("SAGRES_TEST_TMP", QDir::tempPath());
    m_root = base + QStringLiteral("/fbserver-") + QUuid::createUuid().toString(QUuid::Id128).left(12);
}

PrivateServer::~PrivateServer() {
    kill();
    QDir(m_root).removeRecursively();
}

QString PrivateServer::host() const {
    return QStringLiteral("127.0.0.1/%1").arg(m_port);
}

QString PrivateServer::missingProgram() {
    return QFile::exists(kServer)
               ? QString()
               : QStringLiteral("%1 is missing: install the firebird3.0-server package").arg(kServer);
}

bool PrivateServer::start() {
    m_failure = missingProgram();
    if (!m_failure.isEmpty())
        return false;
    QDir().mkpath(m_root + QStringLiteral("/lock"));
    QDir().mkpath(m_root + QStringLiteral("/tmp"));
    if (m_port == 0)
        m_port = freePort();
    // The suite's user, created (or its password set) in the server's
    // security database through the embedded engine, as the installer of a
    // municipality's server does.
    // Another program may hold the security database for a moment (another
    // test's server going down): try again for a while.
    QString isqlOutput;
    bool userMade = false;
    for (int attempt = 0; attempt < 20 && !userMade; ++attempt) {
        if (attempt > 0)
            QThread::msleep(500);
        QProcess isql;
        isql.setProcessChannelMode(QProcess::MergedChannels);
        isql.start(QStringLiteral("isql-fb"), {"-q", "-user", "SYSDBA", kSecurityDatabase});
        isql.write("create or alter user QRTVELD8 password 'wobn';\ncommit;\n");
        isql.closeWriteChannel();
        userMade = isql.waitForFinished(60000) && isql.exitCode() == 0;
        isqlOutput = QString::fromUtf8(isql.readAll());
    }
    if (!userMade) {
        m_failure = QStringLiteral("cannot create the user: ") + isqlOutput;
        return false;
    }
    // The packaged configuration (character sets, plugins, the loopback
    // binding) with a port and lock folder of the test's own, so it never
    // meets a server or an embedded engine of another test.
    // A loaded machine can take a while; a port taken meanwhile by someone
    // else makes the server give up at once: then another port is tried.
    for (int attempt = 0; attempt < 3; ++attempt) {
        m_process.setProcessEnvironment(serverEnvironment(m_root));
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(kServer, {QStringLiteral("-p"), QString::number(m_port)});
        if (!m_process.waitForStarted(30000)) {
            m_failure = QStringLiteral("the server did not start: ") + m_process.errorString();
            return false;
        }
        for (int i = 0; i < 600 && m_process.state() == QProcess::Running; ++i) {
            if (listening(m_port))
                return true;
            QThread::msleep(100);
        }
        m_failure = QStringLiteral("the server does not listen on port %1: %2")
                        .arg(m_port)
                        .arg(QString::fromUtf8(m_process.readAll()));
        kill();
        m_port = freePort();
    }
    return false;
}

void PrivateServer::kill() {
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(10000);
    }
}
