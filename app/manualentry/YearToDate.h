#pragma once
#include "MonthKey.h"

namespace tcecv::dataset {
class ClientDataset;
}

namespace tcecv::app {

/// Keeps the "ANT" and "ANO" amounts of the store consistent: ANO = ANT + MES on every record,
/// and a month's ANT = the previous month's ANO for the same line (GRUPO, ITEM).
namespace YearToDate {

/// Sets the three ANO amounts of the row being edited from its ANT and MES amounts.
void updateRow(tcecv::dataset::ClientDataset &ds);

/// From the key's month on, recomputes the month's ANT from the previous month (when it has
/// records) and ANO = ANT + MES, then carries into each later month of the same annex and
/// year until a month without records. Leaves the dataset's filter changed.
void carryForward(tcecv::dataset::ClientDataset &ds, const MonthKey &from);

} // namespace YearToDate

} // namespace tcecv::app
