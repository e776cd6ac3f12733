/*
 * Checks the reserve deduction of the CVS stored procedure, whose rows give month and year amounts
 * per classification (CFPRO) and element (CATEC), followed by apportioned payments per account and
 * date. kPerGroupCvs defines CVS_POR_GRUPO, a reference that looks reserves up separately for each
 * group's month and year. SetUp loads items, commitments, reserves, annulments, liquidations and
 * payments and then creates the reference. One test requires CVS and the reference to return
 * equal, non-empty results for every month of 2007, the whole year and a span across months. The
 * other fixes the March figures with their arithmetic.
 */
#include "ProcedureFixture.h"
#include <QDate>

using namespace tcecv::testing;

namespace {

// The deduction written as one reserve look-up per group and period. CVS reads
// CALCULA_SITUACAO once per run instead; on the fixture below both must return the same rows,
// in the same order, for every period.
const char kPerGroupCvs[] = R"sql(
CREATE OR ALTER PROCEDURE CVS_POR_GRUPO (INICIO DATE, FIM DATE)
RETURNS (CFPRO VARCHAR(21), CATEC VARCHAR(12), EMPMES NUMERIC(14,2), EMPANO NUMERIC(14,2),
         LIQMES NUMERIC(14,2), LIQANO NUMERIC(14,2), PAGOMES NUMERIC(14,2), PAGOANO NUMERIC(14,2),
         CONTA VARCHAR(16), DTPAG DATE)
AS
DECLARE VARIABLE VAR_RESERVA NUMERIC(15,2);
DECLARE VARIABLE VAR_INICIO_ANO DATE;
BEGIN
  VAR_INICIO_ANO = CAST('01.01.' || EXTRACT(YEAR FROM :INICIO) AS DATE);
  FOR SELECT DESDIS.CFPRO, (CASE WHEN DESDIS.BALCO LIKE '3236%' THEN 'EXTRA' ELSE DESDIS.CATEC END),
             SUM(N.EMPMES), SUM(N.EMPATUAL), SUM(N.LIQMES), SUM(N.LIQATUAL), SUM(N.PAGOMES), SUM(N.PAGOATUAL)
        FROM DESPESA_NIVEL(:INICIO, :FIM) N
        JOIN DESDIS ON DESDIS.FICHA = N.FICHA
       WHERE (DESDIS.EXTRA = 'N' OR DESDIS.BALCO LIKE '3236%') AND DESDIS.FUNCAO = '10'
         AND (DESDIS.SUBFUNCAO LIKE '12%' OR DESDIS.SUBFUNCAO LIKE '13%')
       GROUP BY 1, 2
      HAVING SUM(N.EMPATUAL) <> 0 OR SUM(N.LIQATUAL) <> 0 OR SUM(N.PAGOATUAL) <> 0
       ORDER BY 1, 2
        INTO :CFPRO, :CATEC, :EMPMES, :EMPANO, :LIQMES, :LIQANO, :PAGOMES, :PAGOANO
  DO
  BEGIN
    CONTA = NULL;
    DTPAG = NULL;
    SELECT SUM(A.VADEM) FROM CALCULA_SITUACAO(:FIM) A JOIN DESDIS ON DESDIS.FICHA = A.FICHA
     WHERE (DESDIS.EXTRA = 'N' OR DESDIS.BALCO LIKE '3236%') AND DESDIS.FUNCAO = '10'
       AND (DESDIS.SUBFUNCAO LIKE '12%' OR DESDIS.SUBFUNCAO LIKE '13%')
       AND DESDIS.CFPRO = :CFPRO AND DESDIS.CATEC = :CATEC
       AND A.DATAE BETWEEN :INICIO AND :FIM AND A.TPEM = 'RD'
      INTO :VAR_RESERVA;
    EMPMES = EMPMES - COALESCE(VAR_RESERVA, 0);
    SELECT SUM(A.VADEM) FROM CALCULA_SITUACAO(:FIM) A JOIN DESDIS ON DESDIS.FICHA = A.FICHA
     WHERE (DESDIS.EXTRA = 'N' OR DESDIS.BALCO LIKE '3236%') AND DESDIS.FUNCAO = '10'
       AND (DESDIS.SUBFUNCAO LIKE '12%' OR DESDIS.SUBFUNCAO LIKE '13%')
       AND DESDIS.CFPRO = :CFPRO AND DESDIS.CATEC = :CATEC
       AND A.DATAE BETWEEN :VAR_INICIO_ANO AND :FIM AND A.TPEM = 'RD'
      INTO :VAR_RESERVA;
    EMPANO = EMPANO - COALESCE(VAR_RESERVA, 0);
    SUSPEND;
    EMPMES = NULL; EMPANO = NULL; LIQMES = NULL; LIQANO = NULL; PAGOMES = NULL; PAGOANO = NULL;
    FOR SELECT R.CONTA, R.DTLAN, SUM(R.VALOR)
          FROM RATEIO_PAGAMENTO R
          JOIN DESPES ON DESPES.PKEMP = R.PKEMP
          JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA
         WHERE R.DTLAN BETWEEN :INICIO AND :FIM AND (DESDIS.EXTRA = 'N' OR DESDIS.BALCO LIKE '3236%')
           AND DESDIS.CFPRO = :CFPRO AND (DESDIS.SUBFUNCAO LIKE '12%' OR DESDIS.SUBFUNCAO LIKE '13%')
           AND DESPES.CATEC = :CATEC
         GROUP BY R.CONTA, R.DTLAN
         ORDER BY R.CONTA, R.DTLAN
          INTO :CONTA, :DTPAG, :PAGOMES
    DO
    BEGIN
      SUSPEND;
      CONTA = NULL; DTPAG = NULL; PAGOMES = NULL;
    END
  END
END
)sql";

