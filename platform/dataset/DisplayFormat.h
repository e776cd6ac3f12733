#pragma once
#include <QString>

namespace tcecv::dataset {

/// Numeric display patterns as the reports write them ("#,0.00", "#,0.00;-#,0.00"), shown with
/// Brazilian separators ("1.234,50").
class DisplayFormat {
public:
    /// Formats value with pattern: sections "positive;negative;zero", '0' required digit, '#'
    /// optional digit, ',' thousands grouping, '.' decimal point, other characters kept.
    static QString format(const QString &pattern, double value);
};

} // namespace tcecv::dataset
