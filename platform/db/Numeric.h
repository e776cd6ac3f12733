#pragma once
#include <QtGlobal>
#include <QString>
#include <QMetaType>

namespace tcecv::db {

/// An exact fixed-point value as Firebird stores NUMERIC/DECIMAL: value × 10^scale (scale ≤ 0).
struct Numeric {
    qint64 value = 0;
    int scale = 0;
    double toDouble() const;
    /// The value rescaled to 4 decimals (currency), rounding half away from zero.
    qint64 toScaled(int decimals) const;
    QString toString() const; ///< "1234.50", "-0.05"
};

} // namespace tcecv::db

Q_DECLARE_METATYPE(tcecv::db::Numeric)
