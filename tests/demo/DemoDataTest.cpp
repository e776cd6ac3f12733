/*
 * Checks the contents of the shared demo database, which is reached through
 * `SharedDemo::instance()`. The tests cover rows in each host table, balanced journal postings
 * with their opening and closing entries, and consistency among commitments, payments, orders,
 * cheques and bank balances. They also check the deliberate orphans and unused codes, the levels
 * of the revenue codes, the line filters of the annexes, the host routines, the volumes at scale
 * one and the index statistics. Each query is a read-only SELECT run through the small helpers in
 * the anonymous namespace. The month check rebuilds the main window's SQL from
 * `unapportionedOrdersSql` and `apportionmentDifferencesSql`.
 */
#include "SharedDemo.h"
#include "TableDigest.h"
#include "db/demo/MunicipalityBuilder.h"
#include "platform/db/Query.h"
#include <QDate>
#include <QSet>
#include <gtest/gtest.h>

using tcecv::demo::MunicipalityBuilder;
using tcecv::demo::test::SharedDemo;

namespace {

// All helpers and tests query through the one connection held by the SharedDemo singleton.
tcecv::db::Connection &db()
{
    return SharedDemo::instance().connection();
}

// Returns the first column of the first row, or an invalid QVariant when the query yields no row
// at all.
QVariant scalar(const QString &sql)
{
    tcecv::db::Query q(db());
    q.exec(sql);
    return q.next() ? q.value(0) : QVariant();
}

// An invalid QVariant converts to 0. So a query that returns no row, such as a HAVING without
// GROUP BY whose condition fails, counts as 0.
qint64 count(const QString &sql)
{
    return scalar(sql).toLongLong();
}

// Exact cents of a NUMERIC sum (0 for an empty sum).
qint64 cents(const QString &sql)
{
    tcecv::db::Query q(db());
    q.exec(sql);
    // A SQL SUM over no rows is NULL rather than 0, hence the isNull check.
    if (!q.next() || q.isNull(0))
        return 0;
    return q.numeric(0).toScaled(2);
}

// Formats dates month first, as the host's SQL strings expect: 1 March 2007 becomes '03/01/2007'.
QString mmddyyyy(const QDate &d)
{
    return d.toString(QStringLiteral("MM/dd/yyyy"));
}

// The month check's two statements, as the main window runs them.
QString unapportionedOrdersSql(const QDate &start, const QDate &end)
{
    // Both date bounds are inclusive. The left join followed by the `ID IS NULL` filter keeps
    // ORDPAG rows with `COMP='S'` that match no RATEIO_PAGAMENTO row. Column 0 is the order number
    // the test reads.
    return QStringLiteral("SELECT ORDPAG.ORDPG FROM ORDPAG LEFT JOIN RATEIO_PAGAMENTO RP ON RP.ORDPG=ORDPAG.ORDPG WHERE ID IS NULL "
                          "AND ORDPAG.COMP='S' AND ORDPAG.DTPAG>='%1' AND ORDPAG.DTPAG<='%2'")
        .arg(mmddyyyy(start), mmddyyyy(end));
}

QString apportionmentDifferencesSql(const QDate &start, const QDate &end)
{
    const QString s = mmddyyyy(start), e = mmddyyyy(end);
    // Groups RATEIO_PAGAMENTO rows of the range by PKEMP and nempg, leaving out ITEM '99999'. It
    // keeps a group only when its sum and the DESSUB VAPAG sum for the same PKEMP paid in the
    // range differ once both are cast to NUMERIC(14,2). The columns are PKEMP, nempg, RATEIO,
    // DESSUB and DIF, so index 4 holds RATEIO minus DESSUB.
    return QStringLiteral("SELECT B.PKEMP,b.nempg,SUM(B.VALOR) RATEIO,(SELECT SUM(A.VAPAG) FROM DESSUB A WHERE A.DTPAG>='") + s
        + QStringLiteral("' AND A.DTPAG<='") + e + QStringLiteral("' AND A.PKEMP=B.PKEMP) DESSUB,SUM(B.VALOR) -(SELECT SUM(A.VAPAG) ")
        + QStringLiteral("FROM DESSUB A WHERE A.PKEMP=B.PKEMP AND   A.DTPAG>='") + s + QStringLiteral("' AND A.DTPAG<='") + e
        + QStringLiteral("' ) DIF FROM RATEIO_PAGAMENTO B WHERE  B.DTLAN>='") + s + QStringLiteral("' AND B.DTLAN<='") + e
        + QStringLiteral("' AND ITEM <> '99999' GROUP BY 1,2 HAVING CAST(SUM(B.VALOR) AS NUMERIC(14,2)) <>CAST((SELECT SUM(A.VAPAG) "
                         "FROM DESSUB A WHERE A.PKEMP=B.PKEMP AND A.DTPAG>='")
        + s + QStringLiteral("' AND A.DTPAG<='") + e + QStringLiteral("' ) AS  NUMERIC(14,2)) ");
}

} // namespace

