#pragma once
#include "annex_frame/HeaderTexts.h"

namespace tcecv::annexes {

/// The names the budget annexes (04, 05) give their header and closing labels.
const tcecv::frame::HeaderLabels &budgetLabels();

} // namespace tcecv::annexes