// Classifications A (10.122.0001.2001), B (10.131.0001.2002), C (10.122.0002.2005) and
// D (10.122.0003.2006); elements E30 (3.3.90.30.00), E39 (3.3.90.39.00), E11 (3.1.90.11.00).
class CvsReserves : public ProcedureTest {
protected:
    // Items 3 and 12 have '3236' balance accounts, so they group as 'EXTRA' while their own
    // elements are E30 and E39. Items 4, 9 and 11 fail the function, extra-budgetary and
    // subfunction filters respectively: 4 has function 12, 9 is 'S' with a non-3236 account, and
    // 11 has subfunction 301.
    void SetUp() override
    {
        ProcedureTest::SetUp();
        // A DESPES row with PKEMPA annuls the reserve it names: 6 takes 50 off reserve 3 in March,
        // 7 cancels reserve 4 in May, and 18 and 21 cancel reserves 17 and 20. Apportionments 1
        // and 2 share an item and a date but differ in account, so the payment rows' order by
        // CONTA then DTLAN is exercised, with '0222-2' before '1111-1'.
        exec({
            // 1 A/E30 with every kind of reserve; 2 A/E39 without any; 3 and 12 of a '3236'
            // balance account ('EXTRA' groups) whose own elements are E30 and E39; 4 education;
            // 5 B/E30 reserved in January only; 6 without classification; 7 C/E11 with a reserve
            // annulled in full; 8 D/E30 with nothing left after its annulment; 9 extra-budgetary;
            // 10 A without element; 11 A/E30 of subfunction 301 (not health).
            "INSERT INTO DESDIS (FICHA, EXTRA, BALCO, FUNCAO, SUBFUNCAO, CFPRO, CATEC) VALUES (1, 'N', '331101', '10', '122', '10.122.0001.2001', '3.3.90.30.00')",
            "INSERT INTO DESDIS (FICHA, EXTRA, BALCO, FUNCAO, SUBFUNCAO, CFPRO, CATEC) VALUES (2, 'N', '331101', '10', '122', '10.122.0001.2001', '3.3.90.39.00')",
            "INSERT INTO DESDIS (FICHA, EXTRA, BALCO, FUNCAO, SUBFUNCAO, CFPRO, CATEC) VALUES (3, 'S', '323601', '10', '122', '10.122.0001.2001', '3.3.90.30.00')",
            "INSERT INTO DESDIS (FICHA, EXTRA, BALCO, FUNCAO, SUBFUNCAO, CFPRO, CATEC) VALUES (4, 'N', '331101', '12', '361', '12.361.0002.2010', '3.3.90.30.00')",
            "INSERT INTO DESDIS (FICHA, EXTRA, BALCO, FUNCAO, SUBFUNCAO, CFPRO, CATEC) VALUES (5, 'N', '331101', '10', '131', '10.131.0001.2002', '3.3.90.30.00')",
            "INSERT INTO DESDIS (FICHA, EXTRA, BALCO, FUNCAO, SUBFUNCAO, CFPRO, CATEC) VALUES (6, 'N', '331101', '10', '122', NULL, '3.3.90.30.00')",
            "INSERT INTO DESDIS (FICHA, EXTRA, BALCO, FUNCAO, SUBFUNCAO, CFPRO, CATEC) VALUES (7, 'N', '331101', '10', '122', '10.122.0002.2005', '3.1.90.11.00')",
            "INSERT INTO DESDIS (FICHA, EXTRA, BALCO, FUNCAO, SUBFUNCAO, CFPRO, CATEC) VALUES (8, 'N', '331101', '10', '122', '10.122.0003.2006', '3.3.90.30.00')",
            "INSERT INTO DESDIS (FICHA, EXTRA, BALCO, FUNCAO, SUBFUNCAO, CFPRO, CATEC) VALUES (9, 'S', '211101', '10', '122', '10.122.0001.2001', '3.3.90.30.00')",
            "INSERT INTO DESDIS (FICHA, EXTRA, BALCO, FUNCAO, SUBFUNCAO, CFPRO, CATEC) VALUES (10, 'N', '331101', '10', '122', '10.122.0001.2001', NULL)",
            "INSERT INTO DESDIS (FICHA, EXTRA, BALCO, FUNCAO, SUBFUNCAO, CFPRO, CATEC) VALUES (11, 'N', '331101', '10', '301', '10.122.0001.2001', '3.3.90.30.00')",
            "INSERT INTO DESDIS (FICHA, EXTRA, BALCO, FUNCAO, SUBFUNCAO, CFPRO, CATEC) VALUES (12, 'N', '323602', '10', '131', '10.122.0001.2001', '3.3.90.39.00')",

            // PKEMP, derived from, item, type, date, amount
            "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC) VALUES (1, 0, 1, 'OR', 1, '2007-01-10', 1000, '3.3.90.30.00')",
            "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC) VALUES (2, 0, 1, 'OR', 2, '2007-03-05', 500, '3.3.90.30.00')",
            "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC) VALUES (3, 0, 1, 'RD', 3, '2007-03-10', 200, '3.3.90.30.00')",
            "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC) VALUES (4, 0, 1, 'RD', 4, '2007-01-15', 100, '3.3.90.30.00')",
            "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC) VALUES (5, 0, 1, 'RD', 5, '2007-04-05', 70, '3.3.90.30.00')",
            "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC) VALUES (6, 3, 1, 'OR', 3, '2007-03-25', -50, '3.3.90.30.00')",
            "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC) VALUES (7, 4, 1, 'OR', 4, '2007-05-10', -100, '3.3.90.30.00')",
            "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC) VALUES (8, 0, 1, 'RD', 6, '2006-12-20', 40, '3.3.90.30.00')",
            "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC) VALUES (9, 0, 2, 'OR', 7, '2007-03-12', 300, '3.3.90.39.00')",
            "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC) VALUES (10, 0, 3, 'RD', 8, '2007-03-02', 60, '3.3.90.30.00')",
            "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC) VALUES (11, 0, 3, 'OR', 9, '2007-03-03', 80, '3.3.90.30.00')",
            "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC) VALUES (12, 0, 4, 'RD', 10, '2007-03-04', 999, '3.3.90.30.00')",
            "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC) VALUES (13, 0, 5, 'OR', 11, '2007-02-01', 400, '3.3.90.30.00')",
            "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC) VALUES (14, 0, 5, 'RD', 12, '2007-01-20', 150, '3.3.90.30.00')",
            "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC) VALUES (15, 0, 6, 'RD', 13, '2007-03-15', 25, '3.3.90.30.00')",
            "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC) VALUES (16, 0, 6, 'OR', 14, '2007-03-15', 90, '3.3.90.30.00')",
            "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC) VALUES (17, 0, 7, 'RD', 15, '2007-06-01', 300, '3.1.90.11.00')",
            "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC) VALUES (18, 17, 7, 'OR', 15, '2007-06-20', -300, '3.1.90.11.00')",
            "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC) VALUES (19, 0, 7, 'OR', 16, '2007-06-02', 500, '3.1.90.11.00')",
            "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC) VALUES (20, 0, 8, 'RD', 17, '2007-07-01', 80, '3.3.90.30.00')",
            "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC) VALUES (21, 20, 8, 'OR', 17, '2007-07-02', -80, '3.3.90.30.00')",
            "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC) VALUES (22, 0, 9, 'RD', 18, '2007-03-01', 33, '3.3.90.30.00')",
            "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC) VALUES (23, 0, 10, 'RD', 19, '2007-03-01', 44, NULL)",
            "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC) VALUES (24, 0, 10, 'OR', 20, '2007-03-01', 10, NULL)",
            "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC) VALUES (25, 0, 11, 'RD', 21, '2007-03-01', 55, '3.3.90.30.00')",
            "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC) VALUES (26, 0, 12, 'RD', 22, '2007-03-03', 20, '3.3.90.39.00')",

            "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (1, 1, '2007-02-20', 1000, 600, '2007-02-25', 10)",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (1, 2, '2007-02-20', 0, 400, '2007-03-15', 11)",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (2, 1, '2007-03-06', 500, 250, '2007-03-20', 12)",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (11, 1, '2007-03-04', 80, 80, '2007-03-05', 13)",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (19, 1, '2007-06-10', 500, 500, '2007-07-03', 14)",

            "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, DTLAN, VALOR, CONTA) VALUES (1, 1, '2007-03-15', 300, '1111-1')",
            "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, DTLAN, VALOR, CONTA) VALUES (2, 1, '2007-03-15', 100, '0222-2')",
            "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, DTLAN, VALOR, CONTA) VALUES (3, 2, '2007-03-20', 250, '1111-1')",
            "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, DTLAN, VALOR, CONTA) VALUES (4, 1, '2007-02-25', 600, '1111-1')",
            "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, DTLAN, VALOR, CONTA) VALUES (5, 11, '2007-03-05', 80, '1111-1')",
            "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, DTLAN, VALOR, CONTA) VALUES (6, 19, '2007-07-03', 500, '0222-2')",
        });
        // Creates CVS_POR_GRUPO at each set-up; CREATE OR ALTER also replaces one already in the
        // database.
        db.connection().executeImmediate(QString::fromUtf8(kPerGroupCvs));
    }

