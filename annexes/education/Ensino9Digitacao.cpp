/*
 * A dialog for typing the month's lines of groups 1 to 3 of the working file and for importing
 * payroll positions into them. The constructor gives Query1 the file's fields and wraps it in a
 * table model that refuses any group outside 1 to 3, then builds the grid and buttons; the month
 * is loaded on the first show through FormShow. Every edit through the model sets m_dirty. Leaving
 * a row, adding a line, importing and closing each call save, which replaces all the month's group
 * 1 to 3 rows in the file with Query1's rows in one update.
 */
#include "Ensino9Digitacao.h"
#include "PayrollImport.h"
#include "annex_frame/SharedFunctions.h"
#include "app/config/Settings.h"
#include "app/manualentry/ValueGrid.h"
#include "app/shell/AppDialogs.h"
#include "app/shell/ErrorHandler.h"
#include "platform/dataset/DatasetError.h"
#include "platform/dataset/DatasetTableModel.h"
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

namespace tcecv::annexes {

using namespace Qt::StringLiterals;
using tcecv::app::appDialogs;
using tcecv::app::Dialogs;
using tcecv::app::ErrorHandler;
using tcecv::dataset::ClientDataset;
using tcecv::dataset::DatasetTableModel;

namespace {

const QString kAtencao = u"Atenção"_s;

// Runs a slot's work so that a std::exception reaches ErrorHandler instead of leaving the Qt event
// loop; other exception types pass through.
template <typename F>
void guarded(F &&action)
{
    try {
        action();
    } catch (const std::exception &e) {
        ErrorHandler::handle(e);
    }
}

} // namespace

Ensino9Digitacao::Ensino9Digitacao(const Cvx9File &file, const Ensino9Variant &variant, int month,
                                   const QString &fiscalYear, QWidget *parent)
    : QDialog(parent), Query1(u"Query1"_s), m_file(file), m_month(month), m_fiscalYear(fiscalYear)
{
    setObjectName(variant.entryName);
    setWindowTitle(variant.entryCaption);
    resize(760, 520);
    // The fields come from the working file's definition, so save can match each grid column to a
    // file column by name.
    Cvx9File::defineFields(Query1);
    // Every appended record gets the dialog's month, so a new line falls inside both FormShow's
    // filter and save's delete condition.
    Query1.setAfterInsert([this](ClientDataset &ds) { Query1AfterInsert(ds); });

    m_model = new DatasetTableModel(Query1,
                                    {{u"GRUPO"_s, u"GRUPO"_s, false},
                                     {u"NOME"_s, u"NOME"_s, false},
                                     {u"QUANT"_s, u"QUANT"_s, false},
                                     {u"EMPMES"_s, variant.entryValueHeading, false}},
                                    this);
    // A line outside groups 1 to 3 would leave the month's grid and the report: refused here.
    m_model->setBeforePost([](ClientDataset &ds) {
        const auto grupo = ds.fieldByName(u"GRUPO"_s);
        if (grupo.isNull() || grupo.asInteger() < 1 || grupo.asInteger() > 3)
            throw tcecv::dataset::DatasetError(u"Informe o grupo da linha: 1, 2 ou 3."_s);
    });
    // Only edits made through the model set the flag; the row-change handler and done() save only
    // when it is set.
    connect(m_model, &DatasetTableModel::rowEdited, this, [this] { m_dirty = true; });
    connect(m_model, &DatasetTableModel::editFailed, this, [](const QString &m) { ErrorHandler::handleMessage(m); });

    DBGrid1 = new tcecv::app::ValueGrid(this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setModel(m_model);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                             | QAbstractItemView::EditKeyPressed);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setAlternatingRowColors(true);
    QPalette palette = DBGrid1->palette();
    palette.setColor(QPalette::Base, QColor(239, 239, 230));
    palette.setColor(QPalette::AlternateBase, QColor(247, 247, 239));
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Highlight, QColor(247, 222, 156));
    palette.setColor(QPalette::HighlightedText, Qt::black);
    DBGrid1->setPalette(palette);
    DBGrid1->setColumnWidth(0, 60);
    DBGrid1->setColumnWidth(1, 400);
    DBGrid1->setColumnWidth(2, 70);
    DBGrid1->setColumnWidth(3, 130);
    // Saving on each row change keeps the file at most one row behind the grid; a failed save
    // leaves m_dirty set, so the next row change or the close tries again.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (m_dirty)
            save();
    });

    BitBtn1 = new QPushButton(u"&Fechar"_s, this);
    BitBtn2 = new QPushButton(u"Importar do QLX"_s, this);
    btnIncluir = new QPushButton(u"&Incluir Linha"_s, this);
    // With autoDefault off, Enter pressed while editing a cell does not press a button of the
    // dialog.
    for (QPushButton *b : {BitBtn1, BitBtn2, btnIncluir})
        b->setAutoDefault(false);
    // Fechar needs no guard: accept goes through done(), which catches and reports a failed save
    // itself.
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn2Click(); }); });
    connect(btnIncluir, &QPushButton::clicked, this, [this] { guarded([this] { addLine(); }); });

    // Proposes C_ANEXO9.DB inside the given directory, or the bare name when the directory is
    // empty; the filter offers only files of that name.
    OPEN = [this](const QString &directory) {
        const QString proposed = directory.isEmpty() ? u"C_ANEXO9.DB"_s : QDir(directory).filePath(u"C_ANEXO9.DB"_s);
        return QFileDialog::getOpenFileName(this, u"Abrir"_s, proposed, u"C_ANEXO9.DB (C_ANEXO9.DB)"_s);
    };
    // The settings are read at each import, so the alias's current path is used.
    importDirectory = [] {
        return tcecv::frame::CAMINHO_ALIAS(u"CONTAS"_s, tcecv::app::Settings::loadDefault().aliases());
    };

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnIncluir);
    buttons->addStretch();
    buttons->addWidget(BitBtn2);
    buttons->addWidget(BitBtn1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(buttons);
}

