// The expense-side host routines on a small hand-made year (2007):
//
//  item 10 (budgetary, organ 02/001):
//    commitment 1  'OR' 15 Jan  1000.00, annulled by 3 on 20 Mar (-200.00);
//                  liquidated 600.00 on 1 Feb, paid 600.00 on 20 Feb (order 100)
//    commitment 2  'ES'  5 Mar   500.00; sub 1: liquidated 300.00 on 6 Mar, paid on 10 Mar
//                  (order 101); sub 2: liquidated 200.00 on 28 Mar, unpaid
//  item 20 (budgetary, organ 02/002):
//    commitment 4  'RD' (reserve) 10 Feb 300.00, annulled by 5 on 25 Mar (-100.00; own type 'OR')
//    commitment 6  'GL'  2 Apr    50.00, liquidated 3 Apr, paid 5 Apr (order 102)
//  item 30 (extra-budgetary, no movement; organ and unit missing from their tables)
//  commitment 7 on item 40 (no such item) derives from a missing commitment 99: -10.00 on 1 Mar
#include "HostDatabase.h"
#include "ResultRows.h"
#include <QDate>
#include <gtest/gtest.h>

using tcecv::testing::HostDatabase;
using tcecv::testing::resultRows;
using Rows = std::vector<std::string>;

namespace {

// Every DESPES row carries CODIF and a VINGRUPO/VINCODIGO pair, which the expected rows below show
// being reported from the commitment. Commitment 7's PKEMPA 99 and FICHA 40 match no row. Item
// 30's organ 09/009 is absent from TABORGAO and TABUNIDADE, and only project 2010 has a name in
// TABPROJATIV.
const char kFixture[] = R"sql(
INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('02', '001', 'SECRETARIA DE EDUCAÇÃO');
INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('02', '002', 'SECRETARIA DE SAÚDE');
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES ('02', '001', '01', '0200101', 'Fundo Municipal de Educação');
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES ('02', '002', '01', '0200201', 'Fundo Municipal de Saúde');
INSERT INTO TABPROJATIV (PROJATIV, NOME) VALUES ('2010', 'Manutenção do Ensino Fundamental');
INSERT INTO DESDIS (FICHA, EXTRA, TIPO, BALCO, CATEC, CFPRO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, PODER, ORGAO, UNIDADE, CODLO, DOTAC, VINGRUPO, VINCODIGO)
  VALUES (10, 'N', 'EF', '331901', '3.1.90.11.00', '12.361.0002.2010', '12', '361', '0002', '2010', '02', '001', '01', '0200101', 1500.00, '001', '010');
INSERT INTO DESDIS (FICHA, EXTRA, TIPO, BALCO, CATEC, CFPRO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, PODER, ORGAO, UNIDADE, CODLO, DOTAC, VINGRUPO, VINCODIGO)
  VALUES (20, 'N', 'SD', '331902', '3.3.90.30.00', '10.301.0003.2020', '10', '301', '0003', '2020', '02', '002', '01', '0200201', 800.00, '002', '001');
INSERT INTO DESDIS (FICHA, EXTRA, BALCO, PODER, ORGAO, CODLO) VALUES (30, 'S', '321101', '09', '009', '0900901');
INSERT INTO DESPES (PKEMP, PKEMPA, TPEM, FICHA, NEMPG, DATAE, VADEM, CODIF, VINGRUPO, VINCODIGO) VALUES (1, 0, 'OR', 10, 1, '2007-01-15', 1000.00, 7, '001', '010');
INSERT INTO DESPES (PKEMP, PKEMPA, TPEM, FICHA, NEMPG, DATAE, VADEM, CODIF, VINGRUPO, VINCODIGO) VALUES (2, 0, 'ES', 10, 2, '2007-03-05', 500.00, 8, '001', '020');
INSERT INTO DESPES (PKEMP, PKEMPA, TPEM, FICHA, NEMPG, DATAE, VADEM, CODIF, VINGRUPO, VINCODIGO) VALUES (3, 1, 'OR', 10, 1, '2007-03-20', -200.00, 7, '001', '010');
INSERT INTO DESPES (PKEMP, PKEMPA, TPEM, FICHA, NEMPG, DATAE, VADEM, CODIF, VINGRUPO, VINCODIGO) VALUES (4, 0, 'RD', 20, 3, '2007-02-10', 300.00, 9, '002', '001');
INSERT INTO DESPES (PKEMP, PKEMPA, TPEM, FICHA, NEMPG, DATAE, VADEM, CODIF, VINGRUPO, VINCODIGO) VALUES (5, 4, 'OR', 20, 3, '2007-03-25', -100.00, 9, '002', '001');
INSERT INTO DESPES (PKEMP, PKEMPA, TPEM, FICHA, NEMPG, DATAE, VADEM, CODIF, VINGRUPO, VINCODIGO) VALUES (6, 0, 'GL', 20, 4, '2007-04-02', 50.00, 9, '002', '001');
INSERT INTO DESPES (PKEMP, PKEMPA, TPEM, FICHA, NEMPG, DATAE, VADEM, CODIF, VINGRUPO, VINCODIGO) VALUES (7, 99, 'OR', 40, 5, '2007-03-01', -10.00, 9, '003', '003');
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (1, 0, '2007-02-01', 600.00, 600.00, '2007-02-20', 100);
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (2, 1, '2007-03-06', 300.00, 300.00, '2007-03-10', 101);
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (2, 2, '2007-03-28', 200.00, 0, NULL, NULL);
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (6, 0, '2007-04-03', 50.00, 50.00, '2007-04-05', 102);
)sql";

