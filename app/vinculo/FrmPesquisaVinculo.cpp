/*
 * Shows the vínculos as a two-level tree of groups and their codes, and leaves the chosen row
 * current in `cdsLocVinculo` for `currentValue` to read after the dialog closes. The first show
 * calls `FormActivate`, and each toggle of CHECK calls `CHECKClick`; both reach `CARREGA`, which
 * runs the in-use query or the full query and rebuilds the tree with the tree's signals blocked.
 * Every move of the current node calls `PEGA`. It reads the group and code back from fixed
 * positions in the node texts and locates that row in the dataset. OK, Enter in the tree and a
 * double click all accept through `btnOk`, and every slot runs through `runGuarded`.
 */
#include "FrmPesquisaVinculo.h"
#include "VinculoNodeDelegate.h"
#include "app/data/Tdm.h"
#include "app/shell/AppDialogs.h"
#include "app/shell/TcecvApplication.h"
#include "platform/dataset/ClientDataset.h"
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tcecv::app {

FrmPesquisaVinculo::FrmPesquisaVinculo(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"FrmPesquisaVinculo"_s);
    setWindowTitle(u"Pesquisa de Vínculos"_s);
    resize(560, 520);

    // Parented to the dialog, so the dataset lives exactly as long as the form.
    cdsLocVinculo = new tcecv::dataset::ClientDataset(u"cdsLocVinculo"_s, this);

    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(u"TreeView1"_s);
    TreeView1->setHeaderHidden(true);
    TreeView1->setColumnCount(1);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    TreeView1->setSelectionMode(QAbstractItemView::SingleSelection);
    TreeView1->setAllColumnsShowFocus(true);
    TreeView1->setItemsExpandable(false); // always fully expanded
    TreeView1->setRootIsDecorated(false);
    QPalette gold = TreeView1->palette(); // the indentation of a selected code row, too
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        gold.setColor(group, QPalette::Highlight, VinculoNodeDelegate::selectedBackground());
        gold.setColor(group, QPalette::HighlightedText, Qt::black);
    }
    TreeView1->setPalette(gold);
    TreeView1->setItemDelegate(new VinculoNodeDelegate(TreeView1));
    // Lets `eventFilter` turn Return and Enter in the tree into a click on OK.
    TreeView1->installEventFilter(this);

    CHECK = new QCheckBox(u"Mostrar somente Vinculos com ficha ou conta"_s, this);
    CHECK->setObjectName(u"CHECK"_s);
    // Checked by default, so the first load lists only vínculos in use.
    CHECK->setChecked(true);

    btnOk = new QPushButton(u"&Ok"_s, this);
    btnOk->setObjectName(u"btnOk"_s);
    btnOk->setDefault(true);
    BitBtn1 = new QPushButton(u"&Cancela"_s, this);
    BitBtn1->setObjectName(u"BitBtn1"_s);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(CHECK);
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(BitBtn1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(TreeView1, 1);
    layout->addLayout(buttons);

    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    connect(CHECK, &QCheckBox::toggled, this, [this] { runGuarded([this] { CHECKClick(); }); });
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this] { runGuarded([this] { TreeView1Click(); }); });
    // Fires on every move of the current node, by keyboard as well as by mouse, so the dataset
    // follows the selection without any click.
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this] { runGuarded([this] { TreeView1Change(); }); });
    connect(TreeView1, &QTreeWidget::itemDoubleClicked, this, [this] { runGuarded([this] { TreeView1DblClick(); }); });
}

FrmPesquisaVinculo::~FrmPesquisaVinculo()
{
    // Tearing the tree down is no change of choice: no hint may pop up after the dialog is gone.
    TreeView1->blockSignals(true);
    // Closes the dataset, after the tree's signals are blocked.
    FormDestroy();
}

QString FrmPesquisaVinculo::usedVinculosSql()
{
    // One alias throughout: the server refuses the table name once the table has an alias.
    return u"SELECT A.*, VINGRUPO.VINGRUPONOME FROM VINCODIGO A INNER JOIN VINGRUPO ON VINGRUPO.VINGRUPO = A.VINGRUPO "
           u"WHERE EXISTS (SELECT 1 FROM RECDIS WHERE RECDIS.VINGRUPO = A.VINGRUPO AND RECDIS.VINCODIGO = A.VINCODIGO) "
           u"OR EXISTS (SELECT 1 FROM DESDIS WHERE DESDIS.VINGRUPO = A.VINGRUPO AND DESDIS.VINCODIGO = A.VINCODIGO) "
           u"OR EXISTS (SELECT 1 FROM DESCON WHERE DESCON.VINGRUPO = A.VINGRUPO AND DESCON.VINCODIGO = A.VINCODIGO) "
           u"ORDER BY A.VINGRUPO, A.VINCODIGO"_s;
}

// The LEFT JOIN keeps codes that have no matching VINGRUPO row.
QString FrmPesquisaVinculo::allVinculosSql()
{
    return u"SELECT VINCODIGO.*,VINGRUPO.VINGRUPONOME FROM VINCODIGO LEFT JOIN VINGRUPO ON "
           u"VINGRUPO.VINGRUPO=VINCODIGO.VINGRUPO ORDER BY VINCODIGO.VINGRUPO,VINCODIGO.VINCODIGO"_s;
}

QString FrmPesquisaVinculo::groupNodeText(const QString &vinGrupo, const QString &vinGrupoNome)
{
    // `PEGA` reads the group back as the first three characters, so the group must fill exactly
    // those positions; for example "001" and "Receita" give "001   Receita".
    return vinGrupo + u"   "_s + vinGrupoNome;
}