TEST(DemoData, EveryHostTableHasRows)
{
    // Every table named by `hostTables()` must hold at least one row, and a failure names the
    // table.
    for (const QString &table : tcecv::demo::test::hostTables())
        EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM ") + table), 0) << table.toStdString();
    // CADCLI must hold exactly one row, which the next test reads with a single next().
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CADCLI")), 1);
}

TEST(DemoData, EntityRowCarriesTheYearAndAccentedText)
{
    tcecv::db::Query q(db());
    q.exec(QStringLiteral("SELECT MEXER, CLNT1, CID, CONN, CON, PREN, PRE FROM CADCLI"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("2007"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("Prefeitura Municipal de São Sebastião do Vale"));
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("São Sebastião do Vale"));
    // Columns 3 to 6 (CONN, CON, PREN, PRE) are checked only for being non-empty.
    for (int i = 3; i < 7; ++i)
        EXPECT_FALSE(q.value(i).toString().isEmpty());
}

TEST(DemoData, JournalBalancesPerEntryAndOverall)
{
    // No IMP group may have debits that differ from its credits.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM (SELECT IMP FROM CONDIA GROUP BY IMP HAVING SUM(DEBIT) <> SUM(CREDI))")), 0);
    EXPECT_EQ(cents(QStringLiteral("SELECT SUM(DEBIT) - SUM(CREDI) FROM CONDIA")), 0);
    // A positive debit total keeps the zero checks above from passing on an empty journal.
    EXPECT_GT(cents(QStringLiteral("SELECT SUM(DEBIT) FROM CONDIA")), 0);
    // Every linkage balances on its own, so a journal filtered by linkage does too.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM (SELECT VINGRUPO, VINCODIGO FROM CONDIA GROUP BY 1, 2 "
                                   "HAVING SUM(DEBIT) <> SUM(CREDI))")),
              0);
    // Together with the next check, this makes each posting one-sided: exactly one of DEBIT and
    // CREDI is nonzero.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CONDIA WHERE DEBIT <> 0 AND CREDI <> 0")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CONDIA WHERE DEBIT = 0 AND CREDI = 0")), 0);
}

TEST(DemoData, JournalOpensOnFirstJanuaryAndClosesInDecember)
{
    struct Case { const char *sql; bool expectRows; };
    // A HAVING without GROUP BY returns no row when its condition fails, and count then gives 0. A
    // true expectRows on such a query therefore asserts that the condition holds. The dotted date
    // literals are read day first.
    const Case cases[] = {
        {"SELECT COUNT(*) FROM CONDIA WHERE DATAE = '01.01.2007' AND IE NOT IN (1, 2, 3)", false},
        {"SELECT COUNT(*) FROM CONDIA WHERE DATAE <> '01.01.2007' AND IE IN (1, 2, 3)", false},
        {"SELECT COUNT(*) FROM CONDIA WHERE IE IN (34, 35, 36) AND DATAE <> '31.12.2007'", false},
        {"SELECT COUNT(*) FROM CONDIA WHERE IE = 1", true},
        {"SELECT COUNT(*) FROM CONDIA WHERE IE = 2", true},
        {"SELECT COUNT(*) FROM CONDIA WHERE IE = 3", true},
        {"SELECT COUNT(*) FROM CONDIA WHERE IE = 34", true},
        {"SELECT COUNT(*) FROM CONDIA WHERE IE = 35", true},
        {"SELECT COUNT(*) FROM CONDIA WHERE IE = 36", true},
        {"SELECT COUNT(*) FROM CONDIA WHERE DATAE < '01.01.2007' OR DATAE > '31.12.2007'", false},
        // Opening balances that the trial balance compensates: 351101 debit, 361101 credit.
        {"SELECT COUNT(*) FROM CONDIA WHERE BALCO = '351101' AND IE = 1 HAVING SUM(DEBIT) > SUM(CREDI)", true},
        {"SELECT COUNT(*) FROM CONDIA WHERE BALCO = '361101' AND IE = 1 HAVING SUM(CREDI) > SUM(DEBIT)", true},
        // Realizable and permanent accounts with independent ('(IEO)') and resulting entries.
        {"SELECT COUNT(*) FROM CONDIA WHERE BALCO LIKE '313%' AND DATAE > '01.01.2007'", true},
        {"SELECT COUNT(*) FROM CONDIA WHERE BALCO LIKE '33%' AND UPPER(DISCRI) LIKE '(IEO)'", true},
        {"SELECT COUNT(*) FROM CONDIA WHERE BALCO LIKE '33%' AND DATAE > '01.01.2007' AND UPPER(DISCRI) NOT LIKE '(IEO)'", true},
        {"SELECT COUNT(*) FROM CONDIA WHERE BALCO LIKE '333%' AND TITCO IS NOT NULL", true},
    };
    // A count above zero must match expectRows, and a failure prints the SQL.
    for (const Case &c : cases)
        EXPECT_EQ(count(QString::fromUtf8(c.sql)) > 0, c.expectRows) << c.sql;
    // After the journal's own closing, result and budget accounts are settled.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM (SELECT BALCO FROM CONDIA WHERE BALCO STARTING WITH '4' "
                                   "AND BALCO NOT IN ('451101', '461101') GROUP BY BALCO HAVING SUM(DEBIT) <> SUM(CREDI))")),
              0);
    // Account 325101 must end with credits equal to debits.
    EXPECT_EQ(cents(QStringLiteral("SELECT SUM(CREDI) - SUM(DEBIT) FROM CONDIA WHERE BALCO = '325101'")), 0);
}

