/*
 * Seeds 2007 health expenditure data and checks SPX_CV_IN14_TC16, which lists unpaid commitments
 * per vinculo and spreads each unpaid amount over that vinculo's accounts with positive balance.
 * The allocation helper calls the procedure with a group and code and keeps six columns: process,
 * commitment, amount, bank, agency and account. The tests cover allocation order, group and code
 * filters that only pick rows out of the unfiltered result, and the full twelve-column row. They
 * also cover reuse of a vinculo name and a balance that must not pass to another vinculo.
 */
#include "ProcedureFixture.h"

using namespace tcecv::testing;

// Health commitments unpaid at 31 December 2007 over three vinculos:
// 001/001 with accounts B-1 (600,00) and B-2 (300,00), 001/002 with no positive
// balance, 002/001 with D-1 (500,00) and D-2 (400,00).
class Tc16 : public ProcedureTest {
protected:
    void SetUp() override
    {
        // Call the base SetUp before seeding, so these rows are added after the base fixture's own
        // preparation.
        ProcedureTest::SetUp();
        // Only FICHA 1 combines function 10 with subfunction 122. The unpaid amount is VADEM minus
        // the VAPAG of its DESSUB rows, for example P-3 200 − 50 = 150 and overpaid P-4 100 − 300
        // = −200. VINCODIGO names only 001/001, which the name test relies on.
        exec({
            "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('001', '001', 'Saúde - próprios')",
            "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES ('01', '002', '01', '0100201', 'Secretaria de Saúde')",
            "INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (1, 'Hospital Central', '11.111.111/0001-11')",
            "INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (2, 'Farmácia Popular', '22.222.222/0001-22')",
            "INSERT INTO DESDIS (FICHA, EXTRA, BALCO, FUNCAO, SUBFUNCAO, CFPRO, PODER, ORGAO, UNIDADE) VALUES (1, 'N', '331101', '10', '122', '10.122.0001.2001', '01', '002', '01')",
            "INSERT INTO DESDIS (FICHA, EXTRA, BALCO, FUNCAO, SUBFUNCAO, CFPRO, PODER, ORGAO, UNIDADE) VALUES (2, 'N', '331101', '10', '301', '10.301.0001.2002', '01', '002', '01')",
            "INSERT INTO DESDIS (FICHA, EXTRA, BALCO, FUNCAO, SUBFUNCAO, CFPRO, PODER, ORGAO, UNIDADE) VALUES (3, 'N', '331101', '12', '122', '12.122.0001.2003', '01', '002', '01')",
            "INSERT INTO DESCON (CONTA, BANCO, AGENCIA, SALDO, VINGRUPO, VINCODIGO) VALUES ('B-1', '001', '0001', 600, '001', '001')",
            "INSERT INTO DESCON (CONTA, BANCO, AGENCIA, SALDO, VINGRUPO, VINCODIGO) VALUES ('B-2', '104', '0002', 300, '001', '001')",
            "INSERT INTO DESCON (CONTA, BANCO, AGENCIA, SALDO, VINGRUPO, VINCODIGO) VALUES ('C-1', '104', '0002', 0, '001', '002')",
            "INSERT INTO DESCON (CONTA, BANCO, AGENCIA, SALDO, VINGRUPO, VINCODIGO) VALUES ('D-1', '237', '0003', 500, '002', '001')",
            "INSERT INTO DESCON (CONTA, BANCO, AGENCIA, SALDO, VINGRUPO, VINCODIGO) VALUES ('D-2', '237', '0003', 400, '002', '001')",

            //                                                                             committed  paid
            "INSERT INTO DESPES (PKEMP, FICHA, CODIF, TPEM, NEMPG, DATAE, VADEM, PROC, VINGRUPO, VINCODIGO) VALUES (1, 1, 1, 'OR', 1, '2007-02-01', 1000, 'P-1', '001', '001')",
            "INSERT INTO DESPES (PKEMP, FICHA, CODIF, TPEM, NEMPG, DATAE, VADEM, PROC, VINGRUPO, VINCODIGO) VALUES (2, 1, 1, 'OR', 2, '2007-02-02', 500, 'P-2', '002', '001')",
            "INSERT INTO DESPES (PKEMP, FICHA, CODIF, TPEM, NEMPG, DATAE, VADEM, PROC, VINGRUPO, VINCODIGO) VALUES (3, 1, 2, 'OR', 3, '2007-02-03', 200, 'P-3', '002', '001')",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (3, 1, '2007-03-01', 200, 50, '2007-03-10', 1)",
            // overpaid
            "INSERT INTO DESPES (PKEMP, FICHA, CODIF, TPEM, NEMPG, DATAE, VADEM, PROC, VINGRUPO, VINCODIGO) VALUES (4, 1, 2, 'OR', 4, '2007-02-04', 100, 'P-4', '002', '001')",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (4, 1, '2007-03-01', 100, 300, '2007-03-10', 2)",
            "INSERT INTO DESPES (PKEMP, FICHA, CODIF, TPEM, NEMPG, DATAE, VADEM, PROC, VINGRUPO, VINCODIGO) VALUES (5, 1, 2, 'OR', 5, '2007-02-05', 450, 'P-5', '002', '001')",
            "INSERT INTO DESPES (PKEMP, FICHA, CODIF, TPEM, NEMPG, DATAE, VADEM, PROC, VINGRUPO, VINCODIGO) VALUES (6, 1, 1, 'OR', 6, '2007-02-06', 80, 'P-6', '001', '002')",
            // left out: reserve, fully paid, subfunction 301, function 12
            "INSERT INTO DESPES (PKEMP, FICHA, CODIF, TPEM, NEMPG, DATAE, VADEM, PROC, VINGRUPO, VINCODIGO) VALUES (7, 1, 1, 'RD', 7, '2007-02-07', 700, 'P-7', '001', '001')",
            "INSERT INTO DESPES (PKEMP, FICHA, CODIF, TPEM, NEMPG, DATAE, VADEM, PROC, VINGRUPO, VINCODIGO) VALUES (8, 1, 1, 'OR', 8, '2007-02-08', 90, 'P-8', '001', '001')",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (8, 1, '2007-03-01', 90, 90, '2007-03-10', 3)",
            "INSERT INTO DESPES (PKEMP, FICHA, CODIF, TPEM, NEMPG, DATAE, VADEM, PROC, VINGRUPO, VINCODIGO) VALUES (9, 2, 1, 'OR', 9, '2007-02-09', 60, 'P-9', '001', '001')",
            "INSERT INTO DESPES (PKEMP, FICHA, CODIF, TPEM, NEMPG, DATAE, VADEM, PROC, VINGRUPO, VINCODIGO) VALUES (10, 3, 1, 'OR', 10, '2007-02-10', 70, 'P-10', '001', '001')",
        });
    }

