/*
 * Seeds a 2008 fiscal year with three vinculos, a unit, two suppliers and three items: one
 * ordinary, one extra-budgetary under '3236', and one extra-budgetary item outside it. It also
 * adds five accounts and eight commitments, with the liquidations and payments tabled in the
 * comments. The tests call SPX_CV_IN13_TC10 in mode 'A' or 'B' with vinculo filters and compare
 * six named columns. In a mandate's last year (2008, 2020, 2024 and so on), the expected rows
 * spread each amount over the balances of its vinculo's accounts. In other years and in mode B,
 * the bank columns stay empty.
 */
#include "ProcedureFixture.h"

using namespace tcecv::testing;

// Commitments of 2008 (see the table in SetUp) over three vinculos:
// 001/001 with accounts A-100 (700,00) and A-200 (200,00), 001/002 without
// accounts, 002/001 with account C-100 (1.000,00).
class Tc10 : public ProcedureTest {
protected:
    void SetUp() override
    {
        ProcedureTest::SetUp();
        // The base SetUp sets the year to 2007, so 2008 must be set after it has run.
        setFiscalYear(2008);
        exec({
            "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('001', '001', 'Recursos Próprios')",
            "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('001', '002', 'Saúde')",
            "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('002', '001', 'Educação')",
            "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES ('01', '002', '01', '0100201', 'Secretaria de Saúde')",
            "INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (1, 'Fornecedor A', '11.111.111/0001-11')",
            "INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (2, 'Fornecedor B', '22.222.222/0001-22')",
            "INSERT INTO DESDIS (FICHA, EXTRA, BALCO, PODER, ORGAO, UNIDADE) VALUES (1, 'N', '331101', '01', '002', '01')",
            "INSERT INTO DESDIS (FICHA, EXTRA, BALCO, PODER, ORGAO, UNIDADE) VALUES (2, 'S', '323601', '01', '002', '01')",
            "INSERT INTO DESDIS (FICHA, EXTRA, BALCO, PODER, ORGAO, UNIDADE) VALUES (3, 'S', '111111', '01', '002', '01')",
            "INSERT INTO DESCON (CONTA, BANCO, AGENCIA, SALDO, VINGRUPO, VINCODIGO) VALUES ('A-050', '001', '0001', 0, '001', '001')",
            "INSERT INTO DESCON (CONTA, BANCO, AGENCIA, SALDO, VINGRUPO, VINCODIGO) VALUES ('A-100', '001', '0001', 700, '001', '001')",
            "INSERT INTO DESCON (CONTA, BANCO, AGENCIA, SALDO, VINGRUPO, VINCODIGO) VALUES ('A-200', '104', '0002', 200, '001', '001')",
            "INSERT INTO DESCON (CONTA, BANCO, AGENCIA, SALDO, VINGRUPO, VINCODIGO) VALUES ('A-300', '104', '0002', -5, '001', '001')",
            "INSERT INTO DESCON (CONTA, BANCO, AGENCIA, SALDO, VINGRUPO, VINCODIGO) VALUES ('C-100', '237', '0003', 1000, '002', '001')",

            //                                                                              committed liquidated paid
            // 1: 001/001, liquidated, unpaid                                               1000      1000       0
            "INSERT INTO DESPES (PKEMP, FICHA, CODIF, TPEM, NEMPG, DATAE, VADEM, PROC, VINGRUPO, VINCODIGO) VALUES (1, 1, 1, 'OR', 10, '2008-02-01', 1000, 'P-1', '001', '001')",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ) VALUES (1, 1, '2008-03-01', 1000)",
            // 2: 001/001, partly liquidated, partly paid                                   500       300        100
            "INSERT INTO DESPES (PKEMP, FICHA, CODIF, TPEM, NEMPG, DATAE, VADEM, PROC, VINGRUPO, VINCODIGO) VALUES (2, 1, 2, 'OR', 11, '2008-02-02', 500, 'P-2', '001', '001')",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (2, 1, '2008-04-01', 300, 100, '2008-05-01', 1)",
            // 3: fully paid                                                                400       400        400
            "INSERT INTO DESPES (PKEMP, FICHA, CODIF, TPEM, NEMPG, DATAE, VADEM, PROC, VINGRUPO, VINCODIGO) VALUES (3, 1, 1, 'OR', 12, '2008-02-03', 400, 'P-3', '001', '001')",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (3, 1, '2008-04-01', 400, 400, '2008-05-01', 2)",
            // 4: reserve                                                                   700       0          0
            "INSERT INTO DESPES (PKEMP, FICHA, CODIF, TPEM, NEMPG, DATAE, VADEM, PROC, VINGRUPO, VINCODIGO) VALUES (4, 1, 2, 'RD', 13, '2008-02-04', 700, 'P-4', '001', '001')",
            // 5: 001/002, '3236' balance item                                              300       300        0
            "INSERT INTO DESPES (PKEMP, FICHA, CODIF, TPEM, NEMPG, DATAE, VADEM, PROC, VINGRUPO, VINCODIGO) VALUES (5, 2, 1, 'GL', 14, '2008-02-05', 300, 'P-5', '001', '002')",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ) VALUES (5, 1, '2008-03-01', 300)",
            // 6: extra-budgetary item outside '3236'                                        999       999        0
            "INSERT INTO DESPES (PKEMP, FICHA, CODIF, TPEM, NEMPG, DATAE, VADEM, PROC, VINGRUPO, VINCODIGO) VALUES (6, 3, 1, 'OR', 15, '2008-02-06', 999, 'P-6', '001', '001')",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ) VALUES (6, 1, '2008-03-01', 999)",
            // 7: 002/001                                                                   250       100        0
            "INSERT INTO DESPES (PKEMP, FICHA, CODIF, TPEM, NEMPG, DATAE, VADEM, PROC, VINGRUPO, VINCODIGO) VALUES (7, 1, 1, 'OR', 16, '2008-02-07', 250, 'P-7', '002', '001')",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ) VALUES (7, 1, '2008-03-01', 100)",
            // 9: 002/001, not liquidated                                                   80        0          0
            "INSERT INTO DESPES (PKEMP, FICHA, CODIF, TPEM, NEMPG, DATAE, VADEM, PROC, VINGRUPO, VINCODIGO) VALUES (9, 1, 2, 'OR', 18, '2008-02-09', 80, 'P-9', '002', '001')",
        });
    }

    // Selects the process, commitment, amount and bank columns by name. Creditor, vinculo and unit
    // columns are left out.
    Rows amounts(const char *call)
    {
        return select(QString::fromUtf8(call), {QStringLiteral("OUT_PROCESSO"), QStringLiteral("OUT_EMPENHO"),
                                                 QStringLiteral("OUT_VLINSCRITO"), QStringLiteral("OUT_BANCO"),
                                                 QStringLiteral("OUT_AGENCIA"), QStringLiteral("OUT_CONTA")});
    }
};