TEST(DemoData, AccountsOfTheTrialBalanceClosingAreInTheChartAndPosted)
{
    // The closing entries that the trial balance generates post to these accounts, and the
    // journal's own closing of 31 December goes through them too.
    const char *const accounts[] = {"351101", "361101", "391101", "491101", "451101", "461101", "163101", "153101",
                                    "161101", "151101", "325101", "321102", "321104", "321105", "242101", "241101",
                                    "132101", "142101"};
    // Each listed account must appear exactly once in CONPLA and have at least one posting in
    // CONDIA.
    for (const char *a : accounts) {
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CONPLA WHERE BALCO = '%1'").arg(QLatin1String(a))), 1) << a;
        EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM CONDIA WHERE BALCO = '%1'").arg(QLatin1String(a))), 0) << a;
    }
    // The budget result of each linkage goes to the surplus or the deficit account.
    EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM CONDIA WHERE BALCO IN ('132101', '142101') AND IE = 36")), 0);
}

TEST(DemoData, EveryContractHasItsOwnMemorandumAccounts)
{
    // Eleven contracts per unit of scale, each with a pair of accounts signed and carried out in the year.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CONPLA WHERE BALCO STARTING WITH '193' AND BALCO <> '193000'")), 11);
    // The 293 accounts mirror the 193 ones, excluding the 293000 row.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CONPLA WHERE BALCO STARTING WITH '293' AND BALCO <> '293000'")), 11);
    // Every one of the 11 + 11 accounts must have at least one posting, giving 22 distinct
    // accounts.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(DISTINCT BALCO) FROM CONDIA WHERE BALCO STARTING WITH '193' OR BALCO STARTING WITH '293'")),
              22);
    // Entries with IE 24 must fall strictly inside the year, never on 1 January or 31 December.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CONDIA WHERE IE = 24 AND (DATAE <= '01.01.2007' OR DATAE >= '31.12.2007')")),
              0);
    // What is signed and not yet carried out stays open: the memorandum system balances.
    EXPECT_EQ(cents(QStringLiteral("SELECT SUM(DEBIT) - SUM(CREDI) FROM CONDIA WHERE BALCO STARTING WITH '19' OR BALCO STARTING WITH '29'")),
              0);
}

TEST(DemoData, MonthCheckFindsOnlyTheDeliberateProblems)
{
    // Only the month returned by `problemMonth()` may produce findings. Every other month must
    // come out clean.
    const int problem = MunicipalityBuilder::problemMonth();
    for (int m = 1; m <= 12; ++m) {
        // January's window starts on the 2nd, so 1 January is left out. For m = 2 the window is
        // 2007-02-01 to 2007-02-28.
        const QDate first(2007, m, m == 1 ? 2 : 1);
        const QDate last(2007, m, first.daysInMonth());
        tcecv::db::Query orders(db());
        orders.exec(unapportionedOrdersSql(first, last));
        QList<int> found;
        while (orders.next())
            found << orders.value(0).toInt();
        tcecv::db::Query differences(db());
        differences.exec(apportionmentDifferencesSql(first, last));
        QList<qint64> dif;
        QList<int> pkemps;
        while (differences.next()) {
            pkemps << differences.value(0).toInt();
            // Column 4 is DIF, taken in cents.
            dif << differences.numeric(4).toScaled(2);
        }
        // Outside the problem month, both statements must return no rows.
        if (m != problem) {
            EXPECT_TRUE(found.isEmpty()) << "month " << m;
            EXPECT_TRUE(dif.isEmpty()) << "month " << m;
            continue;
        }
        // The problem month must show exactly one order without apportionment and one PKEMP group
        // with a difference.
        ASSERT_EQ(found.size(), 1);
        ASSERT_EQ(dif.size(), 1);
        // DIF is apportioned minus paid, so a negative `problemDifference()` means less was
        // apportioned than was paid.
        EXPECT_EQ(dif.front(), -MunicipalityBuilder::problemDifference());
        // The order without apportionment did pay something, by cheque.
        EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM DESSUB WHERE ORDPG = %1 AND VAPAG > 0").arg(found.front())), 0);
        // The unapportioned order must also have at least one cheque in CHEQORD.
        EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM CHEQORD WHERE ORDPG = %1").arg(found.front())), 0);
        // The month also holds an order out of the check and a line the check leaves out.
        EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM ORDPAG WHERE COMP <> 'S' AND EXTRACT(MONTH FROM DTPAG) = %1").arg(m)), 0);
        // The row with COMP other than 'S' and the line with ITEM '99999' both exist in the month,
        // yet the checks above found nothing from them. This shows the COMP='S' and ITEM <>
        // '99999' filters exclude them.
        EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM RATEIO_PAGAMENTO WHERE ITEM = '99999' AND EXTRACT(MONTH FROM DTLAN) = %1")
                            .arg(m)),
                  0);
    }
}

