/*
 * A modal folder browser whose status line, not the tree, holds the folder that counts. Moving in
 * the tree rewrites the status line through selectionChanged; selecionar, novaPasta and
 * deletarPasta all read it back through statusText, so the folder they act on ends with a
 * separator. selecionar stores it in DiretorioSelecionado and accepts; sair clears it and rejects.
 */
#include "shell/ui/FolderPicker.h"

#include "shell/UserDialogs.h"

#include <QDir>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

const QString kInvalidFolder = QStringLiteral("Diretório Selecionado Não Existe ou Caminho Inválido!");

QString withTrailingSeparator(const QString& path) {
    if (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\')))
        return path;
    return path + QLatin1Char('/');
}

} // namespace

FolderPicker::FolderPicker(QWidget* parent)
    : QDialog(parent), m_model(new QFileSystemModel(this)), m_tree(new QTreeView(this)),
      m_status(new QLabel(this)) {
    setWindowTitle(QStringLiteral("Selecione o Diretório"));
    // Folders and drives only; files never appear.
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_model->setRootPath(QDir::rootPath());
    m_tree->setModel(m_model);
    // Only the name column stays; the model's other columns are hidden.
    for (int c = 1; c < m_model->columnCount(); ++c)
        m_tree->hideColumn(c);
    m_tree->setHeaderHidden(true);
    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &FolderPicker::selectionChanged);
    m_status->setFrameShape(QFrame::StyledPanel);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* btnSelecionar = new QPushButton(QStringLiteral("Selecionar"), this);
    auto* btnNova = new QPushButton(QStringLiteral("Nova Pasta"), this);
    auto* btnDeletar = new QPushButton(QStringLiteral("Deletar Pasta"), this);
    auto* btnSair = new QPushButton(QStringLiteral("Sair"), this);
    btnSelecionar->setDefault(true);
    connect(btnSelecionar, &QPushButton::clicked, this, &FolderPicker::selecionar);
    connect(btnNova, &QPushButton::clicked, this, [this] { novaPasta(); });
    connect(btnDeletar, &QPushButton::clicked, this, &FolderPicker::deletarPasta);
    connect(btnSair, &QPushButton::clicked, this, &FolderPicker::sair);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnNova);
    buttons->addWidget(btnDeletar);
    buttons->addStretch();
    buttons->addWidget(btnSelecionar);
    buttons->addWidget(btnSair);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tree);
    layout->addWidget(m_status);
    layout->addLayout(buttons);
    resize(480, 520);
    setStartFolder(QDir::homePath());
}

void FolderPicker::setStartFolder(const QString& folder) {
    // The empty string is checked too because QDir on it names the working folder, which exists;
    // it falls back to the home folder instead.
    const QString f = QDir(folder).exists() && !folder.isEmpty() ? folder : QDir::homePath();
    selectFolder(f);
}

void FolderPicker::selectFolder(const QString& folder) {
    // A folder the model has no index for is not selected in the tree, yet it still becomes the
    // status line.
    const QModelIndex index = m_model->index(QDir::cleanPath(folder));
    if (index.isValid()) {
        m_tree->setCurrentIndex(index);
        m_tree->scrollTo(index);
    }
    m_status->setText(withTrailingSeparator(QDir::toNativeSeparators(QDir::cleanPath(folder))));
}

QString FolderPicker::statusText() const {
    return m_status->text();
}

void FolderPicker::selectionChanged() {
    const QString path = m_model->filePath(m_tree->currentIndex());
    if (!path.isEmpty())
        m_status->setText(withTrailingSeparator(QDir::toNativeSeparators(path)));
}

void FolderPicker::selecionar() {
    const QString path = statusText();
    // A lone backslash is refused along with empty or missing paths.
    if (path != QLatin1String("\\") && !path.isEmpty() && QDir(path).exists()) {
        DiretorioSelecionado = path;
        accept();
        return;
    }
    showMessage(kInvalidFolder, QStringLiteral("Atenção"), MsgIcon::Warning);
}

void FolderPicker::sair() {
    DiretorioSelecionado.clear();
    reject();
}

void FolderPicker::novaPasta(const QString& givenName) {
    QString name = givenName;
    if (name.isEmpty()) {
        bool ok = false;
        name = QInputDialog::getText(this, QStringLiteral("Nova Pasta"), QStringLiteral("Digite o Nome:"),
                                     QLineEdit::Normal, QStringLiteral("Nova Pasta"), &ok);
        if (!ok || name.trimmed().isEmpty())
            return;
    }
    const QString folder = statusText() + name;
    if (QDir(folder).exists()) {
        showMessage(QStringLiteral("Diretório Já Existe!"), QStringLiteral("Atenção"), MsgIcon::Warning);
        return;
    }
    // mkpath also creates any missing folders on the way, so a name with separators makes nested
    // folders.
    QDir().mkpath(folder);
}

void FolderPicker::deletarPasta() {
    const QString path = statusText();
    if (path.isEmpty() || !QDir(path).exists()) {
        showMessage(kInvalidFolder, QStringLiteral("Atenção"), MsgIcon::Warning);
        return;
    }
    // Only an empty folder goes; one with content stays as it is.
    const QString parent = QFileInfo(QDir::cleanPath(path)).absolutePath();
    // rmdir fails on a folder with content; only on success does the selection move to the parent.
    if (QDir().rmdir(path))
        selectFolder(parent);
}
