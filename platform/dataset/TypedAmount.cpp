#include "TypedAmount.h"
#include <QRegularExpression>

namespace tcecv::dataset {

std::optional<Currency> parseTypedAmount(const QString &input)
{
    QString text = input.trimmed();
    if (text.startsWith(QLatin1String("R$")))
        text = text.mid(2).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    static const QRegularExpression grouped(QStringLiteral("^[-+]?\\d{1,3}(\\.\\d{3})+(,\\d+)?$"));
    static const QRegularExpression plainComma(QStringLiteral("^[-+]?\\d+(,\\d+)?$"));
    static const QRegularExpression plainDot(QStringLiteral("^[-+]?\\d+(\\.\\d+)?$"));
    if (grouped.match(text).hasMatch() && text.contains(u','))
        return Currency::parse(text.remove(u'.'));
    if (plainComma.match(text).hasMatch() || plainDot.match(text).hasMatch())
        return Currency::parse(text);
    // "1.234.567" without decimals: only thousands groups.
    if (grouped.match(text).hasMatch() && text.count(u'.') > 1)
        return Currency::parse(text.remove(u'.'));
    return std::nullopt;
}

} // namespace tcecv::dataset