// Restos a pagar payments with the account of their order's cheques.
#define RESTOS_PAID                                                                                                      \
    "DESSUB S JOIN DESPES E ON E.PKEMP = S.PKEMP JOIN DESDIS D ON D.FICHA = E.FICHA JOIN CHEQORD C ON C.ORDPG = S.ORDPG " \
    "JOIN DESCON K ON K.CONTA = C.CONTA AND D.BALCO LIKE '3211%'"

TEST(DemoData, CommitmentsPaymentsAndOrdersAreConsistent)
{
    struct Case { const char *what; const char *sql; };
    // Each query counts rows that break one rule, so every count must be zero. The label names the
    // rule on failure.
    const Case mustBeZero[] = {
        {"NULL flags", "SELECT COUNT(*) FROM DESPES WHERE PKEMPA IS NULL OR TPEM IS NULL OR TIPO IS NULL OR INCORPA IS NULL "
                       "OR VINGRUPO IS NULL OR VINCODIGO IS NULL"},
        {"reserve with key 0", "SELECT COUNT(*) FROM DESPES WHERE TPEM = 'RD' AND PKEMP = 0"},
        {"annulment without its commitment",
         "SELECT COUNT(*) FROM DESPES A LEFT JOIN DESPES O ON O.PKEMP = A.PKEMPA WHERE A.PKEMPA <> 0 "
         "AND (O.PKEMP IS NULL OR O.FICHA <> A.FICHA OR A.VADEM >= 0 OR O.PKEMPA <> 0)"},
        {"annulled more than committed",
         "SELECT COUNT(*) FROM DESPES O WHERE O.PKEMPA = 0 AND O.ANULA <> "
         "COALESCE((SELECT -SUM(A.VADEM) FROM DESPES A WHERE A.PKEMPA = O.PKEMP), 0)"},
        {"liquidated beyond the net commitment",
         "SELECT COUNT(*) FROM DESPES O WHERE O.PKEMPA = 0 AND (SELECT SUM(S.VALIQ) FROM DESSUB S WHERE S.PKEMP = O.PKEMP) > "
         "O.VADEM - O.ANULA"},
        {"paid more than liquidated", "SELECT COUNT(*) FROM DESSUB WHERE VAPAG > VALIQ OR (VAPAG <> 0 AND DTPAG IS NULL)"},
        {"paid before liquidated", "SELECT COUNT(*) FROM DESSUB WHERE DTPAG < DATAE"},
        {"payment without order", "SELECT COUNT(*) FROM DESSUB S LEFT JOIN ORDPAG O ON O.ORDPG = S.ORDPG "
                                  "WHERE S.VAPAG <> 0 AND (O.ORDPG IS NULL OR O.DTPAG <> S.DTPAG)"},
        {"order with cheques on two accounts",
         "SELECT COUNT(*) FROM (SELECT ORDPG FROM CHEQORD GROUP BY ORDPG HAVING COUNT(DISTINCT CONTA) > 1)"},
        {"cheques not matching the payments",
         "SELECT COUNT(*) FROM (SELECT C.ORDPG FROM CHEQORD C GROUP BY C.ORDPG "
         "HAVING SUM(C.VALOR) <> (SELECT SUM(S.VAPAG) FROM DESSUB S WHERE S.ORDPG = C.ORDPG))"},
        {"apportionment on another account",
         "SELECT COUNT(*) FROM RATEIO_PAGAMENTO R JOIN CHEQORD C ON C.ORDPG = R.ORDPG WHERE C.CONTA <> R.CONTA"},
        {"payment outside the year", "SELECT COUNT(*) FROM DESSUB WHERE DTPAG < '01.01.2007' OR DTPAG > '31.12.2007'"},
        {"bank balance not matching the movements",
         "SELECT COUNT(*) FROM DESCON D WHERE D.SALDO <> (SELECT SUM(M.CREDI - M.DEBIT) FROM ORDCAI M WHERE M.CONTA = D.CONTA)"},
        {"overdrawn account", "SELECT COUNT(*) FROM DESCON WHERE SALDO < 0"},
        {"stock issued beyond receipts",
         "SELECT COUNT(*) FROM (SELECT CADPRO FROM ICADREQ GROUP BY CADPRO HAVING SUM(QUAN2) > SUM(QUAN1))"},
    };
    for (const Case &c : mustBeZero)
        EXPECT_EQ(count(QString::fromUtf8(c.sql)), 0) << c.what;

    // Each count must be positive. The `COUNT(DISTINCT ...) - N` queries are positive only with
    // more than N distinct values. "Every area" needs all five TIPO values, because 5 - 4 = 1.
    // "Tenders" needs at least five distinct LICIT values. "December" needs all four education
    // TIPO values. The RESTOS_PAID joins are spliced in by adjacent string-literal concatenation,
    // and the `BALCO LIKE '3211%'` filter sits inside the last join condition.
    const Case mustExist[] = {
        {"every area", "SELECT COUNT(DISTINCT TIPO) - 4 FROM DESDIS WHERE TIPO IN ('EI', 'EF', 'FM', 'FO', 'SD')"},
        {"budgetary and extra items", "SELECT COUNT(DISTINCT EXTRA) - 1 FROM DESDIS"},
        {"restos a pagar items paid", "SELECT COUNT(*) FROM VIEWVAPAG A JOIN DESDIS D ON D.FICHA = A.FICHA WHERE D.BALCO LIKE '3211%'"},
        {"'3236' items paid", "SELECT COUNT(*) FROM VIEWVAPAG A JOIN DESDIS D ON D.FICHA = A.FICHA WHERE D.BALCO LIKE '3236%'"},
        {"health items 12x and 13x", "SELECT COUNT(DISTINCT SUBSTRING(SUBFUNCAO FROM 1 FOR 2)) - 1 FROM DESDIS "
                                     "WHERE FUNCAO = '10' AND (SUBFUNCAO LIKE '12%' OR SUBFUNCAO LIKE '13%')"},
        {"sub-commitments", "SELECT COUNT(*) FROM DESSUB WHERE NUMSUB > 1"},
        {"reserves", "SELECT COUNT(*) FROM DESPES WHERE TPEM = 'RD' AND PKEMPA = 0"},
        {"rows derived from reserves", "SELECT COUNT(*) FROM DESPES WHERE PKEMPA IN (SELECT PKEMP FROM DESPES WHERE TPEM = 'RD')"},
        {"annulments of ordinary commitments", "SELECT COUNT(*) FROM DESPES WHERE PKEMPA <> 0 AND TPEM <> 'RD'"},
        {"orders with two cheques", "SELECT COUNT(*) FROM (SELECT ORDPG FROM CHEQORD GROUP BY ORDPG HAVING COUNT(*) > 1)"},
        {"orders without cheques", "SELECT COUNT(*) FROM ORDPAG O WHERE NOT EXISTS (SELECT 1 FROM CHEQORD C WHERE C.ORDPG = O.ORDPG)"},
        {"unpaid at year end", "SELECT COUNT(*) FROM CALCULA_SITUACAO('31.12.2007') WHERE VADEM - VAPAG > 0 AND TPEM <> 'RD'"},
        {"tenders", "SELECT COUNT(DISTINCT LICIT) - 4 FROM DESPES WHERE LICIT IS NOT NULL"},
        {"non-incorporable works", "SELECT COUNT(*) FROM DESPES WHERE CATEC LIKE '4.4.90.51%' AND INCORPA <> 'S'"},
        {"item created by a decree", "SELECT COUNT(*) FROM DESDIS D WHERE D.DOTAC = 0 AND D.EXTRA = 'N' "
                                     "AND EXISTS (SELECT 1 FROM DESALD A WHERE A.FICHA = D.FICHA AND A.IE = 2)"},
        {"reallocation decree", "SELECT COUNT(*) FROM CADDECRETO WHERE SUBSTRING(HISTORICO FROM 1 FOR 13) = 'Remanejamento'"},
        {"agreement received", "SELECT COUNT(*) FROM RECEIT R JOIN RECDIS D ON D.FICHA = R.FICHA JOIN CADCONV C "
                               "ON C.VINGRUPO = D.VINGRUPO AND C.VINCODIGO = D.VINCODIGO WHERE C.TIPO = 'CO' "
                               "AND (D.CODRE LIKE '176%' OR D.CODRE LIKE '247%')"},
        {"FUNDEF revenue", "SELECT COUNT(*) FROM RECEIT R JOIN RECDIS D ON D.FICHA = R.FICHA WHERE D.CODRE LIKE '1724%' "
                           "OR (D.CODRE LIKE '1325.01.02%' AND D.TIPO = 'FU')"},
        {"revenue deductions", "SELECT COUNT(*) FROM RECEIT WHERE VAREC < 0"},
        {"bank groups", "SELECT COUNT(*) FROM CONPLA WHERE BALCO LIKE '31__00'"},
        {"health restos paid from own accounts", "SELECT COUNT(*) FROM " RESTOS_PAID " WHERE E.TIPO = 'SD' AND K.TIPO = 'SA'"},
        {"health restos paid from set-aside accounts", "SELECT COUNT(*) FROM " RESTOS_PAID " WHERE E.TIPO = 'SD' AND K.TIPO = 'SD'"},
        {"education restos paid from own accounts",
         "SELECT COUNT(*) FROM " RESTOS_PAID " WHERE E.TIPO IN ('EI', 'EF') AND K.TIPO = 'EA'"},
        {"education restos paid from set-aside accounts",
         "SELECT COUNT(*) FROM " RESTOS_PAID " WHERE E.TIPO IN ('EI', 'EF') AND K.TIPO = 'ED'"},
        {"FUNDEF restos paid", "SELECT COUNT(*) FROM " RESTOS_PAID " WHERE E.TIPO IN ('FM', 'FO') AND K.TIPO = 'FA'"},
        {"FUNDEF restos paid from other accounts",
         "SELECT COUNT(*) FROM " RESTOS_PAID " WHERE E.TIPO IN ('FM', 'FO') AND K.TIPO <> 'FA'"},
        {"education restos paid in December",
         "SELECT COUNT(DISTINCT E.TIPO) - 3 FROM " RESTOS_PAID " WHERE S.DTPAG >= '01.12.2007' AND E.TIPO IN ('EI', 'EF', 'FM', 'FO')"},
        {"warehouse movements both ways", "SELECT COUNT(*) FROM ICADREQ WHERE QUAN1 > 0 AND EXISTS "
                                          "(SELECT 1 FROM ICADREQ B WHERE B.CADPRO = ICADREQ.CADPRO AND B.QUAN2 > 0)"},
    };
    for (const Case &c : mustExist)
        EXPECT_GT(count(QString::fromUtf8(c.sql)), 0) << c.what;
}

