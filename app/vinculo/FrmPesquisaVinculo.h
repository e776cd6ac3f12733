#pragma once
#include <QDialog>

class QCheckBox;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace tcecv::dataset {
class ClientDataset;
}

namespace tcecv::app {

/// "Pesquisa de Vínculos": every vínculo as a tree of groups and codes; OK leaves the chosen
/// row current in `cdsLocVinculo`.
class FrmPesquisaVinculo : public QDialog {
    Q_OBJECT
public:
    explicit FrmPesquisaVinculo(QWidget *parent = nullptr);
    ~FrmPesquisaVinculo() override;

    QTreeWidget *TreeView1 = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QCheckBox *CHECK = nullptr;
    tcecv::dataset::ClientDataset *cdsLocVinculo = nullptr;

    /// Fills the tree when the dialog comes up.
    void FormActivate();
    void CHECKClick();
    /// Reads the vínculos (only those in use while CHECK is checked) and rebuilds the tree.
    void CARREGA();
    /// A click on a group moves the selection to its first code.
    void TreeView1Click();
    void TreeView1Change();
    /// Positions the dataset on the selected code's row.
    void PEGA();
    void TreeView1DblClick();
    void FormDestroy();

    /// A field of the dataset's current row as text (empty when there is no row).
    QString currentValue(const QString &field) const;

    /// Node texts: the group and code are read back from fixed positions.
    static QString groupNodeText(const QString &vinGrupo, const QString &vinGrupoNome);
    static QString codeNodeText(const QString &vinGrupo, const QString &vinCodigo, const QString &vinCodigoNome);

    /// Vínculos used by a revenue or expense allotment or a bank account.
    static QString usedVinculosSql();
    /// Every vínculo, also those whose group row is missing.
    static QString allVinculosSql();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_activated = false;
};

} // namespace tcecv::app
