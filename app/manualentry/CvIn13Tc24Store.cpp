/*
 * Keeps annex 24's securities list in a file and fills it from two ledger queries when it is
 * empty. prepare creates the file if it is missing, loads it, and only when it holds no records
 * calls fillFromLedger and saves. restart empties the dataset and refills it. fillFromLedger first
 * appends one record per opening-balance row. It then merges each movement row into the record
 * with the same grupo, codigo and cut company name, or appends a new one. Each record runs the
 * layout's closing-balance update before it is posted.
 */
#include "CvIn13Tc24Store.h"
#include "annexes/lc101/CvIn13Tc24Layout.h"
#include "platform/dataset/ClientDataset.h"
#include <QFileInfo>

namespace tcecv::app {

using tcecv::annexes::CvIn13Tc24Layout::EmpresaSize;
using tcecv::dataset::ClientDataset;
using tcecv::dataset::Currency;
namespace Layout = tcecv::annexes::CvIn13Tc24Layout;

namespace {

QString text(ClientDataset &ds, const char *field)
{
    return ds.fieldByName(QString::fromLatin1(field)).asString();
}

Currency amount(ClientDataset &ds, const char *field)
{
    return ds.fieldByName(QString::fromLatin1(field)).asCurrency();
}

// Called right after append or edit on ds. The title number is cleared and the share count is
// always set to 1.
void setRecord(ClientDataset &ds, const QString &grupo, const QString &codigo, const QString &empresa, Currency nominal,
               Currency inscricao, Currency baixa)
{
    ds.fieldByName(QStringLiteral("VINGRUPO")).setAsString(grupo);
    ds.fieldByName(QStringLiteral("VINCODIGO")).setAsString(codigo);
    ds.fieldByName(QStringLiteral("NRTITULO")).setAsString(QString());
    ds.fieldByName(QStringLiteral("NMEMPRESA")).setAsString(empresa);
    ds.fieldByName(QStringLiteral("QTACOES")).setAsInteger(1);
    ds.fieldByName(QStringLiteral("VLNOMINAL")).setAsCurrency(nominal);
    ds.fieldByName(QStringLiteral("VLINSCRICAO")).setAsCurrency(inscricao);
    ds.fieldByName(QStringLiteral("VLBAIXA")).setAsCurrency(baixa);
}

void openLedger(ClientDataset &q, tcecv::db::Connection &connection, const QString &sql)
{
    q.setConnection(&connection);
    q.setCommandText(sql);
    q.open();
}

} // namespace

CvIn13Tc24Store::CvIn13Tc24Store(const QString &directory, tcecv::db::Connection &connection)
    : m_path(directory + Layout::FileName)
    , m_connection(connection)
{
}

bool CvIn13Tc24Store::exists() const
{
    return QFileInfo::exists(m_path);
}

void CvIn13Tc24Store::create() const
{
    Layout::create(m_path);
}

// Returns false without querying the ledger when the file already holds records, so stored values
// are kept. A fill that yields no records is not saved.
bool CvIn13Tc24Store::prepare(ClientDataset &ds) const
{
    if (!exists())
        create();
    Layout::loadFile(ds, m_path);
    if (!ds.isEmpty()) {
        ds.first();
        return false;
    }
    fillFromLedger(ds);
    const bool made = !ds.isEmpty();
    if (made)
        save(ds);
    ds.first();
    return made;
}

void CvIn13Tc24Store::restart(ClientDataset &ds) const
{
    // Deletes the current record again and again until the dataset is empty.
    ds.first();
    while (!ds.isEmpty())
        ds.deleteRecord();
    fillFromLedger(ds);
    save(ds);
    ds.first();
}

void CvIn13Tc24Store::save(ClientDataset &ds) const
{
    // A pending edit or insert is posted first so that the written file contains it.
    if (ds.state() == tcecv::dataset::DatasetState::Edit || ds.state() == tcecv::dataset::DatasetState::Insert)
        ds.post();
    // Written to a temporary file renamed over the store, under the store's lock.
    ds.saveToFile(m_path);
}

void CvIn13Tc24Store::fillFromLedger(ClientDataset &ds) const
{
    {
        // The inner block ends the opening query's dataset before the movement query opens.
        ClientDataset opening(QStringLiteral("cdsSaldo"));
        openLedger(opening, m_connection, Layout::openingStatement());
        for (opening.first(); !opening.eof(); opening.next()) {
            const Currency valor = amount(opening, "VALOR");
            // An opening row's value becomes both the nominal value and the previous balance, with
            // zero entry and zero write-off.
            ds.append();
            setRecord(ds, text(opening, "VINGRUPO"), text(opening, "VINCODIGO"), text(opening, "CONTA").left(EmpresaSize),
                      valor, Currency(), Currency());
            ds.fieldByName(QStringLiteral("VLSALDOANTERIOR")).setAsCurrency(valor);
            Layout::updateClosingBalance(ds);
            ds.post();
        }
    }
    ClientDataset movement(QStringLiteral("cdsMovimento"));
    openLedger(movement, m_connection, Layout::movementStatement());
    for (movement.first(); !movement.eof(); movement.next()) {
        const QString grupo = text(movement, "VINGRUPO");
        const QString codigo = text(movement, "VINCODIGO");
        // The store keeps the company cut to its field: the record is looked for as it was stored,
        // else a long account title would never be found and would come in twice.
        const QString empresa = text(movement, "CONTA").left(EmpresaSize);
        const Currency debit = amount(movement, "DEBIT");
        const Currency credit = amount(movement, "CREDI");
        // A matching record is edited in place, so its previous balance stays. A new record starts
        // from a zero previous balance. In both cases the movement's debit sets the nominal and
        // entry values and its credit sets the write-off, replacing what the record held rather
        // than adding to it.
        if (ds.locate(QStringLiteral("VINGRUPO;VINCODIGO;NMEMPRESA"), QVariantList{grupo, codigo, empresa})) {
            ds.edit();
        } else {
            ds.append();
            ds.fieldByName(QStringLiteral("VLSALDOANTERIOR")).setAsCurrency(Currency());
        }
        setRecord(ds, grupo, codigo, empresa, debit, debit, credit);
        Layout::updateClosingBalance(ds);
        ds.post();
    }
}

} // namespace tcecv::app
