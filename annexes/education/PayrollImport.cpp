/*
 * Reads one month's positions from the payroll Paradox table and writes them into group 1 of that
 * month in the working file. readPayroll checks the columns and converts every row of the month
 * before it returns, so a bad value throws before any position reaches importPositions.
 * importPositions then replaces the month's group-1 lines inside a single file.update call,
 * keeping the heading line in place with a zero value.
 */
#include "PayrollImport.h"
#include "Cvx9File.h"
#include "platform/dataset/ClientDataset.h"
#include "platform/dataset/DatasetError.h"
#include "platform/dataset/TypedAmount.h"
#include "platform/paradox/ParadoxError.h"
#include "platform/paradox/ParadoxTable.h"
#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace tcecv::annexes {

using tcecv::dataset::ClientDataset;
using tcecv::dataset::Currency;
using tcecv::dataset::DatasetError;

namespace {

// Builds the file problem for a count or amount that cannot be converted. Only the table's file
// name is shown. The message can say nothing was imported because readPayroll throws before
// returning any position.
DatasetError badValue(const QString &file, const QString &cargo, const QString &column, const QVariant &value,
                      const QString &kind)
{
    return DatasetError::fileProblem(
        QStringLiteral("O cargo \"%1\" da tabela \"%2\" tem em %3 o valor \"%4\", que não é %5. Nada foi importado.")
            .arg(cargo, QFileInfo(file).fileName(), column, value.toString(), kind));
}

} // namespace

std::vector<PayrollPosition> readPayroll(const QString &path, int month, const QString &fiscalYear)
{
    const auto table = tcecv::paradox::ParadoxTable::read(path);
    // All four columns are checked up front, so a wrong table fails with the missing column named
    // instead of yielding null values row by row.
    for (const char *column : {"MESANO", "DESCCARGO", "QTDFUNC", "VALORMES"})
        if (table.fieldIndex(QString::fromLatin1(column)) < 0)
            throw tcecv::paradox::ParadoxError(
                QStringLiteral("A tabela \"%1\" não é a tabela C_ANEXO9 da folha de pagamento: falta a coluna %2.")
                    .arg(path, QString::fromLatin1(column)));
    // The month is zero-padded to two digits: month 3 gives "03/" followed by the trimmed fiscal
    // year. MESANO is also trimmed before the comparison.
    const QString mesAno = QStringLiteral("%1/%2").arg(month, 2, 10, QLatin1Char('0')).arg(fiscalYear.trimmed());
    std::vector<PayrollPosition> positions;
    for (int r = 0; r < table.rowCount(); ++r) {
        if (table.value(r, QStringLiteral("MESANO")).toString().trimmed() != mesAno)
            continue;
        PayrollPosition p;
        p.cargo = table.value(r, QStringLiteral("DESCCARGO")).toString().left(70);
        const QVariant qtd = table.value(r, QStringLiteral("QTDFUNC"));
        // QTDFUNC may arrive as text or as a number. Blank text leaves the count at 0, and text
        // that does not parse throws.
        if (qtd.typeId() == QMetaType::QString) {
            bool ok = false;
            p.quantidade = qtd.toString().trimmed().toInt(&ok);
            if (!ok && !qtd.toString().trimmed().isEmpty())
                throw badValue(path, p.cargo, QStringLiteral("QTDFUNC"), qtd, QStringLiteral("um número inteiro"));
        } else if (!qtd.isNull()) {
            // A numeric count must be whole: 4.0 gives 4, while 4.5 throws. A null value leaves
            // the count at 0.
            const double v = qtd.toDouble();
            if (v != std::floor(v))
                throw badValue(path, p.cargo, QStringLiteral("QTDFUNC"), qtd, QStringLiteral("um número inteiro"));
            p.quantidade = int(v);
        }
        const QVariant valor = table.value(r, QStringLiteral("VALORMES"));
        // VALORMES is split the same way: text goes through parseTypedAmount, other non-null
        // values are converted from a double, and null keeps the default Currency.
        if (valor.typeId() == QMetaType::QString) {
            const auto amount = tcecv::dataset::parseTypedAmount(valor.toString());
            if (!amount)
                throw badValue(path, p.cargo, QStringLiteral("VALORMES"), valor, QStringLiteral("um valor válido"));
            p.valor = *amount;
        } else if (!valor.isNull()) {
            p.valor = Currency::fromDouble(valor.toDouble());
        }
        positions.push_back(p);
    }
    // Positions in descending name order; equal names keep the table's order.
    std::stable_sort(positions.begin(), positions.end(),
                     [](const PayrollPosition &a, const PayrollPosition &b) { return a.cargo > b.cargo; });
    return positions;
}

void importPositions(const Cvx9File &file, int month, const std::vector<PayrollPosition> &positions)
{
    const QString mes = QString::number(month);
    file.update([&](ClientDataset &ds) {
        // Every group-1 line of the month except the heading is removed, so a repeated import
        // replaces the positions rather than adding to them.
        deleteRows(ds, QStringLiteral("GRUPO=1 AND NOT (NOME ='3.1*') AND MES=") + mes);
        // The heading keeps its place; its value would count twice beside the positions.
        ds.setFilter(QStringLiteral("GRUPO=1 AND NOME='3.1*' AND MES=") + mes);
        ds.setFiltered(true);
        for (ds.first(); !ds.eof(); ds.next()) {
            ds.edit();
            ds.fieldByName(QStringLiteral("EMPMES")).setAsCurrency(Currency());
            ds.post();
        }
        ds.setFiltered(false);
        ds.setFilter(QString());
        int linha = 2;
        for (const PayrollPosition &p : positions) {
            ds.append();
            ds.fieldByName(QStringLiteral("MES")).setAsInteger(month);
            ds.fieldByName(QStringLiteral("GRUPO")).setAsInteger(1);
            ds.fieldByName(QStringLiteral("LINHA")).setAsInteger(++linha);
            ds.fieldByName(QStringLiteral("NOME")).setAsString(p.cargo);
            ds.fieldByName(QStringLiteral("QUANT")).setAsInteger(p.quantidade);
            ds.fieldByName(QStringLiteral("EMPMES")).setAsCurrency(p.valor);
            ds.post();
        }
    });
}

} // namespace tcecv::annexes
