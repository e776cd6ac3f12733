#pragma once
#include <QString>

namespace tcecv::annexes::lc101 {

/// Which accounts of the journal a trial-balance row sums: one code exactly, or every code
/// that begins with a prefix.
struct AccountPattern {
    QString code;
    bool prefix = false;

    /// The pattern as a LIKE text ("11%", "111010", "100000").
    QString likeText() const { return prefix ? code + QLatin1Char('%') : code; }
    /// Whether an account code matches.
    bool matches(const QString &balco) const { return prefix ? balco.startsWith(code) : balco == code; }
    bool operator==(const AccountPattern &) const = default;
};

/// The code a row shows: a summary code (last two digits "00") without its trailing "0"
/// characters, keeping at least the first one; any other code whole ("111010", "111011").
QString significantCode(const QString &balco);

/// The accounts a significant code sums: a class ("1") only its own six-digit code
/// ("100000"); a code of 2 to 5 characters every account under it; any other code itself.
AccountPattern matchPattern(const QString &significant);

} // namespace tcecv::annexes::lc101