class ExpenseRoutinesTest : public ::testing::Test {
protected:
    // Every test reads the one database that HostDatabase::shared builds from this fixture, and
    // only runs SELECTs, so tests do not depend on each other's order. As the expectations show,
    // each result row comes back as one string with its columns joined by "|" and NULL written as
    // the text NULL.
    static Rows rows(const QString &sql, const QVariantMap &parameters = {})
    {
        return resultRows(HostDatabase::shared(QString::fromUtf8(kFixture)).connection(), sql, parameters);
    }
};

TEST_F(ExpenseRoutinesTest, LiquidationViewHasOneRowPerLiquidatedSubCommitment)
{
    // All four subs have a liquidated value and appear here. VADEM and DATAE are the sub's VALIQ
    // and date, e.g. 600.00 on 1 Feb for sub 1/0, and the link values come from the parent
    // commitment, e.g. 020 for commitment 2. The negative commitment 3 adds no row.
    EXPECT_EQ(rows("SELECT PKEMP, NUMSUB, VADEM, DATAE, VINGRUPO, VINCODIGO FROM VIEWLIQ ORDER BY PKEMP, NUMSUB"),
              (Rows{"1|0|600.00|2007-02-01|001|010",
                    "2|1|300.00|2007-03-06|001|020",
                    "2|2|200.00|2007-03-28|001|020",
                    "6|0|50.00|2007-04-03|002|001"}));
}

TEST_F(ExpenseRoutinesTest, PaymentViewListsEveryPaymentOfTheYear)
{
    // Sub 2/2, with no payment date and 0 paid, is absent, leaving three of the four subs. FICHA
    // and NEMPG are taken from the parent commitment.
    EXPECT_EQ(rows("SELECT PKEMP, FICHA, NEMPG, NUMSUB, VAPAG, DTPAG, VINGRUPO, VINCODIGO FROM VIEWVAPAG "
                   "ORDER BY PKEMP, NUMSUB"),
              (Rows{"1|10|1|0|600.00|2007-02-20|001|010",
                    "2|10|2|1|300.00|2007-03-10|001|020",
                    "6|20|4|0|50.00|2007-04-05|002|001"}));
}

// One period with its expected rows, shared by the parameterised suites that query by period.
struct PeriodCase {
    QDate start;
    QDate end;
    Rows expected;
};

// Deriving from ExpenseRoutinesTest gives the parameterised cases the same rows helper and shared
// database.
class PaymentsWithOrdersTest : public ExpenseRoutinesTest, public ::testing::WithParamInterface<PeriodCase> {};

