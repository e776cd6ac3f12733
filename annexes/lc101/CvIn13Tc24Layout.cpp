/*
 * Manages the store file of annex 24. The two statements read the ledger's 333 accounts, split
 * into the 1 January opening entries and all other movements. defineFields and setIndex fix the
 * record layout and the NMEMPRESA;NRTITULO order. create writes an empty file with that layout.
 * load and loadFile read it back, after checking the directory and the file.
 */
#include "CvIn13Tc24Layout.h"
#include "platform/dataset/ClientDataset.h"
#include "platform/dataset/DatasetError.h"
#include "platform/dataset/StoreFile.h"
#include <QFileInfo>

namespace tcecv::annexes::CvIn13Tc24Layout {

using tcecv::dataset::FieldDef;

QString openingStatement()
{
    // An entry counts as opening only if it falls on 1 January: month 1 and day 1 together. Its
    // value is debit minus credit, summed per vínculo pair and per account text "BALCO - TITCO".
    return QStringLiteral("SELECT VINGRUPO, VINCODIGO, BALCO || ' - ' || TITCO AS CONTA, SUM(DEBIT - CREDI) AS VALOR FROM "
                          "CONDIA WHERE BALCO LIKE '333%' AND EXTRACT(MONTH FROM DATAE) = 1 AND EXTRACT(DAY FROM DATAE) = 1 "
                          "GROUP BY 1, 2, 3");
}

QString movementStatement()
{
    // This condition is the exact complement of the opening one, so each 333 entry is counted by
    // exactly one of the two statements. Debits and credits are summed separately here.
    return QStringLiteral("SELECT VINGRUPO, VINCODIGO, BALCO || ' - ' || TITCO AS CONTA, SUM(DEBIT) AS DEBIT, SUM(CREDI) AS "
                          "CREDI FROM CONDIA WHERE BALCO LIKE '333%' AND ((EXTRACT(MONTH FROM DATAE) = 1 AND EXTRACT(DAY FROM "
                          "DATAE) <> 1) or (EXTRACT(MONTH FROM DATAE) <> 1)) GROUP BY 1, 2, 3");
}

void defineFields(tcecv::dataset::ClientDataset &ds)
{
    // Fields are replaced only while the dataset is closed, so the dataset is closed before its
    // field list is rebuilt.
    ds.close();
    ds.clearFields();
    ds.addField(FieldDef::string(QStringLiteral("VINGRUPO"), VinculoSize));
    ds.addField(FieldDef::string(QStringLiteral("VINCODIGO"), VinculoSize));
    ds.addField(FieldDef::string(QStringLiteral("NRTITULO"), TituloSize));
    ds.addField(FieldDef::string(QStringLiteral("NMEMPRESA"), EmpresaSize));
    ds.addField(FieldDef::integer(QStringLiteral("QTACOES")));
    // Money kept exact, so that the closing balance is exactly opening + inscriptions - write-offs.
    const QString money = QStringLiteral("#,0.00;-#,0.00");
    // All five amounts share the display format: thousands grouping, two decimals, and a minus
    // sign on negatives.
    for (const char *amount : {"VLNOMINAL", "VLSALDOANTERIOR", "VLINSCRICAO", "VLBAIXA", "VLSALDOATUAL"})
        ds.addField(FieldDef::currency(QString::fromLatin1(amount)).withDisplayFormat(money));
}

void setIndex(tcecv::dataset::ClientDataset &ds)
{
    ds.clearIndexDefs();
    ds.addIndexDef(IndexName, IndexFields);
    ds.setIndexName(IndexName);
}

void updateClosingBalance(tcecv::dataset::ClientDataset &ds)
{
    // Example: an opening balance of 100.00, plus 20.00 inscribed, minus 5.00 written off, gives
    // 115.00. This acts only on the current record.
    ds.fieldByName(QStringLiteral("VLSALDOATUAL"))
        .setAsCurrency(ds.fieldByName(QStringLiteral("VLSALDOANTERIOR")).asCurrency()
                       + ds.fieldByName(QStringLiteral("VLINSCRICAO")).asCurrency()
                       - ds.fieldByName(QStringLiteral("VLBAIXA")).asCurrency());
}

void load(tcecv::dataset::ClientDataset &ds, const QString &directory)
{
    // An empty directory is rejected before any path is built, so "/CVIN13TC24.XML" is never
    // looked up.
    if (directory.isEmpty())
        throw tcecv::dataset::DatasetError::fileProblem(
            QStringLiteral("A pasta de dados do exercício, onde fica o arquivo de valores digitados do anexo 24, não foi "
                           "encontrada: verifique o Vorp.ini."));
    // Plain concatenation: "D:/dados/" becomes "D:/dados/CVIN13TC24.XML", so the directory must
    // end with a separator.
    const QString path = directory + FileName;
    if (!QFileInfo::exists(path))
        throw tcecv::dataset::DatasetError::fileProblem(
            QStringLiteral("O arquivo de valores digitados do anexo 24 \"%1\" não existe: abra o anexo 24 na janela principal "
                           "para prepará-lo.")
                .arg(path));
    loadFile(ds, path);
}

void create(const QString &path)
{
    tcecv::dataset::ClientDataset layout;
    defineFields(layout);
    tcecv::dataset::createStoreFile(path, layout);
}

void loadFile(tcecv::dataset::ClientDataset &ds, const QString &path)
{
    ds.close();
    // The filter is turned off so that a filter set by an earlier use does not hide records of the
    // loaded file.
    ds.setFiltered(false);
    defineFields(ds);
    setIndex(ds);
    // A second, separately defined dataset with the same fields is passed to loadStoreFile as its
    // layout argument, alongside the target dataset.
    tcecv::dataset::ClientDataset layout;
    defineFields(layout);
    tcecv::dataset::loadStoreFile(ds, path, layout, StoreName);
}

} // namespace tcecv::annexes::CvIn13Tc24Layout