QString FrmPesquisaVinculo::codeNodeText(const QString &vinGrupo, const QString &vinCodigo, const QString &vinCodigoNome)
{
    // For group "001", code "002" and name "Água", the text is "001 002   Água", and `PEGA` reads
    // `mid(4, 3)` as "002".
    return vinGrupo + u' ' + vinCodigo + u"   "_s + vinCodigoNome;
}

void FrmPesquisaVinculo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The flag limits loading to the first show; showing the dialog again keeps the tree and
    // selection as they were.
    if (!m_activated) {
        m_activated = true;
        runGuarded([this] { FormActivate(); });
    }
}

bool FrmPesquisaVinculo::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == TreeView1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Consuming the key stops the tree from handling it too, and clicking OK accepts the
        // dialog just as the button does.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            btnOk->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FrmPesquisaVinculo::FormActivate()
{
    // Set here as well, so a direct call also blocks a later first-show load.
    m_activated = true;
    CARREGA();
    TreeView1->setFocus();
}

void FrmPesquisaVinculo::CHECKClick()
{
    // Toggling switches between the in-use query and the full query and rebuilds the tree from
    // scratch.
    CARREGA();
    TreeView1->setFocus();
}

void FrmPesquisaVinculo::CARREGA()
{
    // Painting stays frozen while the tree is rebuilt, and resumes also on error.
    setUpdatesEnabled(false);
    const auto thaw = qScopeGuard([this] { setUpdatesEnabled(true); });
    // The dataset is closed first, so the new connection, command and index take effect when it
    // opens again.
    cdsLocVinculo->close();
    cdsLocVinculo->setConnection(&dm().Conexao());
    cdsLocVinculo->setCommandText(CHECK->isChecked() ? usedVinculosSql() : allVinculosSql());
    // The index orders the rows by group and then code; the grouping loop below depends on this
    // order, and `locate` searches the same key.
    cdsLocVinculo->clearIndexDefs();
    cdsLocVinculo->addIndexDef(u"INDICE"_s, u"VINGRUPO;VINCODIGO"_s);
    cdsLocVinculo->setIndexName(u"INDICE"_s);
    cdsLocVinculo->open();

    // Rebuilding is not a choice of the user: no look-up and no message while the tree changes.
    const QSignalBlocker quiet(TreeView1);
    TreeView1->clear();
    QTreeWidgetItem *group = nullptr;
    QString lastGroupText;
    cdsLocVinculo->first();
    while (!cdsLocVinculo->eof()) {
        const QString vinGrupo = cdsLocVinculo->fieldByName(u"VINGRUPO"_s).asString();
        const QString groupText = groupNodeText(vinGrupo, cdsLocVinculo->fieldByName(u"VINGRUPONOME"_s).asString());
        // A new group node starts only when the group text changes from the previous row, so the
        // sorted rows of one group end up under a single node.
        if (!group || groupText != lastGroupText) {
            group = new QTreeWidgetItem(TreeView1, QStringList{groupText});
            lastGroupText = groupText;
        }
        new QTreeWidgetItem(group, QStringList{codeNodeText(vinGrupo, cdsLocVinculo->fieldByName(u"VINCODIGO"_s).asString(),
                                                            cdsLocVinculo->fieldByName(u"VINCODIGONOME"_s).asString())});
        cdsLocVinculo->next();
    }
    // Items cannot be collapsed, so the whole tree is opened once here.
    TreeView1->expandAll();
}

void FrmPesquisaVinculo::TreeView1Click()
{
    QTreeWidgetItem *node = TreeView1->currentItem();
    // Moving to the first code emits currentItemChanged, so `PEGA` then positions the dataset on
    // that code.
    if (node && node->childCount() > 0)
        TreeView1->setCurrentItem(node->child(0));
}

void FrmPesquisaVinculo::TreeView1Change()
{
    PEGA();
}

void FrmPesquisaVinculo::PEGA()
{
    QTreeWidgetItem *node = TreeView1->currentItem();
    // No current node: only a hint is shown, and the dataset stays where it was.
    if (!node) {
        appDialogs().message(Dialogs::Icon::None, u"Atenção"_s, u"Clique duas vezes sobre o grupo e escolha o vínculo!"_s);
        TreeView1->setFocus();
        return;
    }
    // Group nodes position nothing; only leaf codes do.
    if (node->childCount() > 0)
        return;
    // The node above is either the group node or an earlier code of the same group, and both texts
    // begin with the group, so `left(3)` gives the group either way.
    QTreeWidgetItem *above = TreeView1->itemAbove(node);
    const QString group = above ? above->text(0).left(3) : QString();
    const QString code = node->text(0).mid(4, 3);
    // With both keys non-empty, the dataset cursor moves to the matching row, which `currentValue`
    // then reads.
    if (!group.isEmpty() && !code.isEmpty())
        cdsLocVinculo->locate(u"VINGRUPO;VINCODIGO"_s, QVariantList{group, code});
}

void FrmPesquisaVinculo::TreeView1DblClick()
{
    // Routed through the button, so a double click accepts exactly as OK does.
    btnOk->click();
}

void FrmPesquisaVinculo::FormDestroy()
{
    cdsLocVinculo->close();
}

QString FrmPesquisaVinculo::currentValue(const QString &field) const
{
    // Returns an empty string when the dataset is closed or has no rows, rather than reading a
    // field.
    if (!cdsLocVinculo->isActive() || cdsLocVinculo->isEmpty())
        return {};
    return cdsLocVinculo->fieldByName(field).asString();
}

} // namespace tcecv::app
