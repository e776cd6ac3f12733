/*
 * Seeds budget items, agreements, budget parameters and 2007 credit decrees with their entries,
 * then checks SPX_CV_IN13_TC18. The procedure returns one row per decree in date order, with
 * decree, law and summed value columns. It takes a vinculo group, a code and a flag. The tests
 * cover each filter, NULL arguments, where a reallocation decree's law columns come from, and how
 * the reallocation is recognised from HISTORICO.
 */
#include "ProcedureFixture.h"

using namespace tcecv::testing;

// Decrees of 2007 over five items: 1 budgetary with appropriation (001/001),
// 2 created by amendment (010/001), 3 extra-budgetary (001/002), 4 budgetary of an
// agreement (002/001, 'CO'), 5 budgetary without vinculo.
class Tc18 : public ProcedureTest {
protected:
    void SetUp() override
    {
        // Call the base SetUp before seeding, so these rows are added after the base fixture's own
        // preparation.
        ProcedureTest::SetUp();
        // Item 1's vinculo 001/001 also has a CADCONV row, of type 'XX'. In the expectations only
        // item 4's 'CO' agreement turns excess into the linked column. Decree 13 has no DESALD
        // rows and appears in no result.
        exec({
            "INSERT INTO DESDIS (FICHA, EXTRA, DOTAC, VINGRUPO, VINCODIGO) VALUES (1, 'N', 1000, '001', '001')",
            "INSERT INTO DESDIS (FICHA, EXTRA, DOTAC, VINGRUPO, VINCODIGO) VALUES (2, 'N', 0, '010', '001')",
            "INSERT INTO DESDIS (FICHA, EXTRA, DOTAC, VINGRUPO, VINCODIGO) VALUES (3, 'S', 0, '001', '002')",
            "INSERT INTO DESDIS (FICHA, EXTRA, DOTAC, VINGRUPO, VINCODIGO) VALUES (4, 'N', 500, '002', '001')",
            "INSERT INTO DESDIS (FICHA, EXTRA, DOTAC, VINGRUPO, VINCODIGO) VALUES (5, 'N', 800, NULL, NULL)",
            "INSERT INTO CADCONV (VINGRUPO, VINCODIGO, TIPO) VALUES ('002', '001', 'CO')",
            "INSERT INTO CADCONV (VINGRUPO, VINCODIGO, TIPO) VALUES ('001', '001', 'XX')",
            "INSERT INTO PARAMORC (LEI, DTLEI) VALUES (100, '2006-12-15')",

            // supplementary 1.000,00 covered by cancelling 1.000,00; special credit from surplus
            "INSERT INTO CADDECRETO (DECRETO, DTLAN, LEI, DTLEI, HISTORICO) VALUES (10, '2007-02-01', 200, '2007-01-20', 'Abertura de crédito suplementar')",
            "INSERT INTO DESALD (DECRETO, FICHA, VALOR, IE) VALUES (10, 1, 1000, 1)",
            "INSERT INTO DESALD (DECRETO, FICHA, VALOR, IE) VALUES (10, 5, -1000, 1)",
            "INSERT INTO DESALD (DECRETO, FICHA, VALOR, IE) VALUES (10, 2, 300, 3)",
            // a reallocation, earlier in the year
            "INSERT INTO CADDECRETO (DECRETO, DTLAN, LEI, DTLEI, HISTORICO) VALUES (11, '2007-01-15', 201, '2007-01-10', 'Remanejamento entre secretarias')",
            "INSERT INTO DESALD (DECRETO, FICHA, VALOR, IE) VALUES (11, 1, 200, 7)",
            "INSERT INTO DESALD (DECRETO, FICHA, VALOR, IE) VALUES (11, 4, -200, 9)",
            // excess of collection (plain and of an agreement) and a credit operation
            "INSERT INTO CADDECRETO (DECRETO, DTLAN, LEI, DTLEI, HISTORICO) VALUES (12, '2007-03-10', 202, '2007-03-01', 'Excesso de arrecadação')",
            "INSERT INTO DESALD (DECRETO, FICHA, VALOR, IE) VALUES (12, 4, 400, 2)",
            "INSERT INTO DESALD (DECRETO, FICHA, VALOR, IE) VALUES (12, 1, 150, 2)",
            "INSERT INTO DESALD (DECRETO, FICHA, VALOR, IE) VALUES (12, 3, 70, 4)",
            // no entries
            "INSERT INTO CADDECRETO (DECRETO, DTLAN, LEI, DTLEI, HISTORICO) VALUES (13, '2007-04-01', 203, '2007-03-20', 'Sem lançamentos')",
            // kinds 5 and 6 mixed
            "INSERT INTO CADDECRETO (DECRETO, DTLAN, LEI, DTLEI, HISTORICO) VALUES (14, '2007-05-01', 204, '2007-04-20', 'Misto')",
            "INSERT INTO DESALD (DECRETO, FICHA, VALOR, IE) VALUES (14, 1, 100, 5)",
            "INSERT INTO DESALD (DECRETO, FICHA, VALOR, IE) VALUES (14, 1, 60, 6)",
        });
    }
};

