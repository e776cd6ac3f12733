/*
 * Small conversions for the reports: the last day of a month, zero-padding of integers, rounding
 * through a decimal text form, and the directory configured for an alias.
 */
#include "SharedFunctions.h"
#include "ConversionError.h"
#include <QDate>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace tcecv::frame {

int ULTIMO_DIA_MES(int month, int year)
{
    if (month < 1 || month > 12)
        throw ConversionError(QStringLiteral("Invalid argument to date encode"));
    // The day before the first of the next month: February 2024 gives 29, and December rolls over
    // to 1 January of the next year.
    const QDate first = month == 12 ? QDate(year + 1, 1, 1) : QDate(year, month + 1, 1);
    // A year outside QDate's range gives an invalid date.
    if (!first.isValid())
        throw ConversionError(QStringLiteral("Invalid argument to date encode"));
    return first.addDays(-1).day();
}

QString ZERO_ESQUERDA(const QString &text, int width)
{
    // Leading blanks and a sign are accepted, as integer conversion always did; nothing else.
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    if (i == text.size())
        throw ConversionError::invalidInteger(text);
    long long value = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c < u'0' || c > u'9')
            throw ConversionError::invalidInteger(text);
        value = value * 10 + (c.unicode() - u'0');
        // Checked after every digit, so value never overflows a long long; a minus sign allows one
        // more, so "-2147483648" is accepted.
        if (value > std::numeric_limits<int>::max() + (negative ? 1LL : 0LL))
            throw ConversionError::invalidInteger(text);
    }
    // The sign counts toward the width: " -42" at width 5 gives "00-42".
    return ZERO_ESQUERDA(int(negative ? -value : value), width);
}

QString ZERO_ESQUERDA(int value, int width)
{
    const QString n = QString::number(value);
    // A number already at least width characters long comes back unchanged.
    return n.size() < width ? QString(width - n.size(), u'0') + n : n;
}

double ARREDONDA(int decimals, double value)
{
    if (!std::isfinite(value) || value == 0.0)
        return value;
    decimals = std::clamp(decimals, 0, 18);

    // 18 significant digits: d.ddddddddddddddddde±x
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17e", std::fabs(value));
    std::string digits;
    const char *p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            digits += *p;
    const int exponent = std::atoi(p + 1); // value = 0.digits × 10^(exponent + 1)

    // Digits that stay: those before the point plus the wanted decimals, at most all 18.
    const int keep = std::min<int>(int(digits.size()), exponent + 1 + decimals);
    // A value too small to reach the first kept place, such as 0.0004 at 2 decimals, rounds to 0.
    if (keep < 0)
        return 0.0;
    std::string kept = digits.substr(0, std::size_t(keep));
    int scale = exponent + 1 - keep; // kept × 10^scale
    // Rounds half away from zero: 0.005 at 2 decimals keeps no digit and the next is 5, so "1" is
    // inserted at scale -2, giving 0.01.
    if (keep < int(digits.size()) && digits[std::size_t(keep)] >= '5') {
        int i = keep - 1;
        while (i >= 0 && kept[std::size_t(i)] == '9')
            kept[std::size_t(i--)] = '0';
        if (i >= 0)
            ++kept[std::size_t(i)];
        else
            kept.insert(kept.begin(), '1');
    }
    if (kept.empty() || kept.find_first_not_of('0') == std::string::npos)
        return 0.0;
    const std::string text = kept + "e" + std::to_string(scale);
    const double magnitude = std::strtod(text.c_str(), nullptr);
    return value < 0 ? -magnitude : magnitude;
}

QString CAMINHO_ALIAS(const QString &alias, const AliasDirectories &aliases)
{
    for (const auto &entry : aliases)
        if (entry.first.compare(alias, Qt::CaseInsensitive) == 0)
            return entry.second;
    return {};
}

} // namespace tcecv::frame
