/*
 * Reads a typed amount by stripping its sign and any "R$", checking the digit layout with a
 * regular expression, then removing thousands dots before Currency::parse. For example, "(R$
 * 1.234,5)" becomes negative "1.234,5", then "1234,5", and the parsed value is negated.
 */
#include "TypedAmount.h"
#include <QRegularExpression>

namespace tcecv::dataset {

std::optional<Currency> parseTypedAmount(const QString &input)
{
    QString text = input.trimmed();
    if (text.isEmpty())
        return Currency();
    bool negative = false;
    // Parentheses are checked before the minus, and "R$" only after either, so "R$ -5" is refused.
    if (text.startsWith(u'(') && text.endsWith(u')')) {
        negative = true;
        text = text.mid(1, text.size() - 2).trimmed();
    } else if (text.startsWith(u'-')) {
        negative = true;
        text = text.mid(1).trimmed();
    }
    if (text.startsWith(QLatin1String("R$")))
        text = text.mid(2).trimmed();
    // Digits in groups of three after the first dot, or none; up to two decimals after a comma.
    static const QRegularExpression amount(
        QStringLiteral("^(?:[0-9]{1,3}(?:\\.[0-9]{3})+|[0-9]+|(?=,))(?:,[0-9]{1,2})?$"));
    // The lookahead branch lets a bare ",5" match with no integer digits.
    if (text.isEmpty() || !amount.match(text).hasMatch())
        return std::nullopt;
    text.remove(u'.');
    // ",5" becomes "0,5" so that an integer part is present before parsing.
    if (text.startsWith(u','))
        text.prepend(u'0');
    const auto value = Currency::parse(text);
    if (!value)
        return std::nullopt;
    return negative ? -*value : *value;
}

} // namespace tcecv::dataset
