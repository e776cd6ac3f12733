/*
 * Builds parameterised LIKE-prefix conditions on a table's VINGRUPO and VINCODIGO for a typed
 * vínculo group and code, one condition per value that is not blank. RETORNA_FILTRO does the work.
 * DEVOLVE_FILTRO opens the text with WHERE, while RETORNA_FILTRO_RESUMO opens it with AND, to
 * extend a WHERE already written. Each parameter is named after its column and holds the escaped
 * prefix followed by "%".
 */
#include "VinculoFilter.h"
#include <stdexcept>

namespace tcecv::frame {

namespace {

// The parameter is cast so that its length is not taken from the column (VARCHAR(3)): a full
// three-character prefix plus "%" would otherwise not fit.
constexpr int kPatternLength = 255;
// Longer than any vínculo value; keeps the escaped pattern within kPatternLength.
constexpr int kMaxPrefix = (kPatternLength - 1) / 2;

bool isIdentifier(const QString &name)
{
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        // The first character must be a letter or underscore; digits and $ may follow it.
        const bool letter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
        const bool digit = (c >= u'0' && c <= u'9') || c == u'$';
        if (!letter && !(digit && i > 0))
            return false;
    }
    return true;
}

QString condition(const QString &table, const QString &column)
{
    // Table EMP and column VINGRUPO give "EMP.VINGRUPO LIKE CAST(:VINGRUPO AS VARCHAR(255)) ESCAPE
    // '\'".
    return table + QLatin1Char('.') + column + QStringLiteral(" LIKE CAST(:") + column
           + QStringLiteral(" AS VARCHAR(%1)) ESCAPE '\\'").arg(kPatternLength);
}

} // namespace

QString trimTyped(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Strips every code point at or below U+0020, control characters as well as spaces, from both
    // ends.
    while (begin < end && text.at(begin).unicode() <= 0x20)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 0x20)
        --end;
    return text.mid(begin, end - begin);
}

QString likePrefixPattern(const QString &prefix)
{
    QString pattern;
    // Backslashes are doubled so they match themselves under ESCAPE '\', as "A\B" gives "A\\B%".
    // At most 127 characters are taken, so even all backslashes make 254 plus "%".
    for (QChar c : prefix.left(kMaxPrefix)) {
        if (c == u'\\')
            pattern += u'\\';
        pattern += c;
    }
    return pattern + u'%';
}

VinculoFilter RETORNA_FILTRO(const QString &table, const QString &group, const QString &code, FilterForm form)
{
    if (!isIdentifier(table))
        throw std::invalid_argument("vínculo filter: table must be an identifier");
    const QString g = trimTyped(group);
    const QString c = trimTyped(code);

    VinculoFilter filter;
    auto add = [&](const QString &column, const QString &prefix) {
        const bool first = filter.sql.isEmpty();
        // With both values blank, the text stays empty and no parameter is added.
        filter.sql += first && form == FilterForm::Where ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ");
        filter.sql += condition(table, column);
        filter.parameters.append({column, likePrefixPattern(prefix)});
    };
    if (!g.isEmpty())
        add(QStringLiteral("VINGRUPO"), g);
    if (!c.isEmpty())
        add(QStringLiteral("VINCODIGO"), c);
    return filter;
}

VinculoFilter DEVOLVE_FILTRO(const QString &table, const QString &group, const QString &code)
{
    return RETORNA_FILTRO(table, group, code, FilterForm::Where);
}

VinculoFilter RETORNA_FILTRO_RESUMO(const QString &table, const QString &group, const QString &code)
{
    return RETORNA_FILTRO(table, group, code, FilterForm::And);
}

} // namespace tcecv::frame