    // Runs a procedure that takes INICIO and FIM, passing the dates as quoted ISO strings, e.g.
    // SELECT * FROM CVS('2007-03-01', '2007-03-31').
    Rows both(const QString &procedure, const QDate &inicio, const QDate &fim)
    {
        return select(QStringLiteral("SELECT * FROM %1('%2', '%3')")
                          .arg(procedure, inicio.toString(Qt::ISODate), fim.toString(Qt::ISODate)));
    }
};

} // namespace

TEST_F(CvsReserves, SameRowsAsOneLookUpPerGroupInEveryPeriod)
{
    // Fourteen periods: each month of 2007, the whole year, and 10 March to 20 May.
    QList<std::pair<QDate, QDate>> periods;
    for (int month = 1; month <= 12; ++month) {
        const QDate first(2007, month, 1);
        // Last day of the month by adding a month and stepping back a day; for February,
        // 2007-03-01 minus one day gives 2007-02-28.
        periods.append({first, first.addMonths(1).addDays(-1)});
    }
    periods.append({QDate(2007, 1, 1), QDate(2007, 12, 31)});
    // Starts mid-month and spans three months, so the month look-up (INICIO to FIM) and the year
    // look-up (1 January to FIM) cover different reserves. Item 1's reserve of 10 March falls on
    // the first day, and April's 70 falls inside.
    periods.append({QDate(2007, 3, 10), QDate(2007, 5, 20)});
    for (const auto &[inicio, fim] : periods) {
        const Rows expected = both(QStringLiteral("CVS_POR_GRUPO"), inicio, fim);
        // Guards against two empty results comparing equal.
        EXPECT_FALSE(expected.isEmpty());
        // Rows are compared whole and in order, so any difference in grouping, sums, NULL handling
        // or payment rows fails here.
        EXPECT_EQ(both(QStringLiteral("CVS"), inicio, fim), expected)
            << inicio.toString(Qt::ISODate).toStdString() << " to " << fim.toString(Qt::ISODate).toStdString();
    }
}

