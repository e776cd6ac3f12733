/*
 * Seeds education items of types EF, FM, FO and EI, vinculos, two accounts with balances and seven
 * 2005 commitments. The tests call SPX_CV_IN14_TC06 and SPX_CV_IN14_TC11 and compare five named
 * columns. The expected rows show commitments split across account balances, vinculo filters, and
 * the third column switching with the fiscal year: type text from 2006 and the vinculo name up to
 * 2005.
 */
#include "ProcedureFixture.h"

using namespace tcecv::testing;

// Education commitments of 2005 unpaid at the end of the year. Items: 1 'EF',
// 2 'FM', 3 'FO', 4 'EI'. Vinculos: 001/001 with account E-1 (100,00), 001/002 and
// 003/001 without accounts (003/001 has no name either), 002/001 (FUNDEF) with
// F-1 (1.000,00).
class Tc06Tc11 : public ProcedureTest {
protected:
    void SetUp() override
    {
        ProcedureTest::SetUp();
        exec({
            "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('001', '001', 'Ensino Fundamental')",
            "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('001', '002', 'Ensino - convênios')",
            "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('002', '001', 'FUNDEF')",
            "INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (1, 'Escola Modelo', '11.111.111/0001-11')",
            "INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (2, 'Transportes Ltda', '22.222.222/0001-22')",
            "INSERT INTO DESDIS (FICHA, EXTRA, BALCO, TIPO, CFPRO) VALUES (1, 'N', '331101', 'EF', '12.361.0001.2001')",
            "INSERT INTO DESDIS (FICHA, EXTRA, BALCO, TIPO, CFPRO) VALUES (2, 'N', '331101', 'FM', '12.361.0002.2002')",
            "INSERT INTO DESDIS (FICHA, EXTRA, BALCO, TIPO, CFPRO) VALUES (3, 'N', '331101', 'FO', '12.361.0002.2002')",
            "INSERT INTO DESDIS (FICHA, EXTRA, BALCO, TIPO, CFPRO) VALUES (4, 'N', '331101', 'EI', '12.365.0001.2004')",
            "INSERT INTO DESCON (CONTA, BANCO, AGENCIA, SALDO, VINGRUPO, VINCODIGO) VALUES ('E-1', '001', '0001', 100, '001', '001')",
            "INSERT INTO DESCON (CONTA, BANCO, AGENCIA, SALDO, VINGRUPO, VINCODIGO) VALUES ('F-1', '104', '0002', 1000, '002', '001')",
            "INSERT INTO DESPES (PKEMP, FICHA, CODIF, TPEM, NEMPG, DATAE, VADEM, PROC, VINGRUPO, VINCODIGO) VALUES (1, 1, 1, 'OR', 1, '2005-06-01', 250, 'P-1', '001', '001')",
            "INSERT INTO DESPES (PKEMP, FICHA, CODIF, TPEM, NEMPG, DATAE, VADEM, PROC, VINGRUPO, VINCODIGO) VALUES (2, 2, 1, 'OR', 2, '2005-06-02', 300, 'P-2', '002', '001')",
            "INSERT INTO DESPES (PKEMP, FICHA, CODIF, TPEM, NEMPG, DATAE, VADEM, PROC, VINGRUPO, VINCODIGO) VALUES (3, 3, 2, 'OR', 3, '2005-06-03', 200, 'P-3', '002', '001')",
            "INSERT INTO DESPES (PKEMP, FICHA, CODIF, TPEM, NEMPG, DATAE, VADEM, PROC, VINGRUPO, VINCODIGO) VALUES (4, 4, 1, 'OR', 4, '2005-06-04', 999, 'P-4', '001', '001')",
            "INSERT INTO DESPES (PKEMP, FICHA, CODIF, TPEM, NEMPG, DATAE, VADEM, PROC, VINGRUPO, VINCODIGO) VALUES (5, 1, 2, 'OR', 5, '2005-06-05', 40, 'P-5', '003', '001')",
            "INSERT INTO DESPES (PKEMP, FICHA, CODIF, TPEM, NEMPG, DATAE, VADEM, PROC, VINGRUPO, VINCODIGO) VALUES (6, 1, 1, 'OR', 6, '2005-06-06', 60, 'P-6', '001', '002')",
            "INSERT INTO DESPES (PKEMP, FICHA, CODIF, TPEM, NEMPG, DATAE, VADEM, PROC, VINGRUPO, VINCODIGO) VALUES (7, 1, 1, 'RD', 7, '2005-06-07', 500, 'P-7', '001', '001')",
        });
    }

    // Picks the five compared columns by name, in this order, so column positions in the procedure
    // output do not matter.
    Rows rows(const QString &call)
    {
        return select(call, {QStringLiteral("OUT_PROCESSO"), QStringLiteral("OUT_EMPENHO"), QStringLiteral("OUT_FONTERECURSO"),
                             QStringLiteral("OUT_VLINSCRITO"), QStringLiteral("OUT_CONTA")});
    }
};