TEST(DemoData, ClassificationsHaveDeliberateOrphansAndUnusedCodes)
{
    struct Case { const char *what; const char *sql; };
    // These gaps are deliberate, so each count must be above zero.
    const Case cases[] = {
        {"code without group", "SELECT COUNT(*) FROM VINCODIGO C WHERE NOT EXISTS (SELECT 1 FROM VINGRUPO G WHERE G.VINGRUPO = C.VINGRUPO)"},
        {"posting to an account outside the chart",
         "SELECT COUNT(*) FROM CONDIA D WHERE NOT EXISTS (SELECT 1 FROM CONPLA P WHERE P.BALCO = D.BALCO)"},
        {"bank outside BANCOS", "SELECT COUNT(*) FROM DESCON D WHERE NOT EXISTS (SELECT 1 FROM BANCOS B WHERE B.BANCO = D.BANCO)"},
        {"organ outside TABORGAO", "SELECT COUNT(*) FROM DESDIS D WHERE NOT EXISTS "
                                   "(SELECT 1 FROM TABORGAO O WHERE O.PODER = D.PODER AND O.ORGAO = D.ORGAO)"},
        {"element outside TABCATEC", "SELECT COUNT(*) FROM DESDIS D WHERE NOT EXISTS (SELECT 1 FROM TABCATEC T WHERE T.CATEC = D.CATEC)"},
        {"unit outside TABUNIDADE", "SELECT COUNT(*) FROM DESDIS D WHERE NOT EXISTS (SELECT 1 FROM TABUNIDADE U WHERE U.CODLO = D.CODLO)"},
        {"project outside TABPROJATIV",
         "SELECT COUNT(*) FROM DESDIS D WHERE NOT EXISTS (SELECT 1 FROM TABPROJATIV P WHERE P.PROJATIV = D.PROJATIV)"},
        {"unused linkage code",
         "SELECT COUNT(*) FROM VINCODIGO C WHERE NOT EXISTS (SELECT 1 FROM DESDIS D WHERE D.VINGRUPO = C.VINGRUPO AND "
         "D.VINCODIGO = C.VINCODIGO) AND NOT EXISTS (SELECT 1 FROM RECDIS R WHERE R.VINGRUPO = C.VINGRUPO AND R.VINCODIGO = "
         "C.VINCODIGO) AND NOT EXISTS (SELECT 1 FROM DESPES E WHERE E.VINGRUPO = C.VINGRUPO AND E.VINCODIGO = C.VINCODIGO)"},
        {"unused group", "SELECT COUNT(*) FROM VINGRUPO G WHERE NOT EXISTS (SELECT 1 FROM VINCODIGO C WHERE C.VINGRUPO = G.VINGRUPO)"},
        {"restos-a-pagar linkage type", "SELECT COUNT(*) FROM VINCODIGO WHERE TIPO = 'RP'"},
    };
    for (const Case &c : cases)
        EXPECT_GT(count(QString::fromUtf8(c.sql)), 0) << c.what;
    // Every VINCODIGO row's two keys must be exactly three characters long.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM VINCODIGO WHERE CHAR_LENGTH(VINCODIGO) <> 3 OR CHAR_LENGTH(VINGRUPO) <> 3")), 0);
}