// The split follows from the balances. Commitment 10 is liquidated at 1000 and takes 700 from
// A-100 and 200 from A-200, which leaves 100. A-050 (0) and A-300 (-5) provide nothing. Commitment
// 11 then has 300 - 100 = 200 left to cover and no balance remains. Commitment 12 is fully paid,
// 13 is a reserve, 15 is outside '3236' and 18 is not liquidated, so none of them appear.
TEST_F(Tc10, LastYearOfMandateCoversProcessedAmountsWithTheAccountsOfTheirVinculo)
{
    // Commitment 10 (1.000,00) takes A-100's 700,00 and A-200's 200,00 and leaves
    // 100,00 without an account, all marked '*'; commitment 11 finds no balance left.
    // 001/002 has no account; 002/001 is covered by C-100.
    const Rows expected = table({
        {"P-1", "10/2008-OR*", "700.00", "001", "0001", "A-100"},
        {"P-1", "10/2008-OR*", "200.00", "104", "0002", "A-200"},
        {"P-1", "10/2008-OR*", "100.00", "", "", ""},
        {"P-2", "11/2008-OR", "200.00", "", "", ""},
        {"P-5", "14/2008-GL", "300.00", "", "", ""},
        {"P-7", "16/2008-OR", "100.00", "237", "0003", "C-100"},
    });
    EXPECT_EQ(amounts("SELECT * FROM SPX_CV_IN13_TC10('A', '', '')"), expected);
}

TEST_F(Tc10, EveryFourthYearFromTwoThousandEndsAMandate)
{
    // Mandates keep ending after 2020: their years cover the amounts as 2008 does.
    const Rows linked = amounts("SELECT * FROM SPX_CV_IN13_TC10('A', '', '')");
    for (int year : {2020, 2024, 2028, 2096}) {
        setFiscalYear(year);
        EXPECT_EQ(amounts("SELECT * FROM SPX_CV_IN13_TC10('A', '', '')"), linked) << year;
    }
}

