// RECEITA_NIVEL on a small hand-made year (2007):
//
//  item 1  '1112.02.00.00' forecast 1000.00: 100.00 on 1 Jan, 200.00 on 10 Jan, 300.00 on 5 Mar,
//          -50.00 (deduction) on 31 Mar, 999.00 on 1 Apr
//  item 2  '1112.04.31.00' forecast 500.00: 70.00 on 15 Feb
//  item 3  '1724.01' (a short code) without forecast or postings
//  postings of item 9, which does not exist, count nowhere
//  RECTAB names some levels only: '1112.04.00.00', '1720…', '1724…' have no name.
#include "HostDatabase.h"
#include "ResultRows.h"
#include <QDate>
#include <gtest/gtest.h>

using tcecv::testing::HostDatabase;
using tcecv::testing::resultRows;
using Rows = std::vector<std::string>;

namespace {

// Run by load(), one statement per ';'. Its exact text is also the key of the shared database, so
// every test in this file uses one database that is built once.
const char kFixture[] = R"sql(
INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1000.00.00.00', 'RECEITAS CORRENTES');
INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1100.00.00.00', 'RECEITA TRIBUTÁRIA');
INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1110.00.00.00', 'IMPOSTOS');
INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1112.00.00.00', 'Impostos sobre o Patrimônio e a Renda');
INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1112.02.00.00', 'IPTU');
INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1112.04.31.00', 'IRRF Trabalho');
INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1700.00.00.00', 'TRANSFERÊNCIAS CORRENTES');
INSERT INTO RECDIS (FICHA, CODRE, TIPO, VINGRUPO, VINCODIGO, VLPREVISTO) VALUES (1, '1112.02.00.00', 'OR', '001', '001', 1000.00);
INSERT INTO RECDIS (FICHA, CODRE, TIPO, VINGRUPO, VINCODIGO, VLPREVISTO) VALUES (2, '1112.04.31.00', 'OR', '001', '001', 500.00);
INSERT INTO RECDIS (FICHA, CODRE, TIPO, VINGRUPO, VINCODIGO) VALUES (3, '1724.01', 'FU', '002', '001');
INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (1, 100.00, '2007-01-01');
INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (1, 200.00, '2007-01-10');
INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (1, 300.00, '2007-03-05');
INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (1, -50.00, '2007-03-31');
INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (1, 999.00, '2007-04-01');
INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (2, 70.00, '2007-02-15');
INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (9, 5.00, '2007-03-10');
)sql";

class RevenueRoutinesTest : public ::testing::Test {
protected:
    static Rows rows(const QString &sql, const QVariantMap &parameters = {})
    {
        // Every call goes through shared(), which builds and loads the fixture only on first use.
        // The tests here only read, so their order does not matter.
        return resultRows(HostDatabase::shared(QString::fromUtf8(kFixture)).connection(), sql, parameters);
    }
};

// One reporting period and the rows RECEITA_NIVEL must return for it, one per item.
struct PeriodCase {
    QDate start;
    QDate end;
    Rows expected;
};

class RevenueAmountsTest : public RevenueRoutinesTest, public ::testing::WithParamInterface<PeriodCase> {};

// March trace for item 1: MES is 300.00 - 50.00 = 250.00. ATUAL adds January's 100.00 + 200.00,
// giving 550.00. The 999.00 of 1 April is left out, and item 9's 5.00 of 10 March shows nowhere.
// In April, ATUAL becomes 550.00 + 999.00 = 1549.00.
TEST_P(RevenueAmountsTest, SumsForecastMonthAndYearPerItem)
{
    // From 2 January both columns are 200.00, leaving out the 100.00 of 1 January; from 1 January
    // both are 300.00. Item 3 gives zeros, not NULLs.
    const PeriodCase &c = GetParam();
    EXPECT_EQ(rows("SELECT FICHA, ORCADA_ATUAL, MES, ATUAL FROM RECEITA_NIVEL(:INICIO, :FIM)",
                   {{"INICIO", c.start}, {"FIM", c.end}}),
              c.expected);
}

// FICHA | ORCADA_ATUAL | MES | ATUAL
INSTANTIATE_TEST_SUITE_P(
    Periods, RevenueAmountsTest,
    ::testing::Values(
        PeriodCase{{2007, 3, 1}, {2007, 3, 31}, {"1|1000.00|250.00|550.00", "2|500.00|0.00|70.00", "3|0.00|0.00|0.00"}},
        // January as the reports ask for it (from the 2nd): both columns cover the same days.
        PeriodCase{{2007, 1, 2}, {2007, 1, 31}, {"1|1000.00|200.00|200.00", "2|500.00|0.00|0.00", "3|0.00|0.00|0.00"}},
        PeriodCase{{2007, 1, 1}, {2007, 1, 31}, {"1|1000.00|300.00|300.00", "2|500.00|0.00|0.00", "3|0.00|0.00|0.00"}},
        PeriodCase{{2007, 4, 1}, {2007, 4, 30}, {"1|1000.00|999.00|1549.00", "2|500.00|0.00|70.00", "3|0.00|0.00|0.00"}}));

