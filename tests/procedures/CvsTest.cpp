/*
 * Seeds five items, their commitments, liquidations and payment apportionments, then checks CVS
 * over March 2007 against text rows from the fixture. The expected rows hold one summary row per
 * program and element, and payment rows for each account and date follow it. ProcedureTest::SetUp
 * must run before the inserts, because it resets the database and adds the CADCLI row whose fiscal
 * year is 2007. The rows are kept in the order the test expects CVS to return them.
 */
#include "ProcedureFixture.h"

using namespace tcecv::testing;

// Health expenses of March 2007. Items 1 and 2 share a classification with two
// elements; item 3 is booked to a '3236' balance account (element 'EXTRA');
// item 4 is education and item 5 a health item without movement.
class Cvs : public ProcedureTest {
protected:
    // Items 4 and 5 never appear in the expected rows. Item 4 carries function '12', and item 5
    // has no commitment at all.
    void SetUp() override
    {
        ProcedureTest::SetUp();
        // Each statement is committed on its own. Later inserts in the list reference the FICHA
        // and PKEMP values of earlier ones.
        exec({
            "INSERT INTO DESDIS (FICHA, EXTRA, BALCO, FUNCAO, SUBFUNCAO, CFPRO, CATEC) VALUES (1, 'N', '331101', '10', '122', '10.122.0001.2001', '3.3.90.30.00')",
            "INSERT INTO DESDIS (FICHA, EXTRA, BALCO, FUNCAO, SUBFUNCAO, CFPRO, CATEC) VALUES (2, 'N', '331101', '10', '122', '10.122.0001.2001', '3.3.90.39.00')",
            "INSERT INTO DESDIS (FICHA, EXTRA, BALCO, FUNCAO, SUBFUNCAO, CFPRO, CATEC) VALUES (3, 'S', '323601', '10', '122', '10.122.0001.2001', '3.1.90.13.00')",
            "INSERT INTO DESDIS (FICHA, EXTRA, BALCO, FUNCAO, SUBFUNCAO, CFPRO, CATEC) VALUES (4, 'N', '331101', '12', '361', '12.361.0002.2010', '3.3.90.30.00')",
            "INSERT INTO DESDIS (FICHA, EXTRA, BALCO, FUNCAO, SUBFUNCAO, CFPRO, CATEC) VALUES (5, 'N', '331101', '10', '131', '10.131.0001.2002', '3.3.90.30.00')",

            // PKEMP, item, type, date, amount, element of the commitment
            "INSERT INTO DESPES (PKEMP, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC) VALUES (1, 1, 'OR', 1, '2007-02-10', 1000, '3.3.90.30.00')",
            "INSERT INTO DESPES (PKEMP, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC) VALUES (2, 1, 'OR', 2, '2007-03-05', 500, '3.3.90.30.00')",
            "INSERT INTO DESPES (PKEMP, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC) VALUES (3, 1, 'RD', 3, '2007-03-10', 200, '3.3.90.30.00')",
            "INSERT INTO DESPES (PKEMP, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC) VALUES (4, 1, 'RD', 4, '2007-01-15', 100, '3.3.90.30.00')",
            "INSERT INTO DESPES (PKEMP, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC) VALUES (5, 2, 'OR', 5, '2007-03-12', 300, '3.3.90.39.00')",
            "INSERT INTO DESPES (PKEMP, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC) VALUES (6, 3, 'RD', 6, '2007-03-02', 50, '3.1.90.13.00')",
            "INSERT INTO DESPES (PKEMP, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC) VALUES (7, 3, 'OR', 7, '2007-03-03', 80, '3.1.90.13.00')",
            "INSERT INTO DESPES (PKEMP, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC) VALUES (8, 4, 'OR', 8, '2007-03-04', 999, '3.3.90.30.00')",
            "INSERT INTO DESPES (PKEMP, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC) VALUES (9, 1, 'RD', 9, '2007-04-05', 70, '3.3.90.30.00')",

            // liquidations and payments
            "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (1, 1, '2007-02-20', 1000, 600, '2007-02-25', 10)",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (1, 2, '2007-02-20', 0, 400, '2007-03-15', 11)",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (2, 1, '2007-03-06', 500, 250, '2007-03-20', 12)",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (7, 1, '2007-03-04', 80, 80, '2007-03-05', 13)",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (8, 1, '2007-03-04', 999, 999, '2007-03-06', 14)",

            // apportionment of the payments to accounts
            "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, DTLAN, VALOR, CONTA) VALUES (1, 1, '2007-03-15', 300, '1111-1')",
            "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, DTLAN, VALOR, CONTA) VALUES (4, 1, '2007-03-15', 100, '1111-1')",
            "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, DTLAN, VALOR, CONTA) VALUES (2, 2, '2007-03-20', 150, '1111-1')",
            "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, DTLAN, VALOR, CONTA) VALUES (3, 2, '2007-03-20', 100, '0222-2')",
            "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, DTLAN, VALOR, CONTA) VALUES (5, 1, '2007-02-25', 600, '1111-1')",
            "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, DTLAN, VALOR, CONTA) VALUES (6, 7, '2007-03-05', 80, '1111-1')",
            "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, DTLAN, VALOR, CONTA) VALUES (7, 8, '2007-03-06', 999, '1111-1')",
        });
    }
};

