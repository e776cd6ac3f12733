#pragma once
#include <QMetaType>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace tcecv::dataset {

/// Money as a fixed-point number with four decimals, held exactly as value × 10^4.
class Currency {
public:
    static constexpr qint64 Scale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromScaled(qint64 scaled) { Currency c; c.m_scaled = scaled; return c; }
    /// Rounds half away from zero to 4 decimals.
    static Currency fromDouble(double value);
    /// Exact decimal reading of "-1234.5", "0,25" (one separator, '.' or ','); rounds beyond 4 decimals.
    static std::optional<Currency> parse(const QString &text);
    /// Rescales value × 10^-decimals, rounding half away from zero.
    static Currency fromScaledDecimal(qint64 value, int decimals);

    constexpr qint64 scaled() const { return m_scaled; }
    double toDouble() const { return double(m_scaled) / Scale; }
    /// Shortest exact decimal text with '.' ("12.5", "-0.0001", "3").
    QString toString() const;

    Currency operator+(Currency o) const { return fromScaled(m_scaled + o.m_scaled); }
    Currency operator-(Currency o) const { return fromScaled(m_scaled - o.m_scaled); }
    Currency operator-() const { return fromScaled(-m_scaled); }
    Currency &operator+=(Currency o) { m_scaled += o.m_scaled; return *this; }
    Currency &operator-=(Currency o) { m_scaled -= o.m_scaled; return *this; }
    friend constexpr bool operator==(Currency a, Currency b) { return a.m_scaled == b.m_scaled; }
    friend constexpr auto operator<=>(Currency a, Currency b) { return a.m_scaled <=> b.m_scaled; }

private:
    qint64 m_scaled = 0;
};

} // namespace tcecv::dataset

Q_DECLARE_METATYPE(tcecv::dataset::Currency)
