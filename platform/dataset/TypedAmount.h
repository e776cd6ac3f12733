#pragma once
#include "Currency.h"
#include <QString>
#include <optional>

namespace tcecv::dataset {

/// Reads an amount as a Brazilian accountant types it or a spreadsheet exports it: "," is the
/// decimal separator and "." only ever a thousands separator, between groups of three digits
/// ("1.234" is one thousand two hundred and thirty-four). Accepted: "1.234,56", "1234,5",
/// "1.234.567", "R$ 1.234,56", "-1.234,56" and "(1.234,56)" for a negative amount, at most two
/// decimals. Blank text is zero. Anything else, including the ambiguous "1.23" or "1,234.5" and
/// "0,12345" (more cents than can be shown), is nullopt: the caller refuses it.
std::optional<Currency> parseTypedAmount(const QString &text);

} // namespace tcecv::dataset