Ensino9Digitacao::~Ensino9Digitacao() = default;

void Ensino9Digitacao::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The load runs on the first show only, and is skipped when the caller already opened Query1
    // by calling FormShow before exec.
    if (!m_shown) {
        m_shown = true;
        if (!Query1.isActive())
            guarded([this] { FormShow(); });
    }
}

void Ensino9Digitacao::FormShow()
{
    // Closing and redefining first lets a second call, after an import, reload from the file
    // instead of keeping the old records.
    Query1.close();
    Cvx9File::defineFields(Query1);
    // Group 4 holds the totalisation rows, kept out of the grid here and out of save's delete
    // alike; month 3 gives "GRUPO<4 AND MES=3".
    Query1.setFilter(u"GRUPO<4 AND MES="_s + QString::number(m_month));
    Query1.setFiltered(true);
    Cvx9File::setIndex(Query1);
    m_file.load(Query1);
    Query1.first();
    m_dirty = false;
    // The cursor starts on the NOME column of the first row.
    if (m_model->rowCount() > 0)
        DBGrid1->setCurrentIndex(m_model->index(0, 1));
}

void Ensino9Digitacao::Query1AfterInsert(ClientDataset &ds)
{
    ds.fieldByName(u"MES"_s).setAsInteger(m_month);
}

void Ensino9Digitacao::addLine()
{
    // An edit still open in the cell editor is posted first, so moving the dataset to the new
    // record does not drop it.
    DBGrid1->commitPendingEdit();
    if (!Query1.isActive())
        return;
    // The new line takes the current row's group from column 0; with no current row, or a group
    // outside 1 to 3, it is 3. A current row of group 2 gives a group 2 line.
    int grupo = 3;
    const QModelIndex current = DBGrid1->currentIndex();
    if (current.isValid())
        grupo = m_model->data(m_model->index(current.row(), 0), Qt::EditRole).toInt();
    if (grupo < 1 || grupo > 3)
        grupo = 3;
    // Without a line number the new line stands first in its group, where the grid shows it.
    Query1.append();
    Query1.fieldByName(u"GRUPO"_s).setAsInteger(grupo);
    Query1.post();
    m_dirty = true;
    // The new line reaches the file at once; the record number is read after saving and turned
    // from 1-based into the model's 0-based row.
    save();
    const int row = Query1.recNo() - 1;
    if (row >= 0)
        DBGrid1->setCurrentIndex(m_model->index(row, 1));
}

