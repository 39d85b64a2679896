#pragma once
// "Package Information": the modules loaded in the process, for support staff
// (opened at start-up when the user is "vuraro"). Each shared object loaded
// is listed by file name, with what it contains and requires as far as the
// ELF dynamic section tells: its own name (SONAME) and its DT_NEEDED entries.

#include <QDialog>

class QTreeWidget;

class TPackageInfoForm : public QDialog {
    Q_OBJECT
public:
    explicit TPackageInfoForm(QWidget* parent = nullptr);
    QTreeWidget* tree() const { return m_tree; }

private:
    QTreeWidget* m_tree;
};

struct LoadedModule {
    QString fileName;
    QString soname;
    QStringList needed;
    bool mainProgram = false;
};
// The modules of this process, in load order (the program first).
QList<LoadedModule> loadedModules();
