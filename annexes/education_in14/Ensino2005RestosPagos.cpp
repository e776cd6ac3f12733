/*
 * Builds the SQL text of the restos-paid lists. Each row is a commitment whose DESDIS.BALCO begins
 * with 3211, joined to its supplier, its budget item and the payments VIEWVAPAG_ORDPG returns for
 * :INICIO and :FIM. A row is kept only when the first cheque account is among the accounts of a
 * given DESCON.TIPO. Both statements splice RestosPagos::firstChequeAccount() twice, once as the
 * CONTA column and once in that filter. RECUR labels each row's type.
 */
#include "Ensino2005RestosPagos.h"

namespace tcecv::annexes {

using tcecv::frame::RestosPagos;

// Within a payment date (or a type) the engine keeps no order of its own: the order, the
// commitment and the sub-commitment settle it, so that a report reads the same on every run.

QString Ensino2005RestosPagos::educationStatement(const QString &accountType)
{
    // Only the last literal goes through arg, so the % in LIKE '3211%' is never read as a
    // placeholder. accountType is spliced between quotes as given: "EA" yields DESCON.TIPO='EA'.
    return QStringLiteral("SELECT A.NEMPG, A.NUMSUB,DESPES.PROC AS PROCESSO,A.DTPAG,\n       ")
           + RestosPagos::firstChequeAccount()
           + QStringLiteral(" AS CONTA,\n"
                            "       A.VAPAG, DESPES.VADEM, A.ORDPG ,DESFOR.NOME,\n"
                            "       DESPES.CATEC_ANT AS CATEC, DESPES.CFPRO_ANT AS CFPRO,\n"
                            "       LTRIM((CASE WHEN DESPES.TIPO = 'EI' THEN 'EI - ENS. INFANTIL' ELSE '' END) ||\n"
                            "       (CASE WHEN DESPES.TIPO = 'EF' THEN 'EF - ENS. FUNDAMENTAL' ELSE '' END) ||\n"
                            "       (CASE WHEN DESPES.TIPO NOT IN ('EI', 'EF') THEN 'EO - ENS. OUTROS' ELSE '' END)) AS RECUR\n"
                            "FROM DESPES\n"
                            "INNER JOIN DESFOR ON DESFOR.CODIF=DESPES.CODIF\n"
                            "INNER JOIN DESDIS ON DESDIS.FICHA=DESPES.FICHA\n"
                            "INNER JOIN VIEWVAPAG_ORDPG(:INICIO, :FIM) A ON A.PKEMP=DESPES.PKEMP\n"
                            "WHERE\n"
                            "  DESDIS.BALCO LIKE '3211%' AND DESPES.TIPO IN ('EI','EF')\n"
                            "  AND ")
           + RestosPagos::firstChequeAccount()
           + QStringLiteral(" IN (SELECT DESCON.CONTA FROM DESCON WHERE DESCON.TIPO='%1')\n"
                            "ORDER BY A.DTPAG, A.ORDPG, A.NEMPG, A.NUMSUB")
                 .arg(accountType);
}

QString Ensino2005RestosPagos::fundefStatement(const QString &accountCondition)
{
    // accountCondition carries its own operator and quotes: "<> 'FA'" yields DESCON.TIPO <> 'FA'.
    // The (60%) and (40%) labels sit in an earlier literal than the one passed to arg, so they
    // stay as written. In RECUR only the CASE matching the type is non-empty. DESPES.TIPO leads
    // the order, which puts FM rows before FO rows.
    return QStringLiteral("SELECT A.NEMPG,A.NUMSUB,DESPES.PROC AS PROCESSO,A.DTPAG,\n       ")
           + RestosPagos::firstChequeAccount()
           + QStringLiteral(" AS CONTA,\n"
                            "       A.VAPAG, DESPES.VADEM, A.ORDPG, DESFOR.NOME,\n"
                            "       DESPES.CATEC_ANT AS CATEC,DESPES.CFPRO_ANT AS CFPRO,\n"
                            "       LTRIM((CASE WHEN DESPES.TIPO = 'FM' THEN 'FM - FUNDEF MAGIST. (60%)' ELSE '' END)\n"
                            "       || (CASE WHEN DESPES.TIPO = 'FO' THEN 'FO - FUNDEF OUTROS (40%)' ELSE '' END)) AS RECUR\n"
                            "FROM DESPES\n"
                            "INNER JOIN DESFOR ON DESFOR.CODIF=DESPES.CODIF\n"
                            "INNER JOIN DESDIS ON DESDIS.FICHA=DESPES.FICHA\n"
                            "INNER JOIN VIEWVAPAG_ORDPG(:INICIO,:FIM) A ON A.PKEMP=DESPES.PKEMP\n"
                            "WHERE  DESDIS.BALCO LIKE '3211%' AND DESPES.TIPO IN ('FM','FO')\n"
                            "AND ")
           + RestosPagos::firstChequeAccount()
           + QStringLiteral(" IN (SELECT DESCON.CONTA FROM DESCON WHERE DESCON.TIPO %1)\n"
                            "ORDER BY DESPES.TIPO, A.DTPAG, A.ORDPG, A.NEMPG, A.NUMSUB")
                 .arg(accountCondition);
}

} // namespace tcecv::annexes
