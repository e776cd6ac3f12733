/*
 * Seeds 2007 products, requisitions and requisition items, then checks the stock report procedure
 * SPX_CV_IN13_TC13 for the first half of the year, per destination and for all destinations
 * together. SetUp adds the rows after the base fixture's own setup. Each test calls select, which
 * returns the procedure's rows as text. It compares them with rows built by table, whose columns
 * are code, description, unit, quantity, unit value and total.
 */
#include "ProcedureFixture.h"

using namespace tcecv::testing;

// Warehouse movements of 2007. Requisition 3 is dated in July but its DTPAG falls
// in June; requisition 4 is July only; requisition 5 is of the previous year;
// requisition 99 does not exist.
class Tc13 : public ProcedureTest {
protected:
    void SetUp() override
    {
        // Call the base SetUp before seeding, so these rows are added after the base fixture's own
        // preparation.
        ProcedureTest::SetUp();
        // Item rows reference REQUI numbers, but requisition 99 has no REQUI row. Its 1000 units
        // of 001 must never reach the totals: 001 ends at 6, not 1006.
        exec({
            "INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('001', 'Papel A4', 'RESMA')",
            "INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('002', 'Caneta esferográfica', 'UN')",
            "INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('003', 'Grampo', 'CX')",
            "INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('004', 'Toner', 'UN')",
            "INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('005', 'Cola', 'UN')",
            "INSERT INTO REQUI (REQUI, DATAE, DTPAG) VALUES (1, '2007-02-10', NULL)",
            "INSERT INTO REQUI (REQUI, DATAE, DTPAG) VALUES (2, '2007-03-05', NULL)",
            "INSERT INTO REQUI (REQUI, DATAE, DTPAG) VALUES (3, '2007-07-10', '2007-06-20')",
            "INSERT INTO REQUI (REQUI, DATAE, DTPAG) VALUES (4, '2007-07-15', NULL)",
            "INSERT INTO REQUI (REQUI, DATAE, DTPAG) VALUES (5, '2006-12-20', NULL)",
            // 10 in for 100,00 and 4 out recorded at 44,00
            "INSERT INTO ICADREQ (REQUI, CADPRO, QUAN1, VATO1, QUAN2, VATO2, DESTINO) VALUES (1, '001', 10, 100, 0, 0, '000000012')",
            "INSERT INTO ICADREQ (REQUI, CADPRO, QUAN1, VATO1, QUAN2, VATO2, DESTINO) VALUES (2, '001', 0, 0, 4, 44, '000000012')",
            "INSERT INTO ICADREQ (REQUI, CADPRO, QUAN1, VATO1, QUAN2, VATO2, DESTINO) VALUES (99, '001', 1000, 1000, 0, 0, '000000012')",
            // only 3 out for 30,00
            "INSERT INTO ICADREQ (REQUI, CADPRO, QUAN1, VATO1, QUAN2, VATO2, DESTINO) VALUES (2, '002', 0, 0, 3, 30, '000000005')",
            // in and out balance to zero
            "INSERT INTO ICADREQ (REQUI, CADPRO, QUAN1, VATO1, QUAN2, VATO2, DESTINO) VALUES (1, '003', 5, 50, 0, 0, '000000012')",
            "INSERT INTO ICADREQ (REQUI, CADPRO, QUAN1, VATO1, QUAN2, VATO2, DESTINO) VALUES (3, '003', 0, 0, 5, 70, '000000005')",
            // 2 in through requisition 3; July and last year do not count
            "INSERT INTO ICADREQ (REQUI, CADPRO, QUAN1, VATO1, QUAN2, VATO2, DESTINO) VALUES (3, '004', 2, 30, 0, 0, '000000005')",
            "INSERT INTO ICADREQ (REQUI, CADPRO, QUAN1, VATO1, QUAN2, VATO2, DESTINO) VALUES (4, '004', 100, 999, 0, 0, '000000005')",
            "INSERT INTO ICADREQ (REQUI, CADPRO, QUAN1, VATO1, QUAN2, VATO2, DESTINO) VALUES (5, '004', 50, 500, 0, 0, '000000005')",
            // a correction: a negative inflow and no outflow
            "INSERT INTO ICADREQ (REQUI, CADPRO, QUAN1, VATO1, QUAN2, VATO2, DESTINO) VALUES (1, '005', -2, -10, 0, 0, '000000012')",
        });
    }
};

TEST_F(Tc13, StockAtTheEndOfJuneByDestination)
{
    struct Case {
        const char *destino;
        Rows expected;
    };
    // An empty destino combines all destinations, so 003 nets to zero (5 in on one destination, 5
    // out on another) and is dropped; per destination it shows 5.00 and -5.00. For 001 the total
    // is 6 × 10,00 = 60,00 at the inflow's unit value, not 100,00 − 44,00 = 56,00, so the
    // outflow's recorded value does not enter it. Toner counts only requisition 3: 2 units for
    // 30,00 give 15,00 each. Destination '12' is not zero-padded and matches nothing, so
    // destinations are compared as exact text.
    const Case cases[] = {
        {"", table({{"001", "Papel A4", "RESMA", "6.00", "10.00", "60.00"},
                    {"002", "Caneta esferográfica", "UN", "-3.00", "10.00", "-30.00"},
                    {"004", "Toner", "UN", "2.00", "15.00", "30.00"},
                    {"005", "Cola", "UN", "-2.00", "0.00", "-10.00"}})},
        {"000000012", table({{"001", "Papel A4", "RESMA", "6.00", "10.00", "60.00"},
                             {"003", "Grampo", "CX", "5.00", "10.00", "50.00"},
                             {"005", "Cola", "UN", "-2.00", "0.00", "-10.00"}})},
        {"000000005", table({{"002", "Caneta esferográfica", "UN", "-3.00", "10.00", "-30.00"},
                             {"003", "Grampo", "CX", "-5.00", "14.00", "-70.00"},
                             {"004", "Toner", "UN", "2.00", "15.00", "30.00"}})},
        {"12", {}},
    };
    for (const Case &c : cases) {
        // The destino is placed in the SQL as a quoted literal. The window ends 2007-06-30, so
        // July's requisition 4 and 2006's requisition 5 fall outside, while requisition 3 still
        // counts.
        const Rows rows = select(QStringLiteral("SELECT * FROM SPX_CV_IN13_TC13('%1', '2007-01-01', '2007-06-30')")
                                     .arg(QString::fromUtf8(c.destino)));
        // The loop runs every case in one test, so the destino is streamed to name the failing
        // case.
        EXPECT_EQ(rows, c.expected) << "destino '" << c.destino << "'";
    }
}

TEST_F(Tc13, NullDestinationMeansEveryDestination)
{
    // A NULL destino yields the same four products as the empty-string case above.
    EXPECT_EQ(select(QStringLiteral("SELECT * FROM SPX_CV_IN13_TC13(NULL, '2007-01-01', '2007-06-30')")).size(), 4);
}