// Posts any pending edit, copies every record of Query1 field by field into memory, then in one
// file update deletes the month's rows of groups 1 to 3 and appends the copies; with no records
// the month's lines are simply removed. On an exception it shows the error, leaves m_dirty set and
// returns false.
bool Ensino9Digitacao::save()
{
    try {
        if (Query1.state() == tcecv::dataset::DatasetState::Edit || Query1.state() == tcecv::dataset::DatasetState::Insert)
            Query1.post();
        std::vector<std::vector<QVariant>> rows;
        for (int r = 1; r <= Query1.recordCount(); ++r) {
            std::vector<QVariant> values;
            for (int f = 0; f < Query1.fieldCount(); ++f)
                values.push_back(Query1.valueAt(r, f));
            rows.push_back(std::move(values));
        }
        m_file.update([&](ClientDataset &file) {
            // The same condition as FormShow's filter, so exactly the rows the grid showed are
            // replaced; other months and group 4 stay.
            deleteRows(file, u"GRUPO<4 AND MES="_s + QString::number(m_month));
            for (const auto &values : rows) {
                file.append();
                for (int f = 0; f < Query1.fieldCount(); ++f)
                    file.fieldByName(Query1.fieldDef(f).name).setValue(values[size_t(f)]);
                file.post();
            }
        });
        m_dirty = false;
        return true;
    } catch (const std::exception &e) {
        ErrorHandler::handle(e);
        return false;
    }
}

void Ensino9Digitacao::BitBtn1Click()
{
    accept();
}

// Escape and closing the window also reach done() through reject, so every close saves first.
void Ensino9Digitacao::done(int result)
{
    DBGrid1->commitPendingEdit();
    // The question is asked only when there were changes and saving them failed; any answer but
    // Yes, the default No included, keeps the dialog open.
    if (m_dirty && !save()
        && appDialogs().question(kAtencao, u"Os valores digitados neste mês não puderam ser gravados.\n"
                                           u"Deseja fechar mesmo assim e perder essas alterações?"_s,
                                 Dialogs::Answer::No)
            != Dialogs::Answer::Yes)
        return;
    QDialog::done(result);
}

void Ensino9Digitacao::BitBtn2Click()
{
    if (appDialogs().question(kAtencao, u"Deseja importar os cargos do arquivo gerado pela folha de pagamento?"_s,
                              Dialogs::Answer::No)
        != Dialogs::Answer::Yes)
        return;
    // With no OPEN the import ends as if cancelled; with no importDirectory the dialog proposes
    // the bare file name.
    const QString fileName = OPEN ? OPEN(importDirectory ? importDirectory() : QString()) : QString();
    if (fileName.isEmpty())
        return;
    // What was typed before the import is in the file first, so the import cannot undo it.
    DBGrid1->commitPendingEdit();
    // A failed save stops the import before the payroll is read; its error has already been shown.
    if (m_dirty && !save())
        return;
    const std::vector<PayrollPosition> positions = readPayroll(fileName, m_month, m_fiscalYear);
    // No position for the month leaves the file as it was; the month number is appended to the
    // message.
    if (positions.empty()) {
        appDialogs().warning(kAtencao, u"Nenhum cargo foi encontrado para o mês! Verifique se o arquivo da folha foi "
                                       u"gerado para esse mês!"_s
                                           + QString::number(m_month));
        return;
    }
    importPositions(m_file, m_month, positions);
    // Reloading from the file shows the imported positions and clears m_dirty.
    FormShow();
    appDialogs().warning(kAtencao, u"Importação efetuada com sucesso!"_s + QString::number(m_month));
}

} // namespace tcecv::annexes
