/*
 * Seeds 2007 journal entries and checks SPX_CV_IN13_TC23, which reports one row per account in the
 * 33 range with entries. It splits inscriptions (debits) and write-offs (credits) into those
 * resulting from budget execution and those independent of it. Entries dated 1 January form the
 * opening balance. One test covers the unfiltered split; the other covers exact matching of the
 * vinculo group and code.
 */
#include "ProcedureFixture.h"

using namespace tcecv::testing;

// Journal of 2007 on permanent-asset accounts (33...), with entries resulting from
// budget execution and entries independent of it ('(IEO)').
class Tc23 : public ProcedureTest {
protected:
    void SetUp() override
    {
        // Call the base SetUp before seeding, so these rows are added after the base fixture's own
        // preparation.
        ProcedureTest::SetUp();
        // 331101 also gets a 5,00 debit from vinculo 002/001 with an empty description. The
        // unfiltered run counts it, and the exact-match test isolates it. 321101 lies outside 33
        // and never shows.
        exec({
            "INSERT INTO CONPLA (BALCO, TITCO) VALUES ('331101', 'Bens móveis')",
            "INSERT INTO CONPLA (BALCO, TITCO) VALUES ('332101', 'Dívida ativa tributária')",
            "INSERT INTO CONPLA (BALCO, TITCO) VALUES ('332102', 'Dívida ativa não tributária')",
            "INSERT INTO CONPLA (BALCO, TITCO) VALUES ('333101', 'Títulos')",
            "INSERT INTO CONPLA (BALCO, TITCO) VALUES ('321101', 'Outra conta')",
            "INSERT INTO CONDIA (BALCO, DATAE, DEBIT, CREDI, DISCRI, VINGRUPO, VINCODIGO) VALUES ('331101', '2007-01-01', 1000, 0, 'Saldo', '001', '001')",
            "INSERT INTO CONDIA (BALCO, DATAE, DEBIT, CREDI, DISCRI, VINGRUPO, VINCODIGO) VALUES ('331101', '2007-03-01', 200, 0, 'Aquisição', '001', '001')",
            "INSERT INTO CONDIA (BALCO, DATAE, DEBIT, CREDI, DISCRI, VINGRUPO, VINCODIGO) VALUES ('331101', '2007-04-01', 50, 0, '(ieo)', '001', '001')",
            "INSERT INTO CONDIA (BALCO, DATAE, DEBIT, CREDI, DISCRI, VINGRUPO, VINCODIGO) VALUES ('331101', '2007-05-01', 0, 30, '(IEO) doação', '001', '001')",
            "INSERT INTO CONDIA (BALCO, DATAE, DEBIT, CREDI, DISCRI, VINGRUPO, VINCODIGO) VALUES ('331101', '2007-06-01', 0, 20, NULL, '001', '001')",
            "INSERT INTO CONDIA (BALCO, DATAE, DEBIT, CREDI, DISCRI, VINGRUPO, VINCODIGO) VALUES ('331101', '2007-07-01', 0, 10, '(IEO)', '001', '001')",
            "INSERT INTO CONDIA (BALCO, DATAE, DEBIT, CREDI, DISCRI, VINGRUPO, VINCODIGO) VALUES ('331101', '2007-08-01', 5, 0, '', '002', '001')",
            "INSERT INTO CONDIA (BALCO, DATAE, DEBIT, CREDI, DISCRI, VINGRUPO, VINCODIGO) VALUES ('332101', '2007-02-01', 100, 0, '(IEO)', '001', '001')",
            "INSERT INTO CONDIA (BALCO, DATAE, DEBIT, CREDI, DISCRI, VINGRUPO, VINCODIGO) VALUES ('332101', '2007-03-01', 0, 40, 'Recebimento', '001', '001')",
            "INSERT INTO CONDIA (BALCO, DATAE, DEBIT, CREDI, DISCRI, VINGRUPO, VINCODIGO) VALUES ('332102', '2007-01-01', 500, 0, 'Saldo', '001', '001')",
            "INSERT INTO CONDIA (BALCO, DATAE, DEBIT, CREDI, DISCRI, VINGRUPO, VINCODIGO) VALUES ('332102', '2007-02-01', 70, 0, 'Inscrição', '001', '001')",
            "INSERT INTO CONDIA (BALCO, DATAE, DEBIT, CREDI, DISCRI, VINGRUPO, VINCODIGO) VALUES ('332102', '2007-03-01', 0, 30, '(IEO)', '001', '001')",
            "INSERT INTO CONDIA (BALCO, DATAE, DEBIT, CREDI, DISCRI, VINGRUPO, VINCODIGO) VALUES ('332102', '2007-04-01', 0, 20, 'Cobrança', '001', '001')",
            "INSERT INTO CONDIA (BALCO, DATAE, DEBIT, CREDI, DISCRI, VINGRUPO, VINCODIGO) VALUES ('321101', '2007-02-01', 999, 0, 'Fora', '001', '001')",
        });
    }
};

TEST_F(Tc23, ResultingAndIndependentMovementPerAccount)
{
    // code, title, code - title, opening, inscriptions resulting / independent,
    // write-offs resulting / independent, closing.
    // 331101: '(ieo)' in lower case is independent; '(IEO) doação', NULL and ''
    // result from execution. 332101: inscriptions all resulting, write-offs all
    // independent. 332102: everything independent.
    const Rows expected = table({
        {"331101", "Bens móveis", "331101 - Bens móveis", "1000.00", "205.00", "50.00", "50.00", "10.00", "1195.00"},
        {"332101", "Dívida ativa tributária", "332101 - Dívida ativa tributária", "0.00", "100.00", "0.00", "0.00", "40.00", "60.00"},
        {"332102", "Dívida ativa não tributária", "332102 - Dívida ativa não tributária", "500.00", "0.00", "70.00", "0.00", "50.00", "520.00"},
    });
    // 331101 closes at 1000 + 205 + 50 − 50 − 10 = 1195,00. The 205,00 is the 200,00 acquisition
    // plus the other vinculo's 5,00, and the 50,00 of resulting write-offs is 30,00 plus the
    // NULL-described 20,00. 332102 closes at 500 + 70 − 50 = 520,00.
    EXPECT_EQ(select(QStringLiteral("SELECT * FROM SPX_CV_IN13_TC23('', '')")), expected);
}

TEST_F(Tc23, VinculoIsMatchedExactly)
{
    // Only the 5,00 entry belongs to 002/001, and that vinculo has no 1 January entry, so the
    // opening is 0,00.
    EXPECT_EQ(select(QStringLiteral("SELECT * FROM SPX_CV_IN13_TC23('002', '001')")),
              table({{"331101", "Bens móveis", "331101 - Bens móveis", "0.00", "5.00", "0.00", "0.00", "0.00", "5.00"}}));
    // The two-character group '02' does not match '002', so no row comes back.
    EXPECT_TRUE(select(QStringLiteral("SELECT * FROM SPX_CV_IN13_TC23('02', '')")).isEmpty());
}
