/*
 * Dialog in which the month amounts of annex 08 or 09 are typed into a grid over ClientDataset1,
 * with buttons to close, import a CSV and restart the month. The caller sets anexo, ano and mes,
 * and prepare() then asks the store for that month's records. Edits go through the table model,
 * whose before-post hook recomputes the row's year-to-date amounts. writeStore() is the override
 * through which the base's saving hands the dataset and month key to the store, and setDirty marks
 * whether there is anything to save.
 */
#include "TFrmDigitacaoIN14.h"
#include "AmountsCsv.h"
#include "CvIn14Layout.h"
#include "ValueGrid.h"
#include "YearToDate.h"
#include "app/shell/AppDialogs.h"
#include "app/shell/ErrorHandler.h"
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

namespace {

const QString kAtencao = u"Atenção"_s;

} // namespace

// The text given to the base asks whether to close and lose the month's changes when they could
// not be saved.
TFrmDigitacaoIN14::TFrmDigitacaoIN14(const CvIn14Store &store, QWidget *parent)
    : ManualEntryDialog(u"Os valores digitados neste mês não puderam ser gravados.\n"
                        u"Deseja fechar mesmo assim e perder essas alterações?"_s,
                        parent)
    , ClientDataset1(u"ClientDataset1"_s)
    , m_store(store)
{
    setWindowTitle(u"Digitação de Valores"_s);
    resize(820, 520);
    // The dataset gets its fields before the model is bound to it below.
    CvIn14Layout::defineFields(ClientDataset1);

    Panel1 = new QLabel(u"Digitação de Valores (Instrução Normativa 14/2005 - TCECV)"_s, this);
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Raised);
    Panel1->setMinimumHeight(36);
    QFont heading = Panel1->font();
    heading.setBold(true);
    heading.setPointSize(heading.pointSize() + 2);
    Panel1->setFont(heading);

    // The third value marks a column that cannot be typed into, as the computed closing balance in
    // the annex 24 grid shows; only the three month amounts are editable here.
    m_model = new DatasetTableModel(ClientDataset1,
                                    {{u"ITEM"_s, u"Item"_s, true},
                                     {u"ESPECIFICACAO"_s, u"Especificação"_s, true},
                                     {u"EMPMES"_s, u"Empenhado"_s, false},
                                     {u"LIQMES"_s, u"Liquidado"_s, false},
                                     {u"PAGMES"_s, u"Pago"_s, false}},
                                    this);
    // Every post from the grid first sets ANO = ANT + MES for the three measures, so typed amounts
    // and totals stay in step.
    m_model->setBeforePost([](tcecv::dataset::ClientDataset &ds) { YearToDate::updateRow(ds); });

    DBGrid1 = new ValueGrid(this);
    DBGrid1->setModel(m_model);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                             | QAbstractItemView::EditKeyPressed);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setColumnWidth(0, 50);
    DBGrid1->setColumnWidth(1, 330);
    // Columns 2 to 4 are the three amounts.
    for (int c = 2; c < 5; ++c)
        DBGrid1->setColumnWidth(c, 130);
    watchGrid(DBGrid1, m_model);

    btnFechar = new QPushButton(u"Fechar"_s, this);
    btnImportacao = new QPushButton(u"Importação"_s, this);
    btnReiniciar = new QPushButton(u"Iniciar/Reiniciar Mês"_s, this);
    connect(btnFechar, &QPushButton::clicked, this, [this] { btnFecharClick(); });
    connect(btnImportacao, &QPushButton::clicked, this, [this] { guarded([this] { btnImportacaoClick(); }); });
    connect(btnReiniciar, &QPushButton::clicked, this, [this] { guarded([this] { btnReiniciarClick(); }); });
    // Without auto-default, Enter pressed while editing the grid does not press one of the
    // dialog's buttons.
    btnFechar->setAutoDefault(false);
    btnImportacao->setAutoDefault(false);
    btnReiniciar->setAutoDefault(false);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnFechar);
    buttons->addWidget(btnImportacao);
    buttons->addWidget(btnReiniciar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Panel1);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(buttons);
}