TEST_F(RevenueRoutinesTest, GivesTheSevenLevelsOfEachCodeWithTheirNames)
{
    // Levels widen the code to four groups. N1 to N4 keep one to four leading digits, and N5 to N7
    // add the second to fourth group. A zero group repeats the level above, and the short code
    // '1724.01' is padded with zeros.
    EXPECT_EQ(rows("SELECT FICHA, N1, N2, N3, N4, N5, N6, N7 FROM RECEITA_NIVEL('01.03.2007', '31.03.2007')"),
              (Rows{"1|1000.00.00.00|1100.00.00.00|1110.00.00.00|1112.00.00.00|1112.02.00.00|1112.02.00.00|1112.02.00.00",
                    "2|1000.00.00.00|1100.00.00.00|1110.00.00.00|1112.00.00.00|1112.04.00.00|1112.04.31.00|1112.04.31.00",
                    "3|1000.00.00.00|1700.00.00.00|1720.00.00.00|1724.00.00.00|1724.01.00.00|1724.01.00.00|1724.01.00.00"}));
    // Names come from RECTAB by the full level code. A level without a RECTAB row, such as item
    // 2's '1112.04.00.00', still appears, with NULL as its name.
    EXPECT_EQ(rows("SELECT FICHA, NOME1, NOME2, NOME3, NOME4, NOME5, NOME6, NOME7 "
                   "FROM RECEITA_NIVEL('01.03.2007', '31.03.2007')"),
              (Rows{"1|RECEITAS CORRENTES|RECEITA TRIBUTÁRIA|IMPOSTOS|Impostos sobre o Patrimônio e a Renda|IPTU|IPTU|IPTU",
                    "2|RECEITAS CORRENTES|RECEITA TRIBUTÁRIA|IMPOSTOS|Impostos sobre o Patrimônio e a Renda|NULL|"
                    "IRRF Trabalho|IRRF Trabalho",
                    "3|RECEITAS CORRENTES|TRANSFERÊNCIAS CORRENTES|NULL|NULL|NULL|NULL|NULL"}));
}

// The revenue annex's union of the seven levels, with its optional vinculo join.
QString levelUnion(const QString &join)
{
    // Same text as the revenue annex query, lower case and spacing included. The join text goes
    // between the period and GROUP BY of each of the seven selects, so a WHERE in it filters every
    // one of them.
    const QString period = QStringLiteral("receita_nivel('01.03.2007', '31.03.2007')A ");
    QString sql = QStringLiteral(" select n1 AS codre, nome1 AS nomre, sum(orcada_atual) AS previstoatu, "
                                 "sum(mes) AS nomes,  sum(atual) AS atemes from ") +
                  period + join + QStringLiteral(" group by n1, nome1 having nome1 is not null");
    // k runs from 2 to 7 for the levels after N1, which heads the first select; k = 5 yields the
    // select on n5 and nome5 with "having nome5 is not null".
    for (int k = 2; k <= 7; ++k)
        sql += QStringLiteral(" union select n%1, nome%1, sum(orcada_atual), sum(mes), sum(atual)from ").arg(k) +
               period + join + QStringLiteral(" group by n%1, nome%1 having nome%1 is not null").arg(k);
    // Orders by the first column, the level code.
    return sql + QStringLiteral(" order by 1");
}

TEST_F(RevenueRoutinesTest, LevelUnionCountsEachNamedLevelOnce)
{
    // UNION without ALL drops identical rows, so IPTU, repeated as N5, N6 and N7 of item 1,
    // appears once with 1000.00. Level 1000.00.00.00 sums forecasts 1000.00 + 500.00 + 0 = 1500.00
    // and ATUAL 550.00 + 70.00 = 620.00. HAVING drops unnamed levels such as '1112.04.00.00'.
    EXPECT_EQ(rows(levelUnion(QString())),
              (Rows{"1000.00.00.00|RECEITAS CORRENTES|1500.00|250.00|620.00",
                    "1100.00.00.00|RECEITA TRIBUTÁRIA|1500.00|250.00|620.00",
                    "1110.00.00.00|IMPOSTOS|1500.00|250.00|620.00",
                    "1112.00.00.00|Impostos sobre o Patrimônio e a Renda|1500.00|250.00|620.00",
                    "1112.02.00.00|IPTU|1000.00|250.00|550.00",
                    "1112.04.31.00|IRRF Trabalho|500.00|0.00|70.00",
                    "1700.00.00.00|TRANSFERÊNCIAS CORRENTES|0.00|0.00|0.00"}));
    // The join keeps only item 3, whose vinculo group is '002'. Its named levels 1000 and 1700
    // remain, both with zeros, while its 1720 and 1724 levels have no name and are dropped.
    EXPECT_EQ(rows(levelUnion(QStringLiteral(" INNER JOIN RECDIS ON RECDIS.FICHA=A.FICHA  WHERE RECDIS.VINGRUPO LIKE '002%'"))),
              (Rows{"1000.00.00.00|RECEITAS CORRENTES|0.00|0.00|0.00",
                    "1700.00.00.00|TRANSFERÊNCIAS CORRENTES|0.00|0.00|0.00"}));
}

} // namespace
