#include "VinculoLookup.h"
#include "annex_frame/VinculoFilter.h"
#include "platform/db/Query.h"

using namespace Qt::StringLiterals;

namespace tcecv::app {

namespace {

// The typed texts go in as prefix patterns, never into the statement: quotes are plain
// characters, "%" and "_" wildcards, as in the annexes' vínculo filter. The cast keeps a full three-character prefix plus
// "%" from being cut to the column's length. "First" is the lowest code, not the engine's whim.
const QString kLike = u" LIKE CAST(:%1 AS VARCHAR(255)) ESCAPE '\\'"_s;

std::optional<QString> firstName(tcecv::db::Query &q, const QString &column)
{
    q.exec();
    std::optional<QString> name;
    if (q.next())
        name = q.value(column).toString();
    q.close();
    return name;
}

} // namespace

std::optional<QString> VinculoLookup::groupName(tcecv::db::Query &query, const QString &group)
{
    query.close();
    query.prepare(u"select * FROM VINGRUPO WHERE VINGRUPO"_s + kLike.arg(u"GRUPO"_s) + u" ORDER BY VINGRUPO"_s);
    query.bind(u"GRUPO"_s, tcecv::frame::likePrefixPattern(group));
    return firstName(query, u"VINGRUPONOME"_s);
}

std::optional<QString> VinculoLookup::codeName(tcecv::db::Query &query, const QString &group, const QString &code)
{
    query.close();
    query.prepare(u"select * FROM VINCODIGO WHERE VINGRUPO"_s + kLike.arg(u"GRUPO"_s) + u" and VINCODIGO"_s
                  + kLike.arg(u"CODIGO"_s) + u" ORDER BY VINGRUPO, VINCODIGO"_s);
    query.bind(u"GRUPO"_s, tcecv::frame::likePrefixPattern(group));
    query.bind(u"CODIGO"_s, tcecv::frame::likePrefixPattern(code));
    return firstName(query, u"VINCODIGONOME"_s);
}

QString VinculoLookup::noGroupMessage(const QString &group)
{
    return u"Não existem vinculos iniciando com "_s + group;
}

QString VinculoLookup::noCodeMessage(const QString &group, const QString &code)
{
    return u"Não existem vinculos iniciando com grupo \""_s + group + u"\" and subgrupo iniciando com \""_s + code
           + u"\""_s;
}

} // namespace tcecv::app
