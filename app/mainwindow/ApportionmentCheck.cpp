/*
 * Runs two checks of a period's payments. Each check is a parameterised query with inclusive
 * :INICIO and :FIM dates, and returns the trimmed key of the first row found, or nothing when the
 * query returns no rows.
 */
#include "ApportionmentCheck.h"
#include "platform/db/Query.h"

using namespace Qt::StringLiterals;

namespace tcecv::app {

namespace {

std::optional<QString> firstValue(tcecv::db::Query &q, const QString &sql, const QDate &inicio, const QDate &fim,
                                  const QString &column)
{
    // Closing first lets the caller pass a query that is still open from an earlier use.
    q.close();
    q.prepare(sql);
    q.bind(u"INICIO"_s, inicio);
    q.bind(u"FIM"_s, fim);
    q.exec();
    std::optional<QString> found;
    // Only the first row is read; since neither query orders its rows, which row comes first
    // depends on the database.
    if (q.next())
        found = q.value(column).toString().trimmed();
    q.close();
    return found;
}

} // namespace

QString ApportionmentCheck::paymentsWithoutApportionmentSql()
{
    // The left join with ID IS NULL keeps payment orders for which the join found no row. Only
    // orders with COMP='S' and a payment date inside the period count.
    return u"SELECT ORDPAG.ORDPG FROM ORDPAG LEFT JOIN RATEIO_PAGAMENTO RP ON RP.ORDPG=ORDPAG.ORDPG "
           u"WHERE ID IS NULL AND ORDPAG.COMP='S' AND ORDPAG.DTPAG>=:INICIO AND ORDPAG.DTPAG<=:FIM"_s;
}

QString ApportionmentCheck::apportionmentDifferencesSql()
{
    // Per commitment: apportioned in the month (the '99999' lines are not apportionments)
    // against paid in the month, compared at two decimals.
    return u"SELECT B.PKEMP,b.nempg,SUM(B.VALOR) RATEIO,"
           u"(SELECT SUM(A.VAPAG) FROM DESSUB A WHERE A.DTPAG>=:INICIO AND A.DTPAG<=:FIM AND A.PKEMP=B.PKEMP) DESSUB,"
           u"SUM(B.VALOR) -(SELECT SUM(A.VAPAG) FROM DESSUB A WHERE A.PKEMP=B.PKEMP AND   "
           u"A.DTPAG>=:INICIO AND A.DTPAG<=:FIM ) DIF FROM RATEIO_PAGAMENTO B WHERE  "
           u"B.DTLAN>=:INICIO AND B.DTLAN<=:FIM AND ITEM <> '99999' GROUP BY 1,2 "
           u"HAVING CAST(SUM(B.VALOR) AS NUMERIC(14,2)) <>CAST((SELECT SUM(A.VAPAG) FROM DESSUB A WHERE "
           u"A.PKEMP=B.PKEMP AND A.DTPAG>=:INICIO AND A.DTPAG<=:FIM ) AS  NUMERIC(14,2)) "_s;
}

std::optional<QString> ApportionmentCheck::paymentWithoutApportionment(tcecv::db::Query &query, const QDate &inicio,
                                                                       const QDate &fim)
{
    return firstValue(query, paymentsWithoutApportionmentSql(), inicio, fim, u"ORDPG"_s);
}

std::optional<QString> ApportionmentCheck::apportionmentDifference(tcecv::db::Query &query, const QDate &inicio,
                                                                   const QDate &fim)
{
    return firstValue(query, apportionmentDifferencesSql(), inicio, fim, u"NEMPG"_s);
}

} // namespace tcecv::app