// Only group rows have CONTA NULL, so the filter leaves out the payment rows.
TEST_F(CvsReserves, ReservesOfTheItemsOwnElementAreDeducted)
{
    // A/E30 in March: committed 500 + 200 - 50, year 1750; the reserves of item 1 (200 - 50 in
    // March, 100 in January) and of item 3, whose own element is E30 although it is listed as
    // 'EXTRA' (60): 210 in the month, 310 in the year. A/E39 likewise loses item 12's 20.
    // The 'EXTRA' groups, the group without classification and the group without element keep
    // their reserves; item 11's reserve is no health expense.
    const Rows rows = select(QStringLiteral("SELECT CFPRO, CATEC, EMPMES, EMPANO FROM CVS('2007-03-01', '2007-03-31') "
                                            "WHERE CONTA IS NULL"));
    // Item 6 gives 25 + 90 = 115 and item 10 gives 44 + 10 = 54, both keeping their reserves. The
    // A/E30 year is 1000 + 100 in January plus March's 650 = 1750, less 310 = 1440; December
    // 2006's 40 and the April and May entries fall outside. A/E39 is 300 - 20 = 280. EXTRA is item
    // 3's 60 + 80 plus item 12's 20 = 160. B/E30 has nothing in March, and its year is 400 + 150 -
    // 150 = 400. C and D have nothing by 31 March and give no row.
    EXPECT_EQ(rows, table({
                        {"NULL", "3.3.90.30.00", "115.00", "115.00"},
                        {"10.122.0001.2001", "NULL", "54.00", "54.00"},
                        {"10.122.0001.2001", "3.3.90.30.00", "440.00", "1440.00"},
                        {"10.122.0001.2001", "3.3.90.39.00", "280.00", "280.00"},
                        {"10.122.0001.2001", "EXTRA", "160.00", "160.00"},
                        {"10.131.0001.2002", "3.3.90.30.00", "0.00", "400.00"},
                    }));
}