TEST_P(PaymentsWithOrdersTest, ListsThePaymentsOfThePeriodWithTheirOrder)
{
    const PeriodCase &c = GetParam();
    EXPECT_EQ(rows("SELECT PKEMP, FICHA, ORDPG, NEMPG, NUMSUB, DTPAG, VAPAG FROM VIEWVAPAG_ORDPG(:INICIO, :FIM)",
                   {{"INICIO", c.start}, {"FIM", c.end}}),
              c.expected);
}

// Only one payment falls in March, sub 2/1 on 10 Mar under order 101; May has none, so its case
// expects an empty list.
INSTANTIATE_TEST_SUITE_P(
    Periods, PaymentsWithOrdersTest,
    ::testing::Values(
        PeriodCase{{2007, 3, 1}, {2007, 3, 31}, {"2|10|101|2|1|2007-03-10|300.00"}},
        // Both ends included; ordered by payment date.
        PeriodCase{{2007, 2, 20}, {2007, 3, 10}, {"1|10|100|1|0|2007-02-20|600.00", "2|10|101|2|1|2007-03-10|300.00"}},
        PeriodCase{{2007, 1, 1}, {2007, 12, 31},
                   {"1|10|100|1|0|2007-02-20|600.00", "2|10|101|2|1|2007-03-10|300.00",
                    "6|20|102|4|0|2007-04-05|50.00"}},
        PeriodCase{{2007, 5, 1}, {2007, 5, 31}, {}}));

TEST_F(ExpenseRoutinesTest, AcceptsDatesAsDayMonthYearText)
{
    // The reports splice the period in as 'DD.MM.YYYY' literals.
    EXPECT_EQ(rows("SELECT PKEMP, ORDPG FROM VIEWVAPAG_ORDPG('01.03.2007', '31.03.2007')"), (Rows{"2|101"}));
    // By 31 Jan only commitment 1, dated 15 Jan, exists, and its 1 Feb liquidation and 20 Feb
    // payment do not count yet.
    EXPECT_EQ(rows("SELECT PKEMP, DATAE FROM CALCULA_SITUACAO('31.01.2007')"), (Rows{"1|2007-01-15"}));
}

class ExpenseLevelsTest : public ExpenseRoutinesTest, public ::testing::WithParamInterface<PeriodCase> {};

// Each period's rows carry the item, then the period and year sums of committed, liquidated and
// paid amounts.
TEST_P(ExpenseLevelsTest, SumsCommittedLiquidatedAndPaidPerItem)
{
    const PeriodCase &c = GetParam();
    // March for item 10: committed 500 − 200 = 300 in the month and 1000 + 500 − 200 = 1300 in the
    // year. Liquidated is 300 + 200 = 500 in the month and 600 + 500 = 1100 in the year, and paid
    // is 300 and 600 + 300 = 900. Item 20 gets −100 in March and 300 − 100 = 200 for the year,
    // then April adds commitment 6's 50 to every column, for a year total of 250.
    EXPECT_EQ(rows("SELECT FICHA, EMPMES, LIQMES, PAGOMES, EMPATUAL, LIQATUAL, PAGOATUAL "
                   "FROM DESPESA_NIVEL(:INICIO, :FIM)",
                   {{"INICIO", c.start}, {"FIM", c.end}}),
              c.expected);
}

// FICHA | EMPMES | LIQMES | PAGOMES | EMPATUAL | LIQATUAL | PAGOATUAL. Reserves and their
// annulments count; item 40 does not exist, so commitment 7 is nowhere.
INSTANTIATE_TEST_SUITE_P(
    Periods, ExpenseLevelsTest,
    ::testing::Values(
        PeriodCase{{2007, 3, 1}, {2007, 3, 31},
                   {"10|300.00|500.00|300.00|1300.00|1100.00|900.00",
                    "20|-100.00|0.00|0.00|200.00|0.00|0.00",
                    "30|0.00|0.00|0.00|0.00|0.00|0.00"}},
        PeriodCase{{2007, 4, 1}, {2007, 4, 30},
                   {"10|0.00|0.00|0.00|1300.00|1100.00|900.00",
                    "20|50.00|50.00|50.00|250.00|50.00|50.00",
                    "30|0.00|0.00|0.00|0.00|0.00|0.00"}},
        PeriodCase{{2007, 1, 1}, {2007, 1, 31},
                   {"10|1000.00|0.00|0.00|1000.00|0.00|0.00",
                    "20|0.00|0.00|0.00|0.00|0.00|0.00",
                    "30|0.00|0.00|0.00|0.00|0.00|0.00"}}));