TEST(DemoData, RevenueCodesExistAtEveryLevel)
{
    // Gathers every RECTAB code, so that each RECDIS code can be checked against the set.
    QSet<QString> codes;
    tcecv::db::Query t(db());
    t.exec(QStringLiteral("SELECT CODRE FROM RECTAB"));
    while (t.next())
        codes.insert(t.value(0).toString());
    tcecv::db::Query d(db());
    d.exec(QStringLiteral("SELECT CODRE FROM RECDIS"));
    int items = 0;
    while (d.next()) {
        const QString c = d.value(0).toString();
        // Each code must have 13 characters before it is cut into levels.
        ASSERT_EQ(c.size(), 13) << c.toStdString();
        ++items;
        // 'd000.00.00.00', 'dd00...', 'ddd0...', 'dddd.00.00.00', 'dddd.dd.00.00', 'dddd.dd.dd.00', full.
        const QString levels[] = {c.left(1) + QStringLiteral("000.00.00.00"), c.left(2) + QStringLiteral("00.00.00.00"),
                                  c.left(3) + QStringLiteral("0.00.00.00"),  c.left(4) + QStringLiteral(".00.00.00"),
                                  c.left(7) + QStringLiteral(".00.00"),      c.left(10) + QStringLiteral(".00"), c};
        // For a code "1234.56.78.90", the required levels are "1000.00.00.00", "1200.00.00.00",
        // "1230.00.00.00", "1234.00.00.00", "1234.56.00.00", "1234.56.78.00" and the code itself.
        for (const QString &level : levels)
            EXPECT_TRUE(codes.contains(level)) << c.toStdString() << " needs " << level.toStdString();
    }
    // Requiring more than 10 items keeps the loop from passing on an almost empty RECDIS.
    EXPECT_GT(items, 10);
}