// The payment columns add up as follows. PAGOMES is 100 + 400 + 150 = 650. PAGOANO adds February's
// apportionment of 600, giving 1250. LIQANO is 1000 + 500 from the liquidations of commitments 1
// and 2, and only the 500 liquidation falls in March. Account 1111-1 on 2007-03-15 shows 400
// because apportionments 1 and 4 (300 + 100) are merged. The rows are ordered by account and then
// by date.
TEST_F(Cvs, GroupRowsFollowedByTheirPaymentRows)
{
    // Element 3.3.90.30.00: committed in March 500 + reserve 200, reserve 200 deducted;
    // in the year 1000 + 500 + 200 + 100, reserves 300 deducted (April's reserve is
    // after FIM). Element 3.3.90.39.00 has no payment in the month. The 'EXTRA' group
    // keeps its reserve of 50 and gets no payment rows.
    const Rows expected = table({
        {"10.122.0001.2001", "3.3.90.30.00", "500.00", "1500.00", "500.00", "1500.00", "650.00", "1250.00", "NULL", "NULL"},
        {"10.122.0001.2001", "3.3.90.30.00", "NULL", "NULL", "NULL", "NULL", "100.00", "NULL", "0222-2", "2007-03-20"},
        {"10.122.0001.2001", "3.3.90.30.00", "NULL", "NULL", "NULL", "NULL", "400.00", "NULL", "1111-1", "2007-03-15"},
        {"10.122.0001.2001", "3.3.90.30.00", "NULL", "NULL", "NULL", "NULL", "150.00", "NULL", "1111-1", "2007-03-20"},
        {"10.122.0001.2001", "3.3.90.39.00", "300.00", "300.00", "0.00", "0.00", "0.00", "0.00", "NULL", "NULL"},
        {"10.122.0001.2001", "EXTRA", "130.00", "130.00", "80.00", "80.00", "80.00", "80.00", "NULL", "NULL"},
    });
    // The period bounds are passed as literal dates. The comparison covers every column of every
    // row, in order.
    EXPECT_EQ(select(QStringLiteral("SELECT * FROM CVS('2007-03-01', '2007-03-31')")), expected);
}

// This only checks that the output columns are reachable by these names. A misnamed column records
// a failure in select and comes back as empty strings.
TEST_F(Cvs, ResultColumnsCarryTheirNames)
{
    // FIRST 1 returns the first summary row, which by the previous test's ordering belongs to
    // program 10.122.0001.2001.
    const Rows rows = select(QStringLiteral("SELECT FIRST 1 * FROM CVS('2007-03-01', '2007-03-31')"),
                             {QStringLiteral("CFPRO"), QStringLiteral("CATEC"), QStringLiteral("EMPMES"),
                              QStringLiteral("EMPANO"), QStringLiteral("LIQMES"), QStringLiteral("LIQANO"),
                              QStringLiteral("PAGOMES"), QStringLiteral("PAGOANO"), QStringLiteral("CONTA"),
                              QStringLiteral("DTPAG")});
    // ASSERT stops the test here so that rows[0] is never read from an empty list.
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0], QStringLiteral("10.122.0001.2001"));
}

// The annulment row points to reserve 3 through PKEMPA and carries a negative amount, so the
// reserve is only deducted for what is left of it. In the month the deduction is 200 - 100 = 100.
// In the year, reserve 4's 100 is added to that.
TEST_F(Cvs, AnnulledReserveDeductsOnlyWhatIsLeftOfIt)
{
    // Half of the March reserve annulled in March: the deduction falls to 100.
    exec({"INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC) VALUES (20, 3, 1, 'OR', 3, '2007-03-25', -100, '3.3.90.30.00')"});
    // CONTA IS NULL keeps only summary rows, and the first of them is element 3.3.90.30.00.
    const Rows rows = select(QStringLiteral("SELECT EMPMES, EMPANO FROM CVS('2007-03-01', '2007-03-31') WHERE CONTA IS NULL"));
    ASSERT_FALSE(rows.isEmpty());
    // committed: 700 - 100 = 600 in the month, 1700 in the year; reserves 100 and 200
    EXPECT_EQ(rows[0], QStringList({QStringLiteral("500.00"), QStringLiteral("1500.00")}));
}
