#pragma once
#include "Journal.h"
#include "Random.h"

namespace tcecv::demo {

/// The year's movement of the securities (ledger accounts 333...) beyond the opening balances:
/// in March the pension fund buys public bonds (a security of another linkage, with no opening
/// balance), in December part of the sanitation company's shares is written off. Annex 24's store
/// is filled from these.
void writeSecuritiesMovement(Journal &journal, Random random, int year, int scale);

} // namespace tcecv::demo