TEST_F(Tc10, RowCarriesCreditorVinculoAndUnit)
{
    // The filter 001/002 leaves only commitment 14. The unit column joins CODLO and the unit name
    // with " - ", as the item's PODER, ORGAO and UNIDADE match TABUNIDADE.
    const Rows rows = select(QStringLiteral("SELECT * FROM SPX_CV_IN13_TC10('A', '001', '002')"));
    const Rows expected = table({
        {"11.111.111/0001-11", "Fornecedor A", "P-5", "14/2008-GL", "Saúde", "0100201 - Secretaria de Saúde", "300.00", "", "", ""},
    });
    EXPECT_EQ(rows, expected);
}

// Outside a mandate's last year, commitment 10 shows its whole 1000 on one row without '*'. Mode B
// takes committed minus liquidated: 500 - 300 = 200, 250 - 100 = 150 and 80 - 0 = 80. Commitments
// 10, 12 and 14 come to zero and are left out.
TEST_F(Tc10, OtherYearsAndModeBFillNoBankColumns)
{
    struct Case {
        int year;
        const char *call;
        Rows expected;
    };
    const Case cases[] = {
        {2009, "SELECT * FROM SPX_CV_IN13_TC10('A', '', '')",
         table({{"P-1", "10/2008-OR", "1000.00", "", "", ""},
                {"P-2", "11/2008-OR", "200.00", "", "", ""},
                {"P-5", "14/2008-GL", "300.00", "", "", ""},
                {"P-7", "16/2008-OR", "100.00", "", "", ""}})},
        // the year before and the year after a mandate's last year
        {2023, "SELECT * FROM SPX_CV_IN13_TC10('A', '', '')",
         table({{"P-1", "10/2008-OR", "1000.00", "", "", ""},
                {"P-2", "11/2008-OR", "200.00", "", "", ""},
                {"P-5", "14/2008-GL", "300.00", "", "", ""},
                {"P-7", "16/2008-OR", "100.00", "", "", ""}})},
        {2025, "SELECT * FROM SPX_CV_IN13_TC10('A', '', '')",
         table({{"P-1", "10/2008-OR", "1000.00", "", "", ""},
                {"P-2", "11/2008-OR", "200.00", "", "", ""},
                {"P-5", "14/2008-GL", "300.00", "", "", ""},
                {"P-7", "16/2008-OR", "100.00", "", "", ""}})},
        // not processed: committed minus liquidated
        {2008, "SELECT * FROM SPX_CV_IN13_TC10('B', '', '')",
         table({{"P-2", "11/2008-OR", "200.00", "", "", ""},
                {"P-7", "16/2008-OR", "150.00", "", "", ""},
                {"P-9", "18/2008-OR", "80.00", "", "", ""}})},
    };
    for (const Case &c : cases) {
        // Each case sets its own year before the call, and the failure message names the year and
        // the call.
        setFiscalYear(c.year);
        EXPECT_EQ(amounts(c.call), c.expected) << c.year << " " << c.call;
    }
}

// Group "001" matches 001/001 and 001/002, and code "001" matches 001/001 and 002/001. NULL
// arguments act like empty ones. "00" matches nothing, which shows the filters compare exactly.
TEST_F(Tc10, VinculoIsMatchedExactly)
{
    setFiscalYear(2009);
    struct Case {
        const char *call;
        QStringList processes;
    };
    const Case cases[] = {
        {"SELECT * FROM SPX_CV_IN13_TC10('A', '001', '')", {"P-1", "P-2", "P-5"}},
        {"SELECT * FROM SPX_CV_IN13_TC10('A', '001', '001')", {"P-1", "P-2"}},
        {"SELECT * FROM SPX_CV_IN13_TC10('A', '', '001')", {"P-1", "P-2", "P-7"}},
        {"SELECT * FROM SPX_CV_IN13_TC10('A', NULL, NULL)", {"P-1", "P-2", "P-5", "P-7"}},
        {"SELECT * FROM SPX_CV_IN13_TC10('A', '00', '')", {}},
    };
    for (const Case &c : cases) {
        QStringList processes;
        for (const QStringList &row : amounts(c.call))
            processes << row[0];
        EXPECT_EQ(processes, c.processes) << c.call;
    }
}