// A cut-off date with the CALCULA_SITUACAO rows expected up to it.
struct SituationCase {
    QDate date;
    Rows expected;
};

class CommitmentSituationTest : public ExpenseRoutinesTest, public ::testing::WithParamInterface<SituationCase> {};

TEST_P(CommitmentSituationTest, ReportsEveryEntryUpToTheDate)
{
    const SituationCase &c = GetParam();
    // On 15 Mar, sub 2/2's 200 liquidation of 28 Mar is not yet counted, so commitment 2 shows 300
    // liquidated. The negative entries 3 and 5, of 20 and 25 Mar, are not listed yet. On 31 Mar
    // both appear, and commitment 2 shows 300 + 200 = 500 liquidated. The 2006-12-31 case is empty
    // because every entry is dated 2007.
    EXPECT_EQ(rows("SELECT FICHA, PKEMP, CODIF, VINGRUPO, VINCODIGO, VADEM, VALIQ, VAPAG, DATAE, TPEM "
                   "FROM CALCULA_SITUACAO(:DT)",
                   {{"DT", c.date}}),
              c.expected);
}

// An annulment appears under its original's key and type (5 under reserve 4 as 'RD') with its
// own amount and date, and 0 liquidated and paid; unpaid amounts are 0, never NULL. Commitment 7
// derives from a missing commitment and stands for itself.
INSTANTIATE_TEST_SUITE_P(
    Dates, CommitmentSituationTest,
    ::testing::Values(
        SituationCase{{2007, 3, 31},
                      {"10|1|7|001|010|1000.00|600.00|600.00|2007-01-15|OR",
                       "10|1|7|001|010|-200.00|0.00|0.00|2007-03-20|OR",
                       "10|2|8|001|020|500.00|500.00|300.00|2007-03-05|ES",
                       "20|4|9|002|001|300.00|0.00|0.00|2007-02-10|RD",
                       "20|4|9|002|001|-100.00|0.00|0.00|2007-03-25|RD",
                       "40|7|9|003|003|-10.00|0.00|0.00|2007-03-01|OR"}},
        SituationCase{{2007, 3, 15},
                      {"10|1|7|001|010|1000.00|600.00|600.00|2007-01-15|OR",
                       "10|2|8|001|020|500.00|300.00|300.00|2007-03-05|ES",
                       "20|4|9|002|001|300.00|0.00|0.00|2007-02-10|RD",
                       "40|7|9|003|003|-10.00|0.00|0.00|2007-03-01|OR"}},
        SituationCase{{2007, 1, 31}, {"10|1|7|001|010|1000.00|0.00|0.00|2007-01-15|OR"}},
        SituationCase{{2006, 12, 31}, {}}));

// Summing per commitment nets each negative entry into its original, e.g. commitment 1 gives 1000
// − 200 = 800. Excluding TPEM 'RD' drops both reserve 4 and entry 5, because entry 5 is reported
// under the reserve's type. Commitment 7 remains despite missing item 40 because the join is a
// LEFT JOIN.
TEST_F(ExpenseRoutinesTest, SituationSumsNetPerCommitment)
{
    // How the unpaid-commitment procedures read it: grouped per commitment, reserves left out.
    EXPECT_EQ(rows("SELECT A.PKEMP, SUM(A.VADEM), SUM(A.VALIQ), SUM(A.VAPAG) "
                   "FROM CALCULA_SITUACAO('31.12.2007') A LEFT JOIN DESDIS B ON B.FICHA = A.FICHA "
                   "WHERE A.TPEM <> 'RD' GROUP BY A.PKEMP ORDER BY A.PKEMP"),
              (Rows{"1|800.00|600.00|600.00", "2|500.00|500.00|300.00", "6|50.00|50.00|50.00",
                    "7|-10.00|0.00|0.00"}));
}

