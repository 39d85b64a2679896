/*
 * Lists the modules loaded into the running process, as dl_iterate_phdr reports them at that
 * moment, in a tree. Each module gets its unit under "Contains", the libraries its dynamic section
 * marks as needed under "Requires", and a fixed "Run Only" leaf. The dialog fills the tree once,
 * at construction.
 */
#include "shell/ui/TPackageInfoForm.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <elf.h>
#include <link.h>

namespace {

// Dynamic-section addresses are absolute once the loader has relocated them,
// except in the few objects it leaves alone (the vDSO).
const char* stringTable(const dl_phdr_info* info, ElfW(Addr) strtab) {
    // A value below the load base is taken as an offset: with base 0x7f0000000000 and d_ptr 0x4000
    // the table is read at base plus 0x4000.
    return reinterpret_cast<const char*>(strtab < info->dlpi_addr ? strtab + info->dlpi_addr : strtab);
}

// Called once per object; the main program comes first, so an empty list marks it and its path
// comes from Qt. A later object without a name is shown as [vdso], and returning 0 continues the
// walk.
int collect(dl_phdr_info* info, size_t, void* data) {
    auto* modules = static_cast<QList<LoadedModule>*>(data);
    LoadedModule m;
    m.mainProgram = modules->isEmpty();
    m.fileName =
        m.mainProgram ? QCoreApplication::applicationFilePath() : QString::fromLocal8Bit(info->dlpi_name);
    if (m.fileName.isEmpty())
        m.fileName = QStringLiteral("[vdso]");
    // Only the PT_DYNAMIC header is read; DT_STRTAB is found first because the DT_NEEDED and
    // DT_SONAME values are offsets into that table and may precede it.
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        if (info->dlpi_phdr[i].p_type != PT_DYNAMIC)
            continue;
        const auto* dyn = reinterpret_cast<const ElfW(Dyn)*>(info->dlpi_addr + info->dlpi_phdr[i].p_vaddr);
        ElfW(Addr) strtab = 0;
        for (const ElfW(Dyn)* d = dyn; d->d_tag != DT_NULL; ++d)
            if (d->d_tag == DT_STRTAB)
                strtab = d->d_un.d_ptr;
        if (!strtab)
            break;
        const char* strings = stringTable(info, strtab);
        for (const ElfW(Dyn)* d = dyn; d->d_tag != DT_NULL; ++d) {
            if (d->d_tag == DT_NEEDED)
                m.needed << QString::fromLocal8Bit(strings + d->d_un.d_val);
            else if (d->d_tag == DT_SONAME)
                m.soname = QString::fromLocal8Bit(strings + d->d_un.d_val);
        }
    }
    modules->append(m);
    return 0;
}

} // namespace

QList<LoadedModule> loadedModules() {
    QList<LoadedModule> modules;
    dl_iterate_phdr(&collect, &modules);
    return modules;
}

TPackageInfoForm::TPackageInfoForm(QWidget* parent) : QDialog(parent), m_tree(new QTreeWidget(this)) {
    setWindowTitle(QStringLiteral("Package Information"));
    m_tree->setHeaderHidden(true);
    for (const LoadedModule& m : loadedModules()) {
        // The top item shows the file name, with the full path as its tool tip; the unit is the
        // soname or, without one, the file name.
        auto* top = new QTreeWidgetItem(m_tree, {QFileInfo(m.fileName).fileName()});
        top->setToolTip(0, m.fileName);
        auto* contains = new QTreeWidgetItem(top, {QStringLiteral("Contains")});
        const QString unit = m.soname.isEmpty() ? QFileInfo(m.fileName).fileName() : m.soname;
        new QTreeWidgetItem(contains, {m.mainProgram ? unit + QStringLiteral(" (Main Unit )")
                                                     : unit + QStringLiteral(" (Package Unit )")});
        auto* requires_ = new QTreeWidgetItem(top, {QStringLiteral("Requires")});
        for (const QString& n : m.needed)
            new QTreeWidgetItem(requires_, {n});
        new QTreeWidgetItem(top, {QStringLiteral("Run Only")});
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Fechar"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tree);
    layout->addWidget(buttons);
    resize(560, 600);
}
