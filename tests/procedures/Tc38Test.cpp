/*
 * Checks the stored procedure SPX_CV_IN13_TC38 against a fixed set of agreements in group 003.
 * SetUp fills four tables: CADCONV with the agreements, DESDIS with budget lines linked to them,
 * RECDIS with revenue items linked to them, and RECEIT with the amounts received on those revenue
 * items. Each test then selects from the procedure and compares what comes back. With both
 * arguments empty the expected rows leave out 003, received in full, and 005. The second test
 * shows that the group and code arguments must match exactly.
 */
#include "ProcedureFixture.h"

using namespace tcecv::testing;

// Agreements of group 003: 001 with five linked items and part received, 002 with
// no linked item, 003 received in full, 004 received in excess, 005 not an
// agreement ('XX').
class Tc38 : public ProcedureTest {
protected:
    void SetUp() override
    {
        ProcedureTest::SetUp();
        // Every row is in one list so that all the data is in place before any call. For 001 the
        // expected received total is 40000, the two RECEIT rows of ficha 1 (30000 + 10000); the
        // 5000 on ficha 2 is not part of it. For 002, ficha 3 gives 20000 received against 50000.
        // For 004, ficha 5 gives 6000 received against 5000, so the expected not-transferred
        // amount is negative. Fichas 4 and 6 of DESDIS share one classification.
        exec({
            "INSERT INTO CADCONV (VINGRUPO, VINCODIGO, TIPO, ESPECIF, AGENTE, VALOR) VALUES ('003', '002', 'CO', 'Reforma de escola', 'FNDE', 50000)",
            "INSERT INTO CADCONV (VINGRUPO, VINCODIGO, TIPO, ESPECIF, AGENTE, VALOR) VALUES ('003', '001', 'CO', 'Construção de posto de saúde', 'Ministério da Saúde', 100000)",
            "INSERT INTO CADCONV (VINGRUPO, VINCODIGO, TIPO, ESPECIF, AGENTE, VALOR) VALUES ('003', '003', 'CO', 'Pavimentação', 'Governo do Estado', 10000)",
            "INSERT INTO CADCONV (VINGRUPO, VINCODIGO, TIPO, ESPECIF, AGENTE, VALOR) VALUES ('003', '004', 'CO', 'Transporte escolar', 'FNDE', 5000)",
            "INSERT INTO CADCONV (VINGRUPO, VINCODIGO, TIPO, ESPECIF, AGENTE, VALOR) VALUES ('003', '005', 'XX', 'Outro', 'Outro', 7000)",
            "INSERT INTO DESDIS (FICHA, CFPRO, VINGRUPO, VINCODIGO) VALUES (1, '10.305.0010.1005.0001', '003', '001')",
            "INSERT INTO DESDIS (FICHA, CFPRO, VINGRUPO, VINCODIGO) VALUES (2, '10.301.0010.1002.0001', '003', '001')",
            "INSERT INTO DESDIS (FICHA, CFPRO, VINGRUPO, VINCODIGO) VALUES (3, '10.302.0010.1004.0001', '003', '001')",
            "INSERT INTO DESDIS (FICHA, CFPRO, VINGRUPO, VINCODIGO) VALUES (4, '10.301.0010.1001.0001', '003', '001')",
            "INSERT INTO DESDIS (FICHA, CFPRO, VINGRUPO, VINCODIGO) VALUES (5, '10.302.0010.1003.0001', '003', '001')",
            "INSERT INTO DESDIS (FICHA, CFPRO, VINGRUPO, VINCODIGO) VALUES (6, '10.301.0010.1001.0001', '003', '001')",
            "INSERT INTO RECDIS (FICHA, CODRE, VINGRUPO, VINCODIGO) VALUES (1, '1761.01.00.00', '003', '001')",
            "INSERT INTO RECDIS (FICHA, CODRE, VINGRUPO, VINCODIGO) VALUES (2, '1112.01.00.00', '003', '001')",
            "INSERT INTO RECDIS (FICHA, CODRE, VINGRUPO, VINCODIGO) VALUES (3, '2471.00.00.00', '003', '002')",
            "INSERT INTO RECDIS (FICHA, CODRE, VINGRUPO, VINCODIGO) VALUES (4, '1761.01.00.00', '003', '003')",
            "INSERT INTO RECDIS (FICHA, CODRE, VINGRUPO, VINCODIGO) VALUES (5, '1762.01.00.00', '003', '004')",
            "INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (1, 30000, '2007-03-01')",
            "INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (1, 10000, '2007-05-01')",
            "INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (2, 5000, '2007-05-01')",
            "INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (3, 20000, '2007-05-01')",
            "INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (4, 10000, '2007-05-01')",
            "INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (5, 6000, '2007-05-01')",
        });
    }
};

// The classification column holds the expected CFPRO values sorted, without their last segment,
// and with the shared classification of fichas 4 and 6 only once. An agreement with no DESDIS row
// gets a "group-code - Não Existe Nenhuma Dotação Vinculada" text in that column instead.
TEST_F(Tc38, AgreementsNotFullyTransferred)
{
    // classifications, object, party, agreed, received, not transferred
    const Rows expected = table({
        {"10.301.0010.1001, 10.301.0010.1002, 10.302.0010.1003", "Construção de posto de saúde", "Ministério da Saúde", "100000.00", "40000.00", "60000.00"},
        {"003-002 - Não Existe Nenhuma Dotação Vinculada", "Reforma de escola", "FNDE", "50000.00", "20000.00", "30000.00"},
        {"003-004 - Não Existe Nenhuma Dotação Vinculada", "Transporte escolar", "FNDE", "5000.00", "6000.00", "-1000.00"},
    });
    // Empty strings for both arguments let every group and code through, so all three expected
    // agreements come back in the order listed.
    EXPECT_EQ(select(QStringLiteral("SELECT * FROM SPX_CV_IN13_TC38('', '')")), expected);
}

// Each case pairs a call with the objects it must return; an empty argument leaves that part
// unfiltered.
TEST_F(Tc38, VinculoIsMatchedExactly)
{
    struct Case {
        const char *call;
        QStringList objects;
    };
    // '03' does not select group '003': a shorter or partial value matches nothing, so the last
    // case expects no rows at all.
    const Case cases[] = {
        {"SELECT OUT_OBJETO FROM SPX_CV_IN13_TC38('003', '002')", {"Reforma de escola"}},
        {"SELECT OUT_OBJETO FROM SPX_CV_IN13_TC38('', '004')", {"Transporte escolar"}},
        {"SELECT OUT_OBJETO FROM SPX_CV_IN13_TC38('03', '')", {}},
    };
    // Only the first column, OUT_OBJETO, of each returned row is collected, so the list can be
    // compared with the expected objects.
    for (const Case &c : cases) {
        QStringList objects;
        for (const QStringList &row : select(QString::fromUtf8(c.call)))
            objects << row[0];
        // The call text is streamed into the failure message so a failing case can be told apart
        // from the others.
        EXPECT_EQ(objects, c.objects) << c.call;
    }
}
