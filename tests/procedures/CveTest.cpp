/*
 * Runs the CVE stored procedure on March 2007 education expenses and compares its rows with tables
 * written out in full. The rows are grouped by programme, project/activity and element. SetUp
 * fills DESDIS items, DESPES commitments ('OR') and reserves ('RD'), DESSUB liquidations and
 * payments, and RATEIO_PAGAMENTO apportioned payments per account. A group row is followed by its
 * payment rows, one per account and date. Those rows fill only the paid amount, the account and
 * the date.
 */
#include "ProcedureFixture.h"

using namespace tcecv::testing;

// Education expenses of March 2007. Item 1 (infant, 'EI') has a programme; item 2
// ('EI') has none and groups under '9999' / 'EXTRA'; item 3 is fundamental ('EF');
// item 4 is of another type but of subfunction 362; item 5 is extra-budgetary.
class Cve : public ProcedureTest {
protected:
    // ProcedureTest::SetUp must be called explicitly, since this override replaces it, and before
    // the inserts.
    void SetUp() override
    {
        ProcedureTest::SetUp();
        exec({
            "INSERT INTO DESDIS (FICHA, EXTRA, BALCO, TIPO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC) VALUES (1, 'N', '331101', 'EI', '365', '0010', '2001', '3.3.90.30.00')",
            "INSERT INTO DESDIS (FICHA, EXTRA, BALCO, TIPO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC) VALUES (2, 'N', '331101', 'EI', '365', NULL, NULL, NULL)",
            "INSERT INTO DESDIS (FICHA, EXTRA, BALCO, TIPO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC) VALUES (3, 'N', '331101', 'EF', '361', '0020', '2002', '3.1.90.11.00')",
            "INSERT INTO DESDIS (FICHA, EXTRA, BALCO, TIPO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC) VALUES (4, 'N', '331101', 'FM', '362', '0030', '2003', '3.3.90.39.00')",
            "INSERT INTO DESDIS (FICHA, EXTRA, BALCO, TIPO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC) VALUES (5, 'S', '111111', 'EI', '365', '0010', '2001', '3.3.90.30.00')",

            "INSERT INTO DESPES (PKEMP, FICHA, TPEM, NEMPG, DATAE, VADEM) VALUES (1, 1, 'OR', 1, '2007-03-10', 1000)",
            "INSERT INTO DESPES (PKEMP, FICHA, TPEM, NEMPG, DATAE, VADEM) VALUES (2, 1, 'RD', 2, '2007-03-05', 100)",
            "INSERT INTO DESPES (PKEMP, FICHA, TPEM, NEMPG, DATAE, VADEM) VALUES (3, 1, 'RD', 3, '2007-05-10', 40)",
            "INSERT INTO DESPES (PKEMP, FICHA, TPEM, NEMPG, DATAE, VADEM) VALUES (4, 2, 'OR', 4, '2007-03-12', 200)",
            "INSERT INTO DESPES (PKEMP, FICHA, TPEM, NEMPG, DATAE, VADEM) VALUES (5, 2, 'RD', 5, '2007-03-13', 20)",
            "INSERT INTO DESPES (PKEMP, FICHA, TPEM, NEMPG, DATAE, VADEM) VALUES (6, 3, 'OR', 6, '2007-02-01', 500)",
            "INSERT INTO DESPES (PKEMP, FICHA, TPEM, NEMPG, DATAE, VADEM) VALUES (7, 3, 'RD', 7, '2007-03-02', 50)",
            "INSERT INTO DESPES (PKEMP, FICHA, TPEM, NEMPG, DATAE, VADEM) VALUES (8, 3, 'RD', 8, '2007-06-01', 30)",
            "INSERT INTO DESPES (PKEMP, FICHA, TPEM, NEMPG, DATAE, VADEM) VALUES (9, 4, 'OR', 9, '2007-03-20', 300)",
            "INSERT INTO DESPES (PKEMP, FICHA, TPEM, NEMPG, DATAE, VADEM) VALUES (10, 5, 'OR', 10, '2007-03-01', 9999)",

            "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (1, 1, '2007-03-11', 1000, 700, '2007-03-15', 1)",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (4, 1, '2007-03-12', 200, 200, '2007-03-12', 2)",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (6, 1, '2007-02-02', 500, 500, '2007-02-10', 3)",

            "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, DTLAN, VALOR, CONTA) VALUES (1, 1, '2007-03-15', 700, '1234-5')",
            "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, DTLAN, VALOR, CONTA) VALUES (2, 4, '2007-03-12', 200, '1234-5')",
            "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, DTLAN, VALOR, CONTA) VALUES (3, 6, '2007-02-10', 500, '9999-0')",
            "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, DTLAN, VALOR, CONTA) VALUES (4, 9, '2007-03-25', 120, '5555-5')",
            "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, DTLAN, VALOR, CONTA) VALUES (5, 10, '2007-03-01', 9999, '1234-5')",
        });
    }
};

TEST_F(Cve, InfantEducationDeductsTheReservesOfTheWholeYear)
{
    // The item without programme comes first (NULL sorts first), as '9999' / '9999' /
    // 'EXTRA', without deduction but with its payment. Item 1: March reserve 100 off
    // the month; reserves of the whole year (100 + May's 40) off the year.
    const Rows expected = table({
        {"9999", "9999", "EXTRA", "220.00", "220.00", "200.00", "200.00", "200.00", "200.00", "NULL", "NULL"},
        {"9999", "9999", "EXTRA", "NULL", "NULL", "NULL", "NULL", "200.00", "NULL", "1234-5", "2007-03-12"},
        {"0010", "2001", "3.3.90.30.00", "1000.00", "960.00", "1000.00", "1000.00", "700.00", "700.00", "NULL", "NULL"},
        {"0010", "2001", "3.3.90.30.00", "NULL", "NULL", "NULL", "NULL", "700.00", "NULL", "1234-5", "2007-03-15"},
    });
    // Item 1 commits 1000 + 100 in March: 1100 - 100 = 1000 for the month and 1100 - (100 + 40) =
    // 960 for the year, although May's 40 lies after the period. Item 2 gives 200 + 20 = 220 in
    // both columns. Item 5 is 'EI' but extra-budgetary and gives no row.
    EXPECT_EQ(select(QStringLiteral("SELECT * FROM CVE('EI', NULL, '2007-03-01', '2007-03-31')")), expected);
}

TEST_F(Cve, FundamentalWithSubfunctionDeductsTheReservesUpToTheEndOfTheMonth)
{
    // Item 3 ('EF'): March reserve 50 off both columns, June's 30 not deducted.
    // Item 4 enters by subfunction 362; its apportioned payment shows although no
    // payment of the month matches it.
    const Rows expected = table({
        {"0020", "2002", "3.1.90.11.00", "0.00", "500.00", "0.00", "500.00", "0.00", "500.00", "NULL", "NULL"},
        {"0030", "2003", "3.3.90.39.00", "300.00", "300.00", "0.00", "0.00", "0.00", "0.00", "NULL", "NULL"},
        {"0030", "2003", "3.3.90.39.00", "NULL", "NULL", "NULL", "NULL", "120.00", "NULL", "5555-5", "2007-03-25"},
    });
    // Item 3 commits only its reserve of 50 in March, so the month is 50 - 50 = 0 and the year is
    // 500 + 50 - 50 = 500. It has no payment row, as its apportioned 500 was paid in February.
    // Item 4, of type 'FM', keeps its 300.
    EXPECT_EQ(select(QStringLiteral("SELECT * FROM CVE('EF', '362', '2007-03-01', '2007-03-31')")), expected);
}
