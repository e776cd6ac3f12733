/*
 * Dialog in which annex 24's securities are typed into a grid that shows every field of dsXML,
 * with buttons to import a CSV, restart from the ledger and close. The caller sets the public
 * texts, and prepare() then loads the store, but only when anexo is "24". The model's before-post
 * hook recomputes the closing balance of each posted row. finish() commits an open editor, saves
 * when dirty, posts a pending edit and closes the dataset. writeStore() is the override through
 * which the base's saving reaches the store.
 */
#include "TFrmDigitacaoXML.h"
#include "SecuritiesCsv.h"
#include "ValueGrid.h"
#include "annexes/lc101/CvIn13Tc24Layout.h"
#include "app/shell/AppDialogs.h"
#include "platform/dataset/DatasetTableModel.h"
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

namespace tcecv::app {

using namespace Qt::StringLiterals;
using tcecv::dataset::DatasetColumn;
using tcecv::dataset::DatasetTableModel;
namespace Layout = tcecv::annexes::CvIn13Tc24Layout;

namespace {

const QString kAtencao = u"Atenção"_s;

} // namespace

TFrmDigitacaoXML::TFrmDigitacaoXML(const CvIn13Tc24Store &store, QWidget *parent)
    : ManualEntryDialog(u"As informações digitadas não puderam ser gravadas.\n"
                        u"Deseja fechar mesmo assim e perder essas alterações?"_s,
                        parent)
    , dsXML(u"dsXML"_s)
    , m_store(store)
{
    setWindowTitle(u"Digitação de Informações"_s);
    setWindowState(Qt::WindowMaximized);
    // Fields are defined first, because the loop below builds the grid's columns from them.
    Layout::defineFields(dsXML);

    Panel1 = new QLabel(u"Digitação de Informações (TCE-CV)"_s, this);
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Raised);
    Panel1->setMinimumHeight(36);
    QFont heading = Panel1->font();
    heading.setBold(true);
    heading.setPointSize(heading.pointSize() + 2);
    Panel1->setFont(heading);

    // Every field of the store, under its own name; the closing balance is computed, not typed.
    std::vector<DatasetColumn> columns;
    // Columns follow the layout's field order, so the width set for column 3 applies to whichever
    // field the layout defines fourth.
    for (int f = 0; f < dsXML.fieldCount(); ++f) {
        const QString name = dsXML.fieldDef(f).name;
        columns.push_back({name, name, name == u"VLSALDOATUAL"_s});
    }
    m_model = new DatasetTableModel(dsXML, std::move(columns), this);
    // Each post from the grid recomputes the closing balance, which is why VLSALDOATUAL is the
    // only read-only column.
    m_model->setBeforePost([](tcecv::dataset::ClientDataset &ds) { Layout::updateClosingBalance(ds); });

    GridXML = new ValueGrid(this);
    GridXML->setModel(m_model);
    GridXML->setSelectionBehavior(QAbstractItemView::SelectItems);
    GridXML->setSelectionMode(QAbstractItemView::SingleSelection);
    GridXML->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                             | QAbstractItemView::EditKeyPressed);
    GridXML->verticalHeader()->hide();
    GridXML->setColumnWidth(3, 330);
    watchGrid(GridXML, m_model);

    btnImportacao = new QPushButton(u"Importação"_s, this);
    btnIniciar = new QPushButton(u"Iniciar/Reiniciar"_s, this);
    btnFechar = new QPushButton(u"Fechar"_s, this);
    connect(btnImportacao, &QPushButton::clicked, this, [this] { guarded([this] { btnImportacaoClick(); }); });
    connect(btnIniciar, &QPushButton::clicked, this, [this] { guarded([this] { btnIniciarClick(); }); });
    connect(btnFechar, &QPushButton::clicked, this, [this] { btnFecharClick(); });
    for (QPushButton *b : {btnImportacao, btnIniciar, btnFechar})
        b->setAutoDefault(false);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnImportacao);
    buttons->addWidget(btnIniciar);
    buttons->addWidget(btnFechar);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Panel1);
    layout->addWidget(GridXML, 1);
    layout->addLayout(buttons);
}

TFrmDigitacaoXML::~TFrmDigitacaoXML() = default;

void TFrmDigitacaoXML::prepare()
{
    // For any other annex prepare() does nothing, so dsXML stays as the constructor left it and
    // the dirty flag is not touched.
    if (anexo != u"24"_s)
        return;
    m_store.prepare(dsXML);
    setDirty(false);
    if (m_model->rowCount() > 0)
        GridXML->setCurrentIndex(m_model->index(0, 0));
}