    // Passes grupo and codigo as quoted literals and names six output columns. The expected tables
    // in these tests hold just those columns, in the order listed.
    Rows allocation(const char *grupo, const char *codigo)
    {
        return select(QStringLiteral("SELECT * FROM SPX_CV_IN14_TC16('%1', '%2')").arg(QString::fromUtf8(grupo), QString::fromUtf8(codigo)),
                      {QStringLiteral("OUT_PROCESSO"), QStringLiteral("OUT_EMPENHO"), QStringLiteral("OUT_VLINSCRITO"),
                       QStringLiteral("OUT_BANCO"), QStringLiteral("OUT_AGENCIA"), QStringLiteral("OUT_CONTA")});
    }
};

TEST_F(Tc16, UnpaidAmountsConsumeTheBalancesOfTheirVinculoInAccountOrder)
{
    // 1.000,00 against 600,00 and 300,00: three rows, all marked '*'. 001/002 has no
    // positive balance. On 002/001, 500,00 exactly covered by D-1 (no '*'), the next
    // commitment starts on D-2; the overpaid commitment gives 200,00 back to D-2,
    // which then covers 450,00 whole.
    const Rows expected = table({
        {"P-1", "1/2007-OR*", "600.00", "001", "0001", "B-1"},
        {"P-1", "1/2007-OR*", "300.00", "104", "0002", "B-2"},
        {"P-1", "1/2007-OR*", "100.00", "", "", ""},
        {"P-6", "6/2007-OR", "80.00", "", "", ""},
        {"P-2", "2/2007-OR", "500.00", "237", "0003", "D-1"},
        {"P-3", "3/2007-OR", "150.00", "237", "0003", "D-2"},
        {"P-4", "4/2007-OR", "-200.00", "237", "0003", "D-2"},
        {"P-5", "5/2007-OR", "450.00", "237", "0003", "D-2"},
    });
    // D-2 runs 400,00 → 250,00 after P-3's 150,00 → 450,00 after P-4's −200,00 → 0,00 after P-5.
    // Rows go by vinculo before commitment, which puts P-6 (001/002) ahead of P-2 (002/001). The
    // bank, agency and account columns are empty once no balance is left.
    EXPECT_EQ(allocation("", ""), expected);
}