TEST(DemoData, LineDefinitionsGiveFiguresInEveryAnnex)
{
    // Each condition is spliced into the sums as the annexes do; a heading has none.
    tcecv::db::Query lines(db());
    // 'E' and 'S' tag the CVE1 and CVS1 lines. FILTRO is a SQL condition appended after the AND of
    // each sum.
    lines.exec(QStringLiteral("SELECT 'E', ANEXO, ORDEM, FILTRO FROM CVE1 UNION ALL SELECT 'S', ANEXO, ORDEM, FILTRO FROM CVS1"));
    int checked = 0;
    while (lines.next()) {
        const QString filter = lines.value(3).toString();
        if (filter.trimmed().isEmpty())
            continue;
        const QString anexo = lines.value(1).toString();
        // Labels the line as table tag, annex and order. For example, 'S', '2' and '7' give
        // "S2/7".
        const QString where = lines.value(0).toString() + anexo + '/' + lines.value(2).toString();
        // Annex 1 lines must give March revenue. The other lines must give nonzero commitments,
        // liquidations and payments up to year end.
        if (anexo == QLatin1String("1")) {
            EXPECT_NE(cents(QStringLiteral("SELECT SUM(RECEIT.VAREC) AS MES FROM RECEIT INNER JOIN RECDIS ON RECDIS.FICHA=RECEIT.FICHA  "
                                           "WHERE EXTRACT(MONTH FROM RECEIT.DTLAN) = 3 AND  ")
                          + filter),
                      0)
                << where.toStdString();
        } else {
            // Leaves out 'RD' rows and rows whose PKEMPA points to an 'RD' row.
            EXPECT_NE(cents(QStringLiteral("SELECT SUM(VADEM) AS EMPANO FROM DESPES INNER JOIN DESDIS ON DESDIS.FICHA=DESPES.FICHA "
                                           "WHERE NOT DESPES.TPEM='RD' AND PKEMPA NOT IN (SELECT PKEMP FROM DESPES WHERE TPEM='RD') AND ")
                          + filter + QStringLiteral("  AND DESPES.DATAE<='12/31/2007' ")),
                      0)
                << where.toStdString();
            EXPECT_NE(cents(QStringLiteral("SELECT SUM(VIEWLIQ.VADEM) AS LIQANO FROM VIEWLIQ INNER JOIN DESPES ON DESPES.PKEMP=VIEWLIQ.PKEMP "
                                           "INNER JOIN DESDIS ON DESDIS.FICHA=DESPES.FICHA WHERE ")
                          + filter + QStringLiteral(" AND  VIEWLIQ.DATAE<='12/31/2007' ")),
                      0)
                << where.toStdString();
            EXPECT_NE(cents(QStringLiteral("SELECT SUM(VIEWVAPAG.VAPAG) AS PAGANO FROM VIEWVAPAG INNER JOIN DESPES ON "
                                           "DESPES.PKEMP=VIEWVAPAG.PKEMP INNER JOIN DESDIS ON DESDIS.FICHA=DESPES.FICHA WHERE ")
                          + filter + QStringLiteral(" AND  VIEWVAPAG.DTPAG<='12/31/2007' ")),
                      0)
                << where.toStdString();
        }
        ++checked;
    }
    // At least 21 lines must carry a filter.
    EXPECT_GT(checked, 20);
}

