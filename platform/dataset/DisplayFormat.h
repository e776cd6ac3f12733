#pragma once
#include "Currency.h"
#include <QString>

namespace tcecv::dataset {

/// Number masks as the grid and the reports write them ("#,0.00", "#,0.00;-#,0.00"), shown with
/// Brazilian separators ("1.234,50") whatever the machine's locale.
///
/// Sections "positive;negative;zero"; '0' digit, '#' optional digit, ',' anywhere in the integer part
/// turns on grouping by thousands, the first '.' is the decimal point, quoted text and other
/// characters are literals. A negative value with no negative section gets a leading '-'; a value
/// that rounds to zero prints as zero. Rounding is half away from zero.
class DisplayFormat {
public:
    /// Money: digits come from the exact scaled value.
    static QString format(const QString &pattern, Currency value);
    /// Floating values (fields declared floating, ratios).
    static QString format(const QString &pattern, double value);
};

} // namespace tcecv::dataset
