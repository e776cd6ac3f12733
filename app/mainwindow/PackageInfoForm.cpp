/*
 * Builds a dialog tree of the loaded ELF objects of the running process, each with the
 * shared-library names its dynamic section lists as needed. The constructor runs dl_iterate_phdr
 * with collect as the callback, which reads each object's PT_DYNAMIC segments into a Module list.
 * The constructor then turns each Module into a root item with a childless "Contains" item and a
 * "Requires" item holding one child per needed name. Escape closes the dialog, which deletes
 * itself on close.
 */
#include "PackageInfoForm.h"
#include <QCoreApplication>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <elf.h>
#include <link.h>

namespace tcecv::app {

namespace {

struct Module {
    QString fileName;
    QStringList requires_;
};

// Called once per loaded object, and returning 0 keeps the iteration going. The main program
// reports an empty name, so the executable's path is used instead.
int collect(struct dl_phdr_info *info, size_t, void *data)
{
    auto *modules = static_cast<QList<Module> *>(data);
    Module m;
    m.fileName = QString::fromLocal8Bit(info->dlpi_name);
    if (m.fileName.isEmpty())
        m.fileName = QCoreApplication::applicationFilePath();
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr) &ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_DYNAMIC)
            continue;
        // The dynamic section's run-time address is the object's load base plus the segment's
        // virtual address.
        const auto *dyn = reinterpret_cast<const ElfW(Dyn) *>(info->dlpi_addr + ph.p_vaddr);
        const char *strtab = nullptr;
        // This first pass only finds the string table, since DT_NEEDED entries hold offsets into
        // it. A segment with no DT_STRTAB adds no requirements.
        for (const ElfW(Dyn) *d = dyn; d->d_tag != DT_NULL; ++d)
            if (d->d_tag == DT_STRTAB)
                strtab = reinterpret_cast<const char *>(d->d_un.d_ptr);
        if (!strtab)
            continue;
        // Some loaders keep DT_STRTAB relative to the load address.
        if (reinterpret_cast<ElfW(Addr)>(strtab) < info->dlpi_addr)
            strtab += info->dlpi_addr;
        // Second pass: each DT_NEEDED value is an offset into strtab that starts one required
        // library name.
        for (const ElfW(Dyn) *d = dyn; d->d_tag != DT_NULL; ++d)
            if (d->d_tag == DT_NEEDED)
                m.requires_ << QString::fromLocal8Bit(strtab + d->d_un.d_val);
    }
    // The kernel's virtual shared object is left out of the list.
    if (!m.fileName.startsWith(QLatin1String("linux-vdso")))
        modules->append(m);
    return 0;
}

} // namespace

PackageInfoForm::PackageInfoForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Package Information"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(520, 480);
    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(TreeView1);

    QList<Module> modules;
    dl_iterate_phdr(collect, &modules);
    for (const Module &m : std::as_const(modules)) {
        // Names longer than 200 characters are cut to their first 200.
        auto *root = new QTreeWidgetItem(TreeView1, {m.fileName.left(200)});
        new QTreeWidgetItem(root, {QStringLiteral("Contains")});
        auto *requires_ = new QTreeWidgetItem(root, {QStringLiteral("Requires")});
        for (const QString &name : m.requires_)
            new QTreeWidgetItem(requires_, {name});
    }
}

void PackageInfoForm::keyPressEvent(QKeyEvent *event)
{
    // Escape closes the dialog at once, and every other key gets QDialog's handling.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace tcecv::app