// Columns: decree, date, law, law date, supplementary, special, extraordinary,
// surplus, excess, cancellation, credit operation, linked.
TEST_F(Tc18, DecreesInDateOrderWithCreditsAndResources)
{
    // Each case holds the full SQL text, so one loop covers different argument sets, NULLs
    // included.
    struct Case {
        const char *call;
        Rows expected;
    };
    // Decree 11 precedes 10 by its earlier DTLAN and shows PARAMORC's law 100 of 2006-12-15, not
    // its own 201. Decree 12's 550,00 supplementary is 400,00 on item 4 plus 150,00 on item 1; the
    // agreement's 400,00 is reported as linked, the other 150,00 as excess. With group 001, decree
    // 10 loses item 5's 1.000,00 cancellation and item 2's 300,00, and decree 12 keeps only
    // 150,00. NULL arguments match '', '' and 0, and group '01' matches nothing.
    const Case cases[] = {
        {"SELECT * FROM SPX_CV_IN13_TC18('', '', 0)",
         table({{"11", "2007-01-15", "100", "2006-12-15", "200.00", "0.00", "0.00", "0.00", "0.00", "200.00", "0.00", "0.00"},
                {"10", "2007-02-01", "200", "2007-01-20", "1000.00", "300.00", "0.00", "300.00", "0.00", "1000.00", "0.00", "0.00"},
                {"12", "2007-03-10", "202", "2007-03-01", "550.00", "0.00", "70.00", "0.00", "150.00", "0.00", "70.00", "400.00"},
                {"14", "2007-05-01", "204", "2007-04-20", "160.00", "0.00", "0.00", "100.00", "0.00", "0.00", "0.00", "0.00"}})},
        // without changes by element: decrees 11 and 14 are left out entirely
        {"SELECT * FROM SPX_CV_IN13_TC18('', '', 1)",
         table({{"10", "2007-02-01", "200", "2007-01-20", "1000.00", "300.00", "0.00", "300.00", "0.00", "1000.00", "0.00", "0.00"},
                {"12", "2007-03-10", "202", "2007-03-01", "550.00", "0.00", "70.00", "0.00", "150.00", "0.00", "70.00", "400.00"}})},
        {"SELECT * FROM SPX_CV_IN13_TC18(NULL, NULL, NULL)",
         table({{"11", "2007-01-15", "100", "2006-12-15", "200.00", "0.00", "0.00", "0.00", "0.00", "200.00", "0.00", "0.00"},
                {"10", "2007-02-01", "200", "2007-01-20", "1000.00", "300.00", "0.00", "300.00", "0.00", "1000.00", "0.00", "0.00"},
                {"12", "2007-03-10", "202", "2007-03-01", "550.00", "0.00", "70.00", "0.00", "150.00", "0.00", "70.00", "400.00"},
                {"14", "2007-05-01", "204", "2007-04-20", "160.00", "0.00", "0.00", "100.00", "0.00", "0.00", "0.00", "0.00"}})},
        // group 001 exactly: items 1 and 3 (not 010, not the item without vinculo)
        {"SELECT * FROM SPX_CV_IN13_TC18('001', '', 0)",
         table({{"11", "2007-01-15", "100", "2006-12-15", "200.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"},
                {"10", "2007-02-01", "200", "2007-01-20", "1000.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"},
                {"12", "2007-03-10", "202", "2007-03-01", "150.00", "0.00", "70.00", "0.00", "150.00", "0.00", "70.00", "0.00"},
                {"14", "2007-05-01", "204", "2007-04-20", "160.00", "0.00", "0.00", "100.00", "0.00", "0.00", "0.00", "0.00"}})},
        {"SELECT * FROM SPX_CV_IN13_TC18('001', '002', 0)",
         table({{"12", "2007-03-10", "202", "2007-03-01", "0.00", "0.00", "70.00", "0.00", "0.00", "0.00", "70.00", "0.00"}})},
        {"SELECT * FROM SPX_CV_IN13_TC18('01', '', 0)", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(select(QString::fromUtf8(c.call)), c.expected) << c.call;
}

TEST_F(Tc18, ReallocationKeepsItsOwnLawWithoutBudgetParameters)
{
    // With PARAMORC empty, decree 11 falls back to the law number and date on its own CADDECRETO
    // row.
    exec({"DELETE FROM PARAMORC"});
    const Rows rows = select(QStringLiteral("SELECT OUT_NRDECRETO, OUT_NRLEI, OUT_DTLEI FROM SPX_CV_IN13_TC18('', '', 0)"));
    // Guards the rows[0] access below.
    ASSERT_FALSE(rows.isEmpty());
    // Decree 11 has the earliest DTLAN, so it is the first row.
    EXPECT_EQ(rows[0], QStringList({QStringLiteral("11"), QStringLiteral("201"), QStringLiteral("2007-01-10")}));
}

TEST_F(Tc18, OnlyTheExactWordMarksAReallocation)
{
    // The test reads the first 13 characters, case-sensitively.
    exec({"UPDATE CADDECRETO SET HISTORICO = 'remanejamento' WHERE DECRETO = 11"});
    // Once the history no longer marks it as a reallocation, decree 11 reports its own law 201
    // even though PARAMORC still holds 100.
    const Rows rows = select(QStringLiteral("SELECT OUT_NRLEI FROM SPX_CV_IN13_TC18('', '', 0) WHERE OUT_NRDECRETO = 11"));
    EXPECT_EQ(rows, table({{"201"}}));
}
