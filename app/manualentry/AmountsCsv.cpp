/*
 * Turns a semicolon-separated spreadsheet export into typed amount lines and collects a Portuguese
 * message for each rejected line instead of stopping. readSemicolonCsv, called with 4 columns and
 * the heading word "Item", yields numbered rows. parse then checks each row's column count, its
 * item number and its three amounts.
 */
#include "AmountsCsv.h"
#include "SemicolonCsv.h"
#include "platform/dataset/TypedAmount.h"

namespace tcecv::app {

AmountsCsv AmountsCsv::parse(const QByteArray &bytes)
{
    AmountsCsv out;
    for (const SemicolonCsvRow &row : readSemicolonCsv(bytes, 4, QStringLiteral("Item"))) {
        const int number = row.lineNumber;
        const QStringList &cells = row.cells;
        // A row with the wrong count, for example 3 cells, is reported and skipped whole.
        if (cells.size() != 4) {
            out.m_problems << QStringLiteral("linha %1: são esperadas 4 colunas (Item;Empenhado;Liquidado;Pago), há %2")
                                  .arg(number)
                                  .arg(cells.size());
            continue;
        }
        Line line;
        line.lineNumber = number;
        bool ok = false;
        line.item = cells[0].toInt(&ok);
        if (!ok) {
            out.m_problems << QStringLiteral("linha %1: o item \"%2\" não é um número").arg(number).arg(cells[0]);
            continue;
        }
        bool lineOk = true;
        // Columns 1 to 3 map in order onto empenhado, liquidado and pago. An empty cell leaves
        // Currency's default value.
        tcecv::dataset::Currency *targets[] = {&line.empenhado, &line.liquidado, &line.pago};
        for (int c = 1; c <= 3; ++c) {
            if (cells[c].isEmpty())
                continue; // an empty cell is zero
            const auto amount = tcecv::dataset::parseTypedAmount(cells[c]);
            if (!amount) {
                out.m_problems << QStringLiteral("linha %1: \"%2\" não é um número").arg(number).arg(cells[c]);
                // Every bad amount of the line is still reported, but the line is not kept.
                lineOk = false;
                continue;
            }
            *targets[c - 1] = *amount;
        }
        if (lineOk)
            out.m_lines.push_back(line);
    }
    return out;
}

} // namespace tcecv::app
