/*
 * Builds pieces of filter text: quote doubles inner quotes, identifier accepts only a trimmed
 * plain name, and equals combines the two into a test that FilterExpression can parse.
 */
#include "FilterLiteral.h"
#include "DatasetError.h"
#include <QRegularExpression>

namespace tcecv::dataset {

QString FilterLiteral::quote(const QString &value)
{
    QString s = value;
    s.replace(u'\'', QStringLiteral("''"));
    return u'\'' + s + u'\'';
}

QString FilterLiteral::identifier(const QString &field)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    const QString f = field.trimmed();
    if (!re.match(f).hasMatch())
        throw DatasetError(QStringLiteral("Invalid field name '%1' in filter").arg(field));
    return f;
}

QString FilterLiteral::equals(const QString &field, const QString &value)
{
    const QString f = identifier(field);
    if (value.isEmpty())
        return f + QStringLiteral(" = null");
    // Both bounds are the same quoted value, and the parser reads a trailing '*' as a prefix only
    // with = or <>, so this range passes just the exact text, star included.
    if (value.endsWith(u'*'))
        return QStringLiteral("(%1 >= %2 AND %1 <= %2)").arg(f, quote(value));
    return QStringLiteral("%1 = %2").arg(f, quote(value));
}

QString FilterLiteral::date(const QDate &value)
{
    return u'\'' + value.toString(QStringLiteral("dd/MM/yyyy")) + u'\'';
}

} // namespace tcecv::dataset
