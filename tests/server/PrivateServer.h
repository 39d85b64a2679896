#pragma once
// A Firebird server of the test's own: the packaged server program with its
// packaged configuration, on a free port and with lock and temporary folders
// of its own, started as a child process (no system service) and stopped
// when the object goes. The suite's user QRTVELD8 is created with the
// password the installation uses ("wobn"), so a Veld.ini pointing at
// "127.0.0.1/<port>" reaches it as a workstation reaches the real server.

#include <QProcess>
#include <QString>

class PrivateServer {
public:
    PrivateServer();
    ~PrivateServer();
    PrivateServer(const PrivateServer&) = delete;
    PrivateServer& operator=(const PrivateServer&) = delete;

    // Starts the server (again after kill()); false with failure() when it
    // cannot. Empty failure() when the server is up.
    const QString& failure() const { return m_failure; }
    int port() const { return m_port; }
    // "127.0.0.1/<port>": Veld.ini's Servidor for this server.
    QString host() const;
    // Kills the server at once (as a crash or a power cut would).
    void kill();
    // Empty when the server program is installed; otherwise what to install.
    static QString missingProgram();
    bool start();

private:
    QString m_root;
    int m_port = 0;
    QProcess m_process;
    QString m_failure;
};