// Commitment 1 (250) is split: E-1's balance of 100 covers part, and the remaining 150 has no
// account, with '*' on both rows. Commitments 6 and 5 have no accounts and appear whole.
// Commitments 2 and 3 (FM and FO), 4 (EI) and 7 (RD) are absent. The rows run in vinculo order:
// 001/001, 001/002, 003/001.
TEST_F(Tc06Tc11, FundamentalEducationFromFiscalYear2006ShowsTheTypeText)
{
    setFiscalYear(2006);
    const Rows expected = table({
        {"P-1", "1/2005-OR*", "EF - ENSINO FUNDAMENTAL", "100.00", "E-1"},
        {"P-1", "1/2005-OR*", "EF - ENSINO FUNDAMENTAL", "150.00", ""},
        {"P-6", "6/2005-OR", "EF - ENSINO FUNDAMENTAL", "60.00", ""},
        {"P-5", "5/2005-OR", "EF - ENSINO FUNDAMENTAL", "40.00", ""},
    });
    EXPECT_EQ(rows(QStringLiteral("SELECT * FROM SPX_CV_IN14_TC06('', '')")), expected);
}

// The amounts and accounts match the 2006 test. Only the third column changes.
TEST_F(Tc06Tc11, FundamentalEducationUpTo2005ShowsTheVinculoName)
{
    setFiscalYear(2005);
    // 003/001 has no name: its row keeps the name of the row before.
    const Rows expected = table({
        {"P-1", "1/2005-OR*", "Ensino Fundamental", "100.00", "E-1"},
        {"P-1", "1/2005-OR*", "Ensino Fundamental", "150.00", ""},
        {"P-6", "6/2005-OR", "Ensino - convênios", "60.00", ""},
        {"P-5", "5/2005-OR", "Ensino - convênios", "40.00", ""},
    });
    EXPECT_EQ(rows(QStringLiteral("SELECT * FROM SPX_CV_IN14_TC06('', '')")), expected);
}

// An empty argument leaves that half of the vinculo unfiltered. Code "001" matches 001/001 and
// 003/001 but not 001/002. "01" matches nothing, which shows the group is compared exactly and not
// as a prefix.
TEST_F(Tc06Tc11, GroupAndCodeFilterIndependently)
{
    setFiscalYear(2006);
    struct Case {
        const char *grupo;
        const char *codigo;
        QStringList processes;
    };
    const Case cases[] = {
        {"", "001", {"P-1", "P-1", "P-5"}},
        {"001", "", {"P-1", "P-1", "P-6"}},
        {"001", "002", {"P-6"}},
        {"01", "", {}},
    };
    for (const Case &c : cases) {
        QStringList processes;
        for (const QStringList &row :
             rows(QStringLiteral("SELECT * FROM SPX_CV_IN14_TC06('%1', '%2')").arg(QString::fromUtf8(c.grupo), QString::fromUtf8(c.codigo))))
            processes << row[0];
        EXPECT_EQ(processes, c.processes) << c.grupo << "/" << c.codigo;
    }
}

// Both FUNDEF commitments use vinculo 002/001. F-1's 1000 covers 300 and then 200 in full, so each
// appears on one row with no '*'.
TEST_F(Tc06Tc11, FundefItemsByType)
{
    setFiscalYear(2006);
    const Rows expected = table({
        {"P-2", "2/2005-OR", "FM - FUNDEF MAGISTERIO (60%)", "300.00", "F-1"},
        {"P-3", "3/2005-OR", "FO - FUNDEF OUTROS (40%)", "200.00", "F-1"},
    });
    EXPECT_EQ(rows(QStringLiteral("SELECT * FROM SPX_CV_IN14_TC11('', '')")), expected);

    setFiscalYear(2005);
    // With year 2005 and filter 002/001, the third column holds the vinculo name instead of the
    // type text.
    const Rows named = rows(QStringLiteral("SELECT * FROM SPX_CV_IN14_TC11('002', '001')"));
    ASSERT_EQ(named.size(), 2);
    EXPECT_EQ(named[0][2], QStringLiteral("FUNDEF"));
}

// Columns 4 to 6 differ between the two procedures. TC11 returns date, source and classification,
// while TC06 returns date, classification and source.
TEST_F(Tc06Tc11, Fundef11ReturnsTheSourceBeforeTheClassification)
{
    setFiscalYear(2006);
    const Rows tc11 = select(QStringLiteral("SELECT FIRST 1 * FROM SPX_CV_IN14_TC11('', '')"));
    ASSERT_EQ(tc11.size(), 1);
    EXPECT_EQ(tc11[0].mid(4, 3), QStringList({QStringLiteral("2005-06-02"), QStringLiteral("FM - FUNDEF MAGISTERIO (60%)"),
                                              QStringLiteral("12.361.0002.2002")}));
    const Rows tc06 = select(QStringLiteral("SELECT FIRST 1 * FROM SPX_CV_IN14_TC06('', '')"));
    ASSERT_EQ(tc06.size(), 1);
    EXPECT_EQ(tc06[0].mid(4, 3), QStringList({QStringLiteral("2005-06-01"), QStringLiteral("12.361.0001.2001"),
                                              QStringLiteral("EF - ENSINO FUNDAMENTAL")}));
}
