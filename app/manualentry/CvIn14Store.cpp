/*
 * Keeps the typed values of annexes 08 and 09 in one file for every annex, year and month, with
 * each dataset filtered on one month. prepareMonth loads a month and, if it is empty, fills it
 * from CVE1 for January or from the previous month's records otherwise, then saves. restartMonth
 * refills the month from scratch. saveMonth copies the window's month rows, reloads the file under
 * its lock, replaces that month, has YearToDate carry amounts forward and writes the file.
 */
#include "CvIn14Store.h"
#include "CvIn14Layout.h"
#include "StoreFile.h"
#include "YearToDate.h"
#include "platform/dataset/ClientDataset.h"
#include "platform/dataset/DatasetError.h"
#include "platform/dataset/DatasetFileLock.h"
#include <QFileInfo>
#include <QStringList>
#include <vector>

namespace tcecv::app {

using tcecv::dataset::ClientDataset;
using tcecv::dataset::Currency;

namespace {

// Leaves the new record in append state with all nine amounts at zero, and the caller posts it.
void appendLine(ClientDataset &ds, const MonthKey &key, int grupo, int item, const QString &text)
{
    ds.append();
    ds.fieldByName(QStringLiteral("ANEXO")).setAsString(key.anexo);
    ds.fieldByName(QStringLiteral("ANO")).setAsString(key.ano);
    ds.fieldByName(QStringLiteral("MES")).setAsString(key.mes);
    ds.fieldByName(QStringLiteral("GRUPO")).setAsInteger(grupo);
    ds.fieldByName(QStringLiteral("ITEM")).setAsInteger(item);
    ds.fieldByName(QStringLiteral("ESPECIFICACAO")).setAsString(text);
    for (const auto &m : CvIn14Layout::measures())
        for (const QString &n : {m.ant, m.mes, m.ano})
            ds.fieldByName(n).setAsCurrency(Currency());
}

// Loads the store; a file this program cannot read is reported and left as it is.
void loadStore(ClientDataset &ds, const QString &path)
{
    ClientDataset layout;
    CvIn14Layout::defineFields(layout);
    loadStoreFile(ds, path, layout, QStringLiteral("arquivo de valores digitados dos anexos 08 e 09"));
}

// With the month's filter active, only that month's records are deleted.
void deleteVisible(ClientDataset &ds)
{
    ds.first();
    while (!ds.isEmpty())
        ds.deleteRecord();
}

} // namespace

CvIn14Store::CvIn14Store(const QString &directory, tcecv::db::Connection &connection)
    : m_path(directory + CvIn14Layout::FileName)
    , m_connection(connection)
{
}

bool CvIn14Store::exists() const
{
    return QFileInfo::exists(m_path);
}

void CvIn14Store::create() const
{
    // The lock is taken before the existence check, so two workstations cannot both write a new
    // empty file.
    tcecv::dataset::DatasetFileLock lock(m_path);
    if (exists())
        return; // another workstation made it meanwhile
    ClientDataset ds;
    CvIn14Layout::defineFields(ds);
    ds.createDataSet();
    ds.saveToFile(m_path);
    ds.close();
}

bool CvIn14Store::prepareMonth(ClientDataset &ds, const MonthKey &key) const
{
    key.validate();
    if (!exists())
        create();
    // Closed so that the index and filter can be reset. Fields are defined only on a dataset that
    // has none.
    ds.close();
    if (ds.fieldCount() == 0)
        CvIn14Layout::defineFields(ds);
    CvIn14Layout::indexAndFilter(ds, key);
    loadStore(ds, m_path);
    // A month that already has records is returned as it is, with no save.
    if (!ds.isEmpty())
        return false;
    fillMonth(ds, key);
    const bool made = !ds.isEmpty();
    if (made)
        saveMonth(ds, key);
    ds.first();
    return made;
}

void CvIn14Store::restartMonth(ClientDataset &ds, const MonthKey &key) const
{
    key.validate();
    deleteVisible(ds);
    fillMonth(ds, key);
    saveMonth(ds, key);
    ds.first();
}

void CvIn14Store::fillMonth(ClientDataset &ds, const MonthKey &key) const
{
    // January starts from the line definitions. Any other month copies the month before it, so
    // month 4 copies month 3.
    if (key.month() == 1)
        fillFromLineDefinitions(ds, key);
    else
        fillFromPreviousMonth(ds, key);
}

void CvIn14Store::fillFromLineDefinitions(ClientDataset &ds, const MonthKey &key) const
{
    ClientDataset cve(QStringLiteral("QrCVE1"));
    cve.setConnection(&m_connection);
    cve.setCommandText(QStringLiteral("SELECT * FROM CVE1 WHERE ANEXO = :ANEXO"));
    cve.setParam(QStringLiteral("ANEXO"), key.anexo);
    cve.open();
    for (cve.first(); !cve.eof(); cve.next()) {
        appendLine(ds, key, cve.fieldByName(QStringLiteral("GRUPO")).asInteger(),
                   cve.fieldByName(QStringLiteral("ORDEM")).asInteger(), cve.fieldByName(QStringLiteral("NOME")).asString());
        ds.post();
    }
    cve.close();
}

void CvIn14Store::fillFromPreviousMonth(ClientDataset &ds, const MonthKey &key) const
{
    ClientDataset previous(QStringLiteral("cdsAnterior"));
    CvIn14Layout::defineFields(previous);
    // A second dataset, filtered on the previous month, reads the same file. Its up-to-month
    // amounts become this month's previous amounts, so EMPANO 100,00 in March becomes EMPANT
    // 100,00 in April, with the month amounts at zero. If the previous month has no records,
    // nothing is appended and prepareMonth does not save.
    CvIn14Layout::indexAndFilter(previous, key.withMonth(key.month() - 1));
    loadStore(previous, m_path);
    for (previous.first(); !previous.eof(); previous.next()) {
        appendLine(ds, key, previous.fieldByName(QStringLiteral("GRUPO")).asInteger(),
                   previous.fieldByName(QStringLiteral("ITEM")).asInteger(),
                   previous.fieldByName(QStringLiteral("ESPECIFICACAO")).asString());
        for (const auto &m : CvIn14Layout::measures())
            ds.fieldByName(m.ant).setAsCurrency(previous.fieldByName(m.ano).asCurrency());
        YearToDate::updateRow(ds);
        ds.post();
    }
    previous.close();
}

void CvIn14Store::saveMonth(ClientDataset &ds, const MonthKey &key) const
{
    key.validate();
    if (ds.state() == tcecv::dataset::DatasetState::Edit || ds.state() == tcecv::dataset::DatasetState::Insert)
        ds.post();
    // The month's records as they stand in the window, read without moving its cursor.
    std::vector<std::vector<QVariant>> rows;
    // Rows are copied by position, from 1 to recordCount, before the lock is taken, so the
    // window's cursor stays where it is.
    const int count = ds.recordCount();
    for (int r = 1; r <= count; ++r) {
        std::vector<QVariant> values;
        for (int f = 0; f < ds.fieldCount(); ++f)
            values.push_back(ds.valueAt(r, f));
        rows.push_back(std::move(values));
    }

    // From here the file is read, changed and written under one lock, so months that others saved
    // after this window loaded are kept.
    tcecv::dataset::DatasetFileLock lock(m_path);
    ClientDataset file(QStringLiteral("cdsArquivo"));
    CvIn14Layout::defineFields(file);
    CvIn14Layout::indexAndFilter(file, key);
    if (exists())
        loadStore(file, m_path);
    else
        file.createDataSet();
    // Only this month's records are removed, because the file dataset is filtered on the same key.
    deleteVisible(file);
    for (const auto &values : rows) {
        file.append();
        for (int f = 0; f < ds.fieldCount(); ++f)
            file.fieldByName(ds.fieldDef(f).name).setValue(values[size_t(f)]);
        file.post();
    }
    // Runs after the month is replaced, so the later months receive the new amounts.
    YearToDate::carryForward(file, key);
    file.saveToFile(m_path);
}

} // namespace tcecv::app