void TFrmDigitacaoXML::finish()
{
    // The open editor is committed before the dirty check, so its value takes part in the save.
    GridXML->commitPendingEdit();
    if (isDirty())
        save();
    if (dsXML.state() == tcecv::dataset::DatasetState::Edit || dsXML.state() == tcecv::dataset::DatasetState::Insert)
        dsXML.post();
    dsXML.close();
}

void TFrmDigitacaoXML::writeStore()
{
    m_store.save(dsXML);
}

void TFrmDigitacaoXML::btnFecharClick()
{
    accept();
}

void TFrmDigitacaoXML::btnIniciarClick()
{
    // The default answer is No, and any answer other than Yes leaves the data as it is.
    if (appDialogs().question(kAtencao,
                              u"Deseja reiniciar as informações do anexo 24? Tudo o que foi digitado será apagado e as "
                              u"informações serão refeitas a partir das contas 333 da contabilidade."_s,
                              Dialogs::Answer::No)
        != Dialogs::Answer::Yes)
        return;
    GridXML->commitPendingEdit();
    // A value committed from an open editor is discarded with everything else typed, since restart
    // rebuilds the data.
    setDirty(false); // what was typed is being discarded
    m_store.restart(dsXML);
    if (m_model->rowCount() > 0)
        GridXML->setCurrentIndex(m_model->index(0, 0));
}

void TFrmDigitacaoXML::btnImportacaoClick()
{
    QString fileName;
    QByteArray contents;
    if (readImportFile(fileName, contents))
        importFrom(fileName, contents);
}

void TFrmDigitacaoXML::importFrom(const QString &fileName, const QByteArray &contents)
{
    const SecuritiesCsv csv = SecuritiesCsv::parse(contents);
    // Any problem in the file cancels the whole import before dsXML changes; the message shows
    // SecuritiesCsv's column names.
    if (!csv.problems().isEmpty()) {
        showImportProblems(fileName, SecuritiesCsv::Heading, csv.problems());
        return;
    }

    auto &ds = dsXML;
    // A row still being edited in the grid is posted first, so the locate, edit and append below
    // start from posted data.
    if (ds.state() == tcecv::dataset::DatasetState::Edit || ds.state() == tcecv::dataset::DatasetState::Insert)
        ds.post();
    int replaced = 0, added = 0;
    for (const SecuritiesCsv::Line &line : csv.lines()) {
        // A security is identified by group, code and company only; a match is overwritten in
        // every other field, e.g. the same three values with a new title replace the old record's
        // title.
        if (ds.locate(u"VINGRUPO;VINCODIGO;NMEMPRESA"_s, QVariantList{line.grupo, line.codigo, line.empresa})) {
            ds.edit();
            ++replaced;
        } else {
            ds.append();
            ++added;
        }
        // Both branches fill every typed field, so a replaced record ends up just like an added
        // one.
        ds.fieldByName(u"VINGRUPO"_s).setAsString(line.grupo);
        ds.fieldByName(u"VINCODIGO"_s).setAsString(line.codigo);
        ds.fieldByName(u"NRTITULO"_s).setAsString(line.titulo);
        ds.fieldByName(u"NMEMPRESA"_s).setAsString(line.empresa);
        // An empty cell was parsed as zero, so it also sets zero on a replaced record, e.g. an
        // empty Ações cell sets QTACOES to 0.
        ds.fieldByName(u"QTACOES"_s).setAsInteger(line.acoes);
        ds.fieldByName(u"VLNOMINAL"_s).setAsCurrency(line.nominal);
        ds.fieldByName(u"VLSALDOANTERIOR"_s).setAsCurrency(line.anterior);
        ds.fieldByName(u"VLINSCRICAO"_s).setAsCurrency(line.inscricao);
        ds.fieldByName(u"VLBAIXA"_s).setAsCurrency(line.baixa);
        // The post below goes straight to the dataset, so the closing balance is computed here as
        // the grid's hook would.
        Layout::updateClosingBalance(ds);
        ds.post();
    }
    ds.first();
    // Replaced and added records both count as a change; only then is the dialog marked dirty and
    // saved at once.
    if (replaced + added > 0) {
        setDirty(true);
        save();
    }
    appDialogs().information(kAtencao, u"Importação concluída de \"%1\": %2 título(s) substituído(s) e %3 incluído(s)."_s
                                           .arg(QFileInfo(fileName).fileName())
                                           .arg(replaced)
                                           .arg(added));
}

} // namespace tcecv::app
