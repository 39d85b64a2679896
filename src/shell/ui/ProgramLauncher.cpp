#include "shell/ui/ProgramLauncher.h"

#include "shell/UserDialogs.h"
#include "shell/VeldIni.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

bool EXECUTA_PROGRAMA(const QString& program, const QStringList& arguments) {
    if (program.isEmpty())
        return false;
    return QProcess::startDetached(program, arguments, QFileInfo(program).absolutePath());
}

QStringList helpViewerCommand(const QString& chmFile, const QString& topic) {
    // A topic is written "::/IDH_Topic1840.htm"; the viewers want the page path.
    QString page = topic;
    if (page.startsWith(QLatin1String("::")))
        page = page.mid(2);
    if (!page.isEmpty() && !page.startsWith(QLatin1Char('/')))
        page.prepend(QLatin1Char('/'));
    const QString xchm = QStandardPaths::findExecutable(QStringLiteral("xchm"));
    if (!xchm.isEmpty())
        return {xchm, page.isEmpty() ? chmFile
                                     : QStringLiteral("file:") + chmFile + QStringLiteral("#xchm:") + page};
    const QString kchm = QStandardPaths::findExecutable(QStringLiteral("kchmviewer"));
    if (!kchm.isEmpty())
        return page.isEmpty() ? QStringList{kchm, chmFile}
                              : QStringList{kchm, QStringLiteral("-showPage"), page, chmFile};
    return {};
}

void ABRE_AJUDA(const QString& topic) {
    const QString chm = programFile(QStringLiteral("VELD9.chm"));
    if (!QFileInfo::exists(chm)) {
        showMessage(
            QStringLiteral("O Arquivo de Ajuda do VELD 8.0 (VELD9.chm), \r\nNão foi Encontrado, Faça uma "
                           "Atualização do Item \"Arquivo de Ajuda do VELD 8.0\"."),
            QStringLiteral("Arquivo de Ajuda"), MsgIcon::Warning);
        return;
    }
    QStringList command = helpViewerCommand(chm, topic);
    if (!command.isEmpty()) {
        const QString program = command.takeFirst();
        if (EXECUTA_PROGRAMA(program, command))
            return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(chm)))
        showMessage(
            QStringLiteral("Nenhum visualizador de Ajuda (xchm ou kchmviewer) foi encontrado para abrir:\r") +
                chm,
            QStringLiteral("Arquivo de Ajuda"), MsgIcon::Warning);
}
