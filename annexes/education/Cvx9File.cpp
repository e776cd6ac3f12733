/*
 * Keeps annex 09's working file on disk. defineFields and setIndex give any dataset the file's
 * nine fields and its MES;GRUPO;LINHA order. load fills a caller's dataset through the store-file
 * loader, and create, update and monthHasRows build on it. create and update hold the file's lock
 * around both their existence test and their save, so two windows never both create the file or
 * interleave one's read with another's write.
 */
#include "Cvx9File.h"
#include "app/manualentry/StoreFile.h"
#include "platform/dataset/ClientDataset.h"
#include "platform/dataset/DatasetFileLock.h"
#include <QFileInfo>

namespace tcecv::annexes {

using tcecv::dataset::ClientDataset;
using tcecv::dataset::FieldDef;

// The two parts are joined as they stand, so the directory needs its trailing separator: "dir/"
// and "CVX9.XML" give "dir/CVX9.XML".
Cvx9File::Cvx9File(const QString &directory, const QString &fileName) : m_path(directory + fileName) {}

void Cvx9File::defineFields(ClientDataset &ds)
{
    // Closing and clearing first lets this run on a dataset that is already open or already has
    // fields.
    ds.close();
    ds.clearFields();
    // Two format sections: positive amounts, then negative ones with a leading minus.
    const QString money = QStringLiteral("#,0.00;-#,0.00");
    ds.addField(FieldDef::integer(QStringLiteral("MES")));
    ds.addField(FieldDef::integer(QStringLiteral("LINHA")));
    ds.addField(FieldDef::integer(QStringLiteral("GRUPO")));
    ds.addField(FieldDef::string(QStringLiteral("NOME"), 70));
    // Exact to the fourth decimal: the year-to-date sums never drift.
    ds.addField(FieldDef::currency(QStringLiteral("EMPMES")).withDisplayFormat(money));
    ds.addField(FieldDef::currency(QStringLiteral("EMPANO")).withDisplayFormat(money));
    ds.addField(FieldDef::currency(QStringLiteral("PERCE")).withDisplayFormat(money));
    ds.addField(FieldDef::string(QStringLiteral("SOMA"), 1));
    ds.addField(FieldDef::integer(QStringLiteral("QUANT")));
}

void Cvx9File::setIndex(ClientDataset &ds)
{
    ds.clearIndexDefs();
    ds.addIndexDef(QStringLiteral("INDICE"), QStringLiteral("MES;GRUPO;LINHA"));
    ds.setIndexName(QStringLiteral("INDICE"));
}

bool Cvx9File::exists() const
{
    return QFileInfo::exists(m_path);
}

void Cvx9File::create() const
{
    // The lock is taken before the existence test, so the test and the save act as one step.
    tcecv::dataset::DatasetFileLock lock(m_path);
    if (exists())
        return; // another window made it meanwhile
    ClientDataset ds(QStringLiteral("cdsNovo"));
    defineFields(ds);
    ds.createDataSet();
    ds.saveToFile(m_path);
}

void Cvx9File::load(ClientDataset &ds) const
{
    // The caller's filter is read first and set again after the fields may have been redefined, so
    // monthHasRows still loads only its month.
    const QString filter = ds.filter();
    const bool filtered = ds.filtered();
    ds.close();
    if (ds.fieldIndex(QStringLiteral("NOME")) < 0)
        defineFields(ds);
    ds.setFilter(filter);
    ds.setFiltered(filtered);
    // A fresh dataset with the file's fields is handed to the loader as the expected layout,
    // beside `ds`.
    ClientDataset layout;
    defineFields(layout);
    tcecv::app::loadStoreFile(ds, m_path, layout, QStringLiteral("arquivo de trabalho do anexo 09"));
}

void Cvx9File::update(const std::function<void(ClientDataset &)> &change) const
{
    // Held from the read through the save, so no other update can write in between.
    tcecv::dataset::DatasetFileLock lock(m_path);
    ClientDataset file(QStringLiteral("cdsArquivo"));
    defineFields(file);
    if (exists())
        load(file);
    else
        file.createDataSet();
    change(file);
    // Any filter that `change` left on is switched off before the whole file is written.
    file.setFiltered(false);
    file.saveToFile(m_path);
}

bool Cvx9File::monthHasRows(int month) const
{
    if (!exists())
        return false;
    ClientDataset ds(QStringLiteral("QREMPENHOS"));
    defineFields(ds);
    // For month 3 the filter reads "GRUPO<4 AND MES=3"; load keeps it in place while reading.
    ds.setFilter(QStringLiteral("GRUPO<4 AND MES=") + QString::number(month));
    ds.setFiltered(true);
    load(ds);
    return !ds.isEmpty();
}

void deleteRows(ClientDataset &ds, const QString &filter)
{
    ds.setFilter(filter);
    ds.setFiltered(true);
    ds.first();
    // Deletes the current row until no row passes the filter.
    while (!ds.isEmpty())
        ds.deleteRecord();
    ds.setFiltered(false);
    ds.setFilter(QString());
}

} // namespace tcecv::annexes