TEST(DemoData, HostRoutinesSeeTheMonth)
{
    // Each host procedure over March 2007 must return a positive sum or, for `VIEWVAPAG_ORDPG`, at
    // least one row.
    EXPECT_GT(cents(QStringLiteral("SELECT SUM(EMPMES) FROM DESPESA_NIVEL('01.03.2007', '31.03.2007')")), 0);
    EXPECT_GT(cents(QStringLiteral("SELECT SUM(PAGOMES) FROM DESPESA_NIVEL('01.03.2007', '31.03.2007')")), 0);
    EXPECT_GT(cents(QStringLiteral("SELECT SUM(LIQATUAL) FROM DESPESA_NIVEL('01.03.2007', '31.03.2007')")), 0);
    EXPECT_GT(cents(QStringLiteral("SELECT SUM(MES) FROM RECEITA_NIVEL('01.03.2007', '31.03.2007')")), 0);
    EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM VIEWVAPAG_ORDPG('01.03.2007', '31.03.2007')")), 0);
}

TEST(DemoData, ScaleOneIsOneHundredthOfTheBenchmarkYear)
{
    // Volumes grow linearly with the scale: scale 100 then reaches 200 000 payments and
    // 1 000 000 journal postings.
    EXPECT_GE(count(QStringLiteral("SELECT COUNT(*) FROM DESSUB WHERE VAPAG <> 0")), 2000);
    EXPECT_GE(count(QStringLiteral("SELECT COUNT(*) FROM CONDIA")), 10000);
}

TEST(DemoData, IndexesCarryTheSelectivityOfTheLoadedRows)
{
    // As after a restore: the optimizer must not take the indexes created on empty tables for
    // perfectly selective ones.
    QList<std::pair<QString, QString>> indexes; // index, table
    {
        tcecv::db::Query q(db());
        // Lists user indexes only: RDB$SYSTEM_FLAG is 0 or NULL. TRIM removes the padding of the
        // name fields.
        q.exec(QStringLiteral("SELECT TRIM(RDB$INDEX_NAME), TRIM(RDB$RELATION_NAME) FROM RDB$INDICES "
                              "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1"));
        while (q.next())
            indexes.append({q.value(0).toString(), q.value(1).toString()});
    }
    ASSERT_FALSE(indexes.isEmpty());
    for (const auto &[index, table] : indexes) {
        // Indexes on empty tables are skipped, since they cannot carry selectivity. The table name
        // is quoted so it is matched exactly.
        if (count(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table)) == 0)
            continue;
        // Every index on a table with rows must hold a selectivity above zero.
        EXPECT_GT(scalar(QStringLiteral("SELECT RDB$STATISTICS FROM RDB$INDICES WHERE RDB$INDEX_NAME = '%1'").arg(index))
                      .toDouble(),
                  0.0)
            << index.toStdString();
    }
    // A single-column index: one over the number of distinct keys.
    const double distinct = double(count(QStringLiteral("SELECT COUNT(DISTINCT FICHA) FROM DESPES")));
    // If DESPES has 250 distinct FICHA values, the expected value is 1 / 250 = 0.004, within 1e-9.
    EXPECT_NEAR(scalar(QStringLiteral("SELECT RDB$STATISTICS FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IDX_DESPES_FICHA'"))
                    .toDouble(),
                1.0 / distinct, 1e-9);
}
