// Statements as the reports send them (unqualified columns in joins, a filter spliced in,
// reserve conditions) prepare against the host schema: a column that two joined sources
// shared would fail with "Ambiguous field name".
#include "HostDatabase.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include <gtest/gtest.h>

using tcecv::testing::HostDatabase;

namespace {

// Each parameter is one statement's text. The test only prepares it, so no rows are needed and the
// schema-only shared database is enough. Preparing resolves every table, view, procedure and
// column name against the catalogue and fails on a name that is missing or ambiguous.
class QuotedStatementsTest : public ::testing::TestWithParam<const char *> {};

TEST_P(QuotedStatementsTest, Prepares)
{
    // exec() is never called, so statements with named parameters such as :DTINICIAL are prepared
    // with nothing bound.
    tcecv::db::Query q(HostDatabase::shared().connection());
    // Only DbError is caught here. Any other exception thrown by prepare escapes, and gtest
    // reports it as a failure of the case.
    try {
        q.prepare(QString::fromUtf8(GetParam()));
    } catch (const tcecv::db::DbError &e) {
        // The database's message comes first, then the whole statement, so a failing case can be
        // told apart from its many similar neighbours without counting parameter indices.
        FAIL() << e.message().toStdString() << "\n" << GetParam();
    }
}

// TEST_F on the parameterized class runs once and never calls GetParam. It backs up Prepares by
// showing that a column present in two joined sources really is refused.
TEST_F(QuotedStatementsTest, SharedUnqualifiedColumnIsRejected)
{
    // The check above is only worth something if Firebird refuses the ambiguous form.
    tcecv::db::Query q(HostDatabase::shared().connection());
    try {
        // FICHA exists in both DESPES and DESDIS, as the join condition shows, so the bare FICHA
        // in the select list cannot be resolved.
        q.prepare(QStringLiteral("SELECT FICHA FROM DESPES INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA"));
        // Reached only if prepare returns normally. FAIL() returns from the test at once.
        FAIL() << "an ambiguous column was accepted";
    } catch (const tcecv::db::DbError &e) {
        // The match ignores case but needs this phrase. A different wording of the error fails
        // here and prints the message that was received.
        EXPECT_TRUE(e.message().contains(QLatin1String("Ambiguous field name"), Qt::CaseInsensitive))
            << e.message().toStdString();
    }
}

// Some columns are read unqualified in joins and resolve only because a single source has them. ID
// comes from RATEIO_PAGAMENTO, since ORDPAG lacks it. EXTRA comes from DESDIS, since VIEWVAPAG
// lacks it. VADEM, TPEM and PKEMPA come from DESPES, since DESDIS lacks them. ForbiddenColumnsTest
// checks the same names from the schema side. Dates are written both as 'MM/DD/YYYY' and
// 'DD.MM.YYYY' literals and as parameters, and the alias form 'A. *' with a blank is included as
// the reports write it.
INSTANTIATE_TEST_SUITE_P(
    Reports, QuotedStatementsTest,
    ::testing::Values(
        // Month check: payments without apportionment; apportionment differences.
        "SELECT ORDPAG.ORDPG FROM ORDPAG LEFT JOIN RATEIO_PAGAMENTO RP ON RP.ORDPG=ORDPAG.ORDPG WHERE ID IS NULL "
        "AND ORDPAG.COMP='S' AND ORDPAG.DTPAG>='03/01/2007' AND ORDPAG.DTPAG<='03/31/2007'",
        "SELECT B.PKEMP,b.nempg,SUM(B.VALOR) RATEIO,(SELECT SUM(A.VAPAG) FROM DESSUB A WHERE A.DTPAG>='03/01/2007' "
        "AND A.DTPAG<='03/31/2007' AND A.PKEMP=B.PKEMP) DESSUB,SUM(B.VALOR) -(SELECT SUM(A.VAPAG) FROM DESSUB A "
        "WHERE A.PKEMP=B.PKEMP AND   A.DTPAG>='03/01/2007' AND A.DTPAG<='03/31/2007' ) DIF FROM RATEIO_PAGAMENTO B "
        "WHERE  B.DTLAN>='03/01/2007' AND B.DTLAN<='03/31/2007' AND ITEM <> '99999' GROUP BY 1,2 "
        "HAVING CAST(SUM(B.VALOR) AS NUMERIC(14,2)) <>CAST((SELECT SUM(A.VAPAG) FROM DESSUB A WHERE A.PKEMP=B.PKEMP "
        "AND A.DTPAG>='03/01/2007' AND A.DTPAG<='03/31/2007' ) AS  NUMERIC(14,2)) ",
        // Payments per cheque and per commitment, with the summary sums.
        "select A.dtpag, cheqord.conta, cheqord.cheqn, cheqord.valor, cheqord.ordpg, despes.produ, DESFOR.nome,"
        "despes.proc AS PROCESSO from cheqord INNER JOIN VIEWVAPAG_ORDPG('01.03.2007','31.03.2007') A ON "
        "A.ORDPG=CHEQORD.ORDPG INNER JOIN DESPES ON DESPES.PKEMP=A.PKEMP INNER JOIN DESFOR ON "
        "DESFOR.CODIF=DESPES.CODIF  AND DESPES.VINGRUPO LIKE '01%' ORDER BY DESPES.DTPAG ",
        "SELECT EXTRACT(DAY FROM A.DTPAG) DIA, DESPES.PROC PROCESSO, A.NEMPG, A.NUMSUB, DESPES.DATAE, "
        "(CASE WHEN DESDIS.BALCO LIKE '3211%' THEN 'RP' ELSE DESPES.TPEM END) TPEM, "
        "(CASE WHEN DESDIS.BALCO LIKE '3211%' THEN DESPES.CATEC_ANT ELSE DESPES.CATEC END) CATEC, "
        "(CASE WHEN DESDIS.BALCO LIKE '3211%' THEN SUBSTR(DESPES.CFPRO_ANT, 13, 16) ELSE DESDIS.PROJATIV END) PROJATIV, "
        "(SELECT FIRST 1 (CONTA) FROM CHEQORD WHERE ORDPG=A.ORDPG) CONTA, "
        "COALESCE(VIEWLIQ.DATAE, (SELECT FIRST 1 S.DATAE FROM DESSUB S WHERE S.PKEMP=A.PKEMP AND S.NUMSUB=A.NUMSUB)) VENCI, "
        "A.DTPAG, DESPES.CODIF, DESFOR.NOME, A.VAPAG, DESPES.SUBEM FROM VIEWVAPAG_ORDPG(:DTINICIAL,:DTFINAL) A "
        "INNER JOIN DESPES ON (DESPES.PKEMP=A.PKEMP) INNER JOIN DESFOR ON (DESFOR.CODIF=DESPES.CODIF) "
        "INNER JOIN DESDIS ON (DESDIS.FICHA=DESPES.FICHA) "
        "LEFT JOIN VIEWLIQ ON (VIEWLIQ.PKEMP=A.PKEMP AND VIEWLIQ.NUMSUB=A.NUMSUB) WHERE DESPES.VINGRUPO LIKE '01%'"
        "ORDER BY 1, 2, 3, 4",
        "SELECT SUM(VAPAG) PAGO FROM VIEWVAPAG A INNER JOIN DESDIS ON DESDIS.FICHA=A.FICHA WHERE EXTRA='S' AND "
        "DESDIS.BALCO NOT LIKE '3211%' AND  DTPAG>='03/01/2007' AND DTPAG<='03/31/2007'  AND A.VINGRUPO LIKE '01%'",
        // Budget evolution: changes, commitments, payments, liquidations, reserves, the item list.
        "select desald.ficha, sum(valor) as SuplePosAnt from desald  INNER JOIN DESDIS ON DESDIS.FICHA=DESALD.FICHA  "
        "AND DESDIS.VINGRUPO LIKE '01%' where VALOR>0  and extract(month from dtlan)< 3 group by desald.ficha "
        "order by desald.ficha ",
        "select ficha, sum(vadem) as EmpMes from despes where despes.vadem>0 and extract(month from datae)= 3  AND "
        "DESPES.VINGRUPO LIKE '01%' AND NOT TPEM='RD' AND  PKEMPA NOT IN (SELECT PKEMP FROM DESPES WHERE TPEM='RD')  "
        "group by ficha",
        "select VIEWVAPAG.ficha, sum(VIEWVAPAG.VAPAG) as PAGOMes from VIEWVAPAG INNER JOIN DESDIS ON DESDIS.FICHA = "
        "VIEWVAPAG.FICHA WHERE  extract(month from VIEWVAPAG.DTPAG) = 3   AND VIEWVAPAG.VINGRUPO LIKE '01%'  AND "
        "DESDIS.EXTRA = 'N' group by VIEWVAPAG.ficha",
        "select DESPES.ficha, sum(A.VADEM) as LIQMes from VIEWLIQ A INNER JOIN DESPES ON DESPES.PKEMP = A.PKEMP "
        "INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA  WHERE  extract(month from A.DATAE) = 3   AND "
        "A.VINGRUPO LIKE '01%'  AND DESDIS.EXTRA = 'N' group by DESPES.ficha",
        "select A.ficha, sum(A.VADEM) as RESERVAMes from DESPES A INNER JOIN DESDIS ON DESDIS.FICHA = A.FICHA WHERE  "
        "extract(month from A.DATAE) = 3   AND (A.TPEM='RD' OR  A.PKEMPA IN (SELECT PKEMP FROM DESPES WHERE "
        "TPEM='RD'))   AND DESDIS.EXTRA = 'N' group by A.ficha",
        "select codlo, poder, npoder, poder||orgao orgao, norgao, nunidade, funcao,nfuncao, projativ,nprojativ, ficha, "
        "cfpro,nacao, subfuncao,nsubfuncao, programa,nprograma, catec, dotac from viewdesdis  where extra = 'N'   "
        "AND viewdesdis.VINGRUPO LIKE '01%' order by codlo, cfpro, catec ",
        // Contracts, personnel expense, FUNDEF sums: reserve fragment unqualified in a join.
        "select despes.proc as numpro,DESPES.CODIF,DESFOR.Nome, despes.licit modlic, despes.numlic, despes.datae,"
        "despes.contrato, despes.produ  discr, despes.vadem valor from despes INNER JOIN DESDIS ON "
        "DESDIS.FICHA=DESPES.FICHA inner join desfor on desfor.codif=despes.codif where DESDIS.EXTRA='N' AND "
        "VADEM>0 AND LICIT IS NOT NULL AND extract(month from DESPES.datae)= 3 AND NOT TPEM='RD' AND  PKEMPA NOT "
        "IN (SELECT PKEMP FROM DESPES WHERE TPEM='RD') ",
        "select desdis.poder,desdis.orgao, sum(despes.vadem) as Empenhado from despes inner join desdis on "
        "despes.ficha=desdis.ficha where despes.datae>= '03/01/2007' and datae<= '03/31/2007'  AND NOT TPEM='RD' "
        "AND  PKEMPA NOT IN (SELECT PKEMP FROM DESPES WHERE TPEM='RD')  and (DESDIS.CATEC LIKE '3.1.90%' OR "
        "DESDIS.CATEC LIKE '3.1.91%' OR DESDIS.BALCO LIKE '3236%')  group by desdis.poder,desdis.orgao",
        "SELECT SUM(VADEM) AS EMPMES FROM DESPES INNER JOIN DESDIS ON DESDIS.FICHA=DESPES.FICHA WHERE NOT "
        "DESPES.TPEM='RD' AND PKEMPA NOT IN (SELECT PKEMP FROM DESPES WHERE TPEM='RD') AND DESDIS.TIPO='FM' AND "
        "DESPES.DATAE>='03/01/2007' AND DESPES.DATAE<='03/31/2007' ",
        // Revenue levels with the vinculo join; FUNDEF revenue accounts.
        " select n1 AS codre, nome1 AS nomre, sum(orcada_atual) AS previstoatu, sum(mes) AS nomes,  sum(atual) AS "
        "atemes from receita_nivel('01.03.2007', '31.03.2007')A  INNER JOIN RECDIS ON RECDIS.FICHA=A.FICHA  WHERE "
        "RECDIS.VINGRUPO LIKE '01%' group by n1, nome1 having nome1 is not null",
        "SELECT DISTINCT AGENCIA,DESCON.CONTA,RECUR,BANCO,TITCO FROM RECEIT INNER JOIN DESCON ON "
        "DESCON.CONTA=RECEIT.CONTA INNER JOIN CONPLA ON CONPLA.BALCO=DESCON.BALCO INNER JOIN RECDIS R ON "
        "R.FICHA=RECEIT.FICHA WHERE RECEIT.DTLAN<=:FIM AND (R.CODRE LIKE '1724%' OR R.CODRE LIKE '1325.01.02%')",
        // Vinculo look-up with an alias; health agreements list.
        "SELECT A. * FROM VINCODIGO A ORDER BY A.VINGRUPO, A.VINCODIGO",
        "select despes.nempg, despes.datae, cadconv.nome as convenio,despes.catec, desdis.projativ, despes.venci, "
        "despes.codif, desfor.nome, despes.vadem, despes.proc AS processo from despes inner join desfor ON "
        "desfor.codif = despes.codif left join desdis ON desdis.ficha = despes.ficha left join vincodigo ON "
        "despes.vingrupo = vincodigo.vingrupo AND despes.vincodigo = vincodigo.vincodigo left join cadconv ON "
        "cadconv.vingrupo = despes.vingrupo AND cadconv.vincodigo = despes.vincodigo where DESDIS.CFPRO LIKE '10%' "
        "AND vincodigo.tipo <> 'RP'  AND NOT DESPES.TPEM='RD' AND  DESPES.PKEMPA NOT IN (SELECT PKEMP FROM DESPES "
        "WHERE TPEM='RD')  AND despes.datae >= '03/01/2007'"));

} // namespace
