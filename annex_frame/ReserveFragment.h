#pragma once
#include <QString>

namespace tcecv::frame {

/// Unqualified for statements over DESPES alone; qualified where several tables are joined.
enum class ReserveForm { Unqualified, Qualified };

/// The condition spliced into expense statements for the "Entra nos Anexos" flag: a single
/// blank when reserve commitments enter the annexes, else the text that leaves them out.
QString reserveFragment(bool reserveEnters, ReserveForm form);

} // namespace tcecv::frame
