#pragma once
#include <QDialog>
#include <QTreeWidget>

namespace tcecv::app {

/// "Package Information": the modules loaded in the process, with what each one requires.
class PackageInfoForm : public QDialog {
    Q_OBJECT
public:
    explicit PackageInfoForm(QWidget *parent = nullptr);
    QTreeWidget *TreeView1 = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace tcecv::app
