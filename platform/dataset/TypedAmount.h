#pragma once
#include "Currency.h"
#include <QString>
#include <optional>

namespace tcecv::dataset {

/// Reads an amount as Brazilian users type it or spreadsheets export it: "1.234,56",
/// "1234,56", "1234.56", "-0,5", optionally "R$ " before it. With a comma, dots are thousands
/// groups; without one, a single dot is the decimal point. Empty or anything else: nullopt.
std::optional<Currency> parseTypedAmount(const QString &text);

} // namespace tcecv::dataset
