/*
 * Seeds 2007 journal entries on several accounts and checks SPX_CV_IN13_TC22. It returns one row
 * per account in the 313 range that has entries for the requested vinculo. Entries dated 1 January
 * feed the opening balance rather than the debits. The single test loops over group and code
 * filters, including an empty pair that takes every vinculo.
 */
#include "ProcedureFixture.h"

using namespace tcecv::testing;

// Journal of 2007 on realizable accounts (313...). Entries dated 1 January are
// opening entries.
class Tc22 : public ProcedureTest {
protected:
    void SetUp() override
    {
        // Call the base SetUp before seeding, so these rows are added after the base fixture's own
        // preparation.
        ProcedureTest::SetUp();
        // Entries are inserted out of date order; 313101's opening comes after its June entry. So
        // the description and dates in the result must follow date, not insertion order. 313105
        // has no entries and 321101 lies outside 313, so neither appears.
        exec({
            "INSERT INTO CONPLA (BALCO, TITCO) VALUES ('313101', 'Créditos a receber')",
            "INSERT INTO CONPLA (BALCO, TITCO) VALUES ('313102', 'Devedores diversos')",
            "INSERT INTO CONPLA (BALCO, TITCO) VALUES ('313103', 'Valores em trânsito')",
            "INSERT INTO CONPLA (BALCO, TITCO) VALUES ('313104', 'Adiantamentos')",
            "INSERT INTO CONPLA (BALCO, TITCO) VALUES ('313105', 'Sem movimento')",
            "INSERT INTO CONPLA (BALCO, TITCO) VALUES ('321101', 'Outra conta')",
            // movement of the year on two vinculos
            "INSERT INTO CONDIA (BALCO, DATAE, DEBIT, CREDI, DISCRI, VINGRUPO, VINCODIGO) VALUES ('313101', '2007-06-05', 0, 300, 'Baixa parcial', '001', '001')",
            "INSERT INTO CONDIA (BALCO, DATAE, DEBIT, CREDI, DISCRI, VINGRUPO, VINCODIGO) VALUES ('313101', '2007-01-01', 500, 0, 'Saldo anterior', '001', '001')",
            "INSERT INTO CONDIA (BALCO, DATAE, DEBIT, CREDI, DISCRI, VINGRUPO, VINCODIGO) VALUES ('313101', '2007-03-10', 200, 0, 'Inscrição de crédito', '001', '001')",
            "INSERT INTO CONDIA (BALCO, DATAE, DEBIT, CREDI, DISCRI, VINGRUPO, VINCODIGO) VALUES ('313101', '2007-08-01', 100, 0, 'Outro vínculo', '002', '001')",
            // opening entry and a write-off on 2 January
            "INSERT INTO CONDIA (BALCO, DATAE, DEBIT, CREDI, DISCRI, VINGRUPO, VINCODIGO) VALUES ('313102', '2007-01-02', 0, 50, 'Ajuste', '001', '001')",
            "INSERT INTO CONDIA (BALCO, DATAE, DEBIT, CREDI, DISCRI, VINGRUPO, VINCODIGO) VALUES ('313102', '2007-01-01', 300, 0, 'Saldo 2006', '001', '001')",
            // entries that cancel out
            "INSERT INTO CONDIA (BALCO, DATAE, DEBIT, CREDI, DISCRI, VINGRUPO, VINCODIGO) VALUES ('313103', '2007-02-01', 100, 0, 'Entrada', '001', '001')",
            "INSERT INTO CONDIA (BALCO, DATAE, DEBIT, CREDI, DISCRI, VINGRUPO, VINCODIGO) VALUES ('313103', '2007-02-02', 0, 100, 'Saída', '001', '001')",
            // only the opening entry
            "INSERT INTO CONDIA (BALCO, DATAE, DEBIT, CREDI, DISCRI, VINGRUPO, VINCODIGO) VALUES ('313104', '2007-01-01', 800, 0, 'Abertura', '001', '001')",
            "INSERT INTO CONDIA (BALCO, DATAE, DEBIT, CREDI, DISCRI, VINGRUPO, VINCODIGO) VALUES ('321101', '2007-02-01', 999, 0, 'Fora', '001', '001')",
        });
    }
};

TEST_F(Tc22, OneRowPerRealizableAccountWithMovement)
{
    // code, title, code - title, reason, first date, last date, opening, debits, credits, closing
    struct Case {
        const char *grupo;
        const char *codigo;
        Rows expected;
    };
    // Unfiltered, 313101 opens at 500,00 from its 1 January entry, which stays out of debits.
    // Debits of 200,00 + 100,00 from the other vinculo make 300,00, against 300,00 credits,
    // closing at 500,00. With 001/001 the 100,00 drops out: 500 + 200 − 300 = 400,00, and the last
    // date becomes 2007-06-05. 313102's 2 January entry counts as a credit, not opening. 313103
    // cancels out yet is listed because it has entries. Group '002' alone filters, while '00'
    // matches nothing.
    const Case cases[] = {
        {"", "",
         table({{"313101", "Créditos a receber", "313101 - Créditos a receber", "Saldo anterior", "2007-01-01", "2007-08-01", "500.00", "300.00", "300.00", "500.00"},
                {"313102", "Devedores diversos", "313102 - Devedores diversos", "Saldo 2006", "2007-01-01", "2007-01-02", "300.00", "0.00", "50.00", "250.00"},
                {"313103", "Valores em trânsito", "313103 - Valores em trânsito", "Entrada", "2007-02-01", "2007-02-02", "0.00", "100.00", "100.00", "0.00"},
                {"313104", "Adiantamentos", "313104 - Adiantamentos", "Abertura", "2007-01-01", "2007-01-01", "800.00", "0.00", "0.00", "800.00"}})},
        {"001", "001",
         table({{"313101", "Créditos a receber", "313101 - Créditos a receber", "Saldo anterior", "2007-01-01", "2007-06-05", "500.00", "200.00", "300.00", "400.00"},
                {"313102", "Devedores diversos", "313102 - Devedores diversos", "Saldo 2006", "2007-01-01", "2007-01-02", "300.00", "0.00", "50.00", "250.00"},
                {"313103", "Valores em trânsito", "313103 - Valores em trânsito", "Entrada", "2007-02-01", "2007-02-02", "0.00", "100.00", "100.00", "0.00"},
                {"313104", "Adiantamentos", "313104 - Adiantamentos", "Abertura", "2007-01-01", "2007-01-01", "800.00", "0.00", "0.00", "800.00"}})},
        {"002", "",
         table({{"313101", "Créditos a receber", "313101 - Créditos a receber", "Outro vínculo", "2007-08-01", "2007-08-01", "0.00", "100.00", "0.00", "100.00"}})},
        {"00", "", {}},
    };
    for (const Case &c : cases) {
        // Group and code are placed in the SQL as quoted literals.
        const Rows rows = select(QStringLiteral("SELECT * FROM SPX_CV_IN13_TC22('%1', '%2')").arg(QString::fromUtf8(c.grupo), QString::fromUtf8(c.codigo)));
        // Group and code tag the failing case.
        EXPECT_EQ(rows, c.expected) << c.grupo << "/" << c.codigo;
    }
}