TEST_F(Tc16, FilterSelectsRowsWithoutChangingTheAllocation)
{
    struct Case {
        const char *grupo;
        const char *codigo;
        QStringList processes;
    };
    // Group '001' alone gives P-1's three rows plus P-6, since the code is blank. Every filtered
    // row must also appear unfiltered, so filtering never changes amounts or accounts; for
    // example, P-3 still shows 150,00 on D-2 when only group 002 is asked for.
    const Case cases[] = {
        {"002", "", {"P-2", "P-3", "P-4", "P-5"}},
        {"002", "001", {"P-2", "P-3", "P-4", "P-5"}},
        {"001", "002", {"P-6"}},
        {"001", "", {"P-1", "P-1", "P-1", "P-6"}},
        // a code alone does not filter; a partial group matches nothing
        {"", "002", {"P-1", "P-1", "P-1", "P-6", "P-2", "P-3", "P-4", "P-5"}},
        {"00", "", {}},
    };
    // Fetched once as the reference that each filtered row is looked up in.
    const Rows all = allocation("", "");
    for (const Case &c : cases) {
        const Rows rows = allocation(c.grupo, c.codigo);
        QStringList processes;
        for (const QStringList &row : rows) {
            // Only column 0, the process, is collected, so the order and count of filtered rows
            // are checked against the case's list.
            processes << row[0];
            // The row is joined with '|' so the message shows exactly which row is absent from the
            // unfiltered result.
            EXPECT_TRUE(all.contains(row)) << c.grupo << "/" << c.codigo << ": " << row.join(QLatin1Char('|')).toStdString();
        }
        EXPECT_EQ(processes, c.processes) << c.grupo << "/" << c.codigo;
    }
}

TEST_F(Tc16, RowCarriesCreditorDateClassificationVinculoAndUnit)
{
    // FIRST 1 keeps the first row, P-1's 600,00 share on B-1. No columns are named here, so all
    // twelve come back: creditor tax id and name, process, commitment, date, CFPRO, vinculo name,
    // unit code and name, amount, bank, agency and account.
    const Rows rows = select(QStringLiteral("SELECT FIRST 1 * FROM SPX_CV_IN14_TC16('001', '001')"));
    const Rows expected = table({
        {"11.111.111/0001-11", "Hospital Central", "P-1", "1/2007-OR*", "2007-02-01", "10.122.0001.2001", "Saúde - próprios",
         "0100201 - Secretaria de Saúde", "600.00", "001", "0001", "B-1"},
    });
    EXPECT_EQ(rows, expected);
}

TEST_F(Tc16, VinculoWithoutNameKeepsThePreviousRowsName)
{
    // 001/002 has no VINCODIGO row: its row repeats the name read for 001/001.
    const Rows rows = select(QStringLiteral("SELECT OUT_FONTERECURSO FROM SPX_CV_IN14_TC16('001', '002')"));
    // Only P-6's row comes back, yet it carries the 001/001 name even though the filter returns no
    // 001/001 row.
    EXPECT_EQ(rows, table({{"Saúde - próprios"}}));
}

TEST_F(Tc16, CommitmentWithoutVinculoCodeNeverTakesThePreviousVinculosBalance)
{
    // 001/001 keeps 600,00 on B-2 after commitment 1; the next commitment in order
    // has group 002 and no code, and must not be covered by a 001/001 account.
    exec({
        "DELETE FROM DESPES WHERE PKEMP = 6",
        "UPDATE DESCON SET SALDO = 1000 WHERE CONTA = 'B-2'",
        "INSERT INTO DESPES (PKEMP, FICHA, CODIF, TPEM, NEMPG, DATAE, VADEM, PROC, VINGRUPO, VINCODIGO) VALUES (11, 1, 1, 'OR', 11, '2007-02-11', 50, 'P-11', '002', NULL)",
    });
    const Rows rows = allocation("", "");
    // Stops the test with a clear failure when fewer than three rows come back, instead of
    // comparing a short slice.
    ASSERT_GE(rows.size(), 3);
    // P-1 is fully covered here yet still carries '*', as it spans two rows. P-11's 50,00 shows
    // empty account columns.
    EXPECT_EQ(rows.mid(0, 3), table({
                                  {"P-1", "1/2007-OR*", "600.00", "001", "0001", "B-1"},
                                  {"P-1", "1/2007-OR*", "400.00", "104", "0002", "B-2"},
                                  {"P-11", "11/2007-OR", "50.00", "", "", ""},
                              }));
}
