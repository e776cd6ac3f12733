/*
 * Derives the code a trial-balance row shows and the account pattern that row sums.
 */
#include "AccountPattern.h"

namespace tcecv::annexes::lc101 {

QString significantCode(const QString &balco)
{
    if (balco.mid(4, 2) != QLatin1String("00"))
        return balco;
    qsizetype n = balco.size();
    // Example: "110000" trims to "11"; "000000" stops at "0" because n never goes below 1.
    while (n > 1 && balco.at(n - 1) == u'0')
        --n;
    return balco.left(n);
}

AccountPattern matchPattern(const QString &significant)
{
    const qsizetype n = significant.size();
    if (n == 1)
        return {significant + QStringLiteral("00000"), false};
    if (n >= 2 && n <= 5)
        return {significant, true};
    return {significant, false};
}

} // namespace tcecv::annexes::lc101