TFrmDigitacaoIN14::~TFrmDigitacaoIN14() = default;

void TFrmDigitacaoIN14::prepare()
{
    // Right after loading, the dataset matches the store, so nothing is dirty; focus goes to the
    // first row's Empenhado cell (column 2).
    m_store.prepareMonth(ClientDataset1, key());
    setDirty(false);
    if (m_model->rowCount() > 0)
        DBGrid1->setCurrentIndex(m_model->index(0, 2));
}

void TFrmDigitacaoIN14::writeStore()
{
    m_store.saveMonth(ClientDataset1, key());
}

void TFrmDigitacaoIN14::btnFecharClick()
{
    accept();
}

void TFrmDigitacaoIN14::btnReiniciarClick()
{
    // January has no earlier month to rebuild from, so the text names the annex's defined lines
    // instead; e.g. mes "1" gives "das linhas definidas para o anexo".
    const QString from = key().month() == 1 ? u"das linhas definidas para o anexo"_s : u"do mês anterior"_s;
    const QString text = u"Deseja reiniciar o mês %1? Os valores digitados neste mês serão apagados e o mês será "
                         u"refeito a partir %2."_s.arg(mes, from);
    if (appDialogs().question(kAtencao, text, Dialogs::Answer::No) != Dialogs::Answer::Yes)
        return;
    // A value still in an open editor reaches the dataset before the restart, and setDirty(false)
    // then drops it with the rest of the month's typing.
    DBGrid1->commitPendingEdit();
    setDirty(false); // what was typed in the month is being discarded
    m_store.restartMonth(ClientDataset1, key());
    if (m_model->rowCount() > 0)
        DBGrid1->setCurrentIndex(m_model->index(0, 2));
}

void TFrmDigitacaoIN14::btnImportacaoClick()
{
    QString fileName;
    QByteArray contents;
    if (readImportFile(fileName, contents))
        importFrom(fileName, contents);
}

void TFrmDigitacaoIN14::importFrom(const QString &fileName, const QByteArray &contents)
{
    // Any problem in the file cancels the whole import before the dataset changes, and the message
    // shows the columns expected.
    const AmountsCsv csv = AmountsCsv::parse(contents);
    if (!csv.problems().isEmpty()) {
        showImportProblems(fileName, u"Item;Empenhado;Liquidado;Pago"_s, csv.problems());
        return;
    }

    auto &ds = ClientDataset1;
    QStringList unmatched;
    int imported = 0;
    for (const AmountsCsv::Line &line : csv.lines()) {
        // Only items already present in the month are updated; an item absent from it is listed
        // and nothing is added for it.
        if (!ds.locate(u"ITEM"_s, line.item)) {
            unmatched << u"linha %1 (item %2)"_s.arg(line.lineNumber).arg(line.item);
            continue;
        }
        ds.edit();
        ds.fieldByName(u"EMPMES"_s).setAsCurrency(line.empenhado);
        ds.fieldByName(u"LIQMES"_s).setAsCurrency(line.liquidado);
        ds.fieldByName(u"PAGMES"_s).setAsCurrency(line.pago);
        // The post below goes straight to the dataset, so the year-to-date amounts are set here
        // the same way the grid's before-post hook sets them.
        YearToDate::updateRow(ds);
        ds.post();
        ++imported;
    }
    ds.first();
    // Only an actual change marks the dialog dirty and saves at once; with no line matched the
    // store is left alone and the message reports 0.
    if (imported > 0) {
        setDirty(true);
        save();
    }
    QString text = u"Importação concluída: %1 linha(s) importada(s) de \"%2\"."_s.arg(imported).arg(
        QFileInfo(fileName).fileName());
    // Each skipped line is listed on its own line, e.g. "linha 4 (item 17)".
    if (!unmatched.isEmpty())
        text += u"\n\nLinhas sem item correspondente neste mês (não importadas):\n"_s + unmatched.join(u'\n');
    appDialogs().information(kAtencao, text);
}

} // namespace tcecv::app
