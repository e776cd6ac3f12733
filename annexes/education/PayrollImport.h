#pragma once
#include "platform/dataset/Currency.h"
#include <QString>
#include <vector>

namespace tcecv::annexes {

class Cvx9File;

/// One position of the payroll table C_ANEXO9 for a month.
struct PayrollPosition {
    QString cargo;      ///< DESCCARGO, at most 70 characters
    int quantidade = 0; ///< QTDFUNC
    tcecv::dataset::Currency valor; ///< VALORMES
};

/// The positions of C_ANEXO9 (the Paradox table at `path`) whose MESANO is the month as "MM/YYYY"
/// of the fiscal year, in descending order of position name. Every value is converted before
/// anything is returned: a count or an amount that is not a number raises a file problem naming
/// the position, the column and the text (so nothing is imported). ParadoxError when the table
/// cannot be read or lacks a column.
std::vector<PayrollPosition> readPayroll(const QString &path, int month, const QString &fiscalYear);

/// Puts the positions in the month of the working file, in one save: the month's group-1 lines
/// go, except its heading (the line whose text begins with "3.1", whose value becomes 0); the
/// positions follow it as lines 3, 4, 5 ... Groups 2 and 3 and the other months stay as they are.
void importPositions(const Cvx9File &file, int month, const std::vector<PayrollPosition> &positions);

} // namespace tcecv::annexes