class ReserveDeductionTest : public ExpenseRoutinesTest, public ::testing::WithParamInterface<PeriodCase> {};

TEST_P(ReserveDeductionTest, MatchesTheCommittedAmountWithoutReserves)
{
    // The health and education procedures take the committed amount from DESPESA_NIVEL and
    // deduct the reserves found by CALCULA_SITUACAO; the result must equal the reports' own
    // rule for leaving reserves (and the entries derived from them) out.
    const PeriodCase &c = GetParam();
    const QVariantMap period{{"INICIO", c.start}, {"FIM", c.end}};
    // March: the DESPESA_NIVEL period sums are 300 − 100 + 0 = 200. The only 'RD' row dated in
    // March is entry 5 at −100, since reserve 4 is dated 10 Feb, so 200 − (−100) = 300. The inner
    // join to DESDIS leaves out anything on item 40.
    EXPECT_EQ(rows("SELECT (SELECT SUM(N.EMPMES) FROM DESPESA_NIVEL(:INICIO, :FIM) N) - "
                   "(SELECT COALESCE(SUM(S.VADEM), 0) FROM CALCULA_SITUACAO(:FIM) S "
                   " JOIN DESDIS D ON D.FICHA = S.FICHA "
                   " WHERE S.TPEM = 'RD' AND S.DATAE BETWEEN :INICIO AND :FIM) FROM RDB$DATABASE",
                   period),
              c.expected);
    // March by direct rule: 500 (commitment 2) − 200 (commitment 3) = 300. Entry 5 is excluded
    // because its PKEMPA is reserve 4, and commitment 7 has no DESDIS row. COALESCE makes a period
    // with no matching rows give 0.00.
    EXPECT_EQ(rows("SELECT COALESCE(SUM(DESPES.VADEM), 0) FROM DESPES INNER JOIN DESDIS ON DESDIS.FICHA=DESPES.FICHA "
                   "WHERE DESPES.DATAE BETWEEN :INICIO AND :FIM "
                   "AND NOT TPEM='RD' AND  PKEMPA NOT IN (SELECT PKEMP FROM DESPES WHERE TPEM='RD') ",
                   period),
              c.expected);
}

// In February the 300 reserve is both committed and deducted, netting 0.00; in April only the
// unreserved 50 remains.
INSTANTIATE_TEST_SUITE_P(Periods, ReserveDeductionTest,
                         ::testing::Values(PeriodCase{{2007, 2, 1}, {2007, 2, 28}, {"0.00"}},
                                           PeriodCase{{2007, 3, 1}, {2007, 3, 31}, {"300.00"}},
                                           PeriodCase{{2007, 4, 1}, {2007, 4, 30}, {"50.00"}}));

TEST_F(ExpenseRoutinesTest, ItemListNamesOrganUnitAndAction)
{
    // PODER || ORGAO joins the two codes, so '02' and '001' give 02001. Item 30's organ 09/009 has
    // no table entries, so its names come back NULL and its unset DOTAC shows 0.00. Item 20's
    // project 2020 has no name in TABPROJATIV. NFUNCAO is NULL on every row.
    EXPECT_EQ(rows("SELECT FICHA, CODLO, PODER || ORGAO, NORGAO, NUNIDADE, NPROJATIV, NACAO, NFUNCAO, DOTAC, EXTRA "
                   "FROM VIEWDESDIS ORDER BY FICHA"),
              (Rows{"10|0200101|02001|SECRETARIA DE EDUCAÇÃO|Fundo Municipal de Educação|"
                    "Manutenção do Ensino Fundamental|Manutenção do Ensino Fundamental|NULL|1500.00|N",
                    "20|0200201|02002|SECRETARIA DE SAÚDE|Fundo Municipal de Saúde|NULL|NULL|NULL|800.00|N",
                    "30|0900901|09009|NULL|NULL|NULL|NULL|NULL|0.00|S"}));
}

} // namespace
