#pragma once
#include <QString>

namespace tcecv::demo {

/// The payroll product's export for annex 09 of the demo year: the Paradox table C_ANEXO9 in
/// DIR/CONTAS (positions, head counts and pay of March and December), and the data alias CONTAS
/// in DIR/tcecv.ini when that file does not exist yet, so the import's file dialog opens there.
void writeDemoPayroll(const QString &dir, int year, int scale);

} // namespace tcecv::demo
