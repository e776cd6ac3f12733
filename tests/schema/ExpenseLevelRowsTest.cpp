// DESPESA_NIVEL sums each source once for all items; on a year with prior-year entries,
// annulments, items without movement, movement of a missing item and amounts without value,
// it returns the rows of the same sums taken item by item, for every period.
#include "HostDatabase.h"
#include "ResultRows.h"
#include "platform/db/Connection.h"
#include <QDate>
#include <gtest/gtest.h>
#include <memory>

using tcecv::testing::HostDatabase;
using tcecv::testing::resultRows;

namespace {

// Items 10 and 20 have movement, item 30 is marked extra and item 5 has none, while commitment 7
// points at item 40, which DESDIS lacks. Commitment 1 and its first sub fall in December 2006, but
// its second payment falls on 5 January 2007. Commitments 3 and 5 carry negative amounts against 2
// and 4, commitment 6 has a NULL amount, and commitment 8 falls on the last day of the year. Sub
// 2/2 has no payment date, and sub 2/3 has a NULL liquidated value.
const char kFixture[] = R"sql(
INSERT INTO DESDIS (FICHA, EXTRA, BALCO, FUNCAO, SUBFUNCAO, CFPRO, CATEC) VALUES (10, 'N', '331101', '10', '122', '10.122.0001.2001', '3.3.90.30.00');
INSERT INTO DESDIS (FICHA, EXTRA, BALCO, FUNCAO, SUBFUNCAO, CFPRO, CATEC) VALUES (20, 'N', '331101', '12', '361', '12.361.0002.2010', '3.1.90.11.00');
INSERT INTO DESDIS (FICHA, EXTRA, BALCO) VALUES (30, 'S', '211101');
INSERT INTO DESDIS (FICHA, EXTRA, BALCO) VALUES (5, 'N', '331101');
INSERT INTO DESPES (PKEMP, PKEMPA, TPEM, FICHA, NEMPG, DATAE, VADEM) VALUES (1, 0, 'OR', 10, 1, '2006-12-20', 700.00);
INSERT INTO DESPES (PKEMP, PKEMPA, TPEM, FICHA, NEMPG, DATAE, VADEM) VALUES (2, 0, 'OR', 10, 2, '2007-01-10', 1000.00);
INSERT INTO DESPES (PKEMP, PKEMPA, TPEM, FICHA, NEMPG, DATAE, VADEM) VALUES (3, 2, 'OR', 10, 2, '2007-03-20', -200.00);
INSERT INTO DESPES (PKEMP, PKEMPA, TPEM, FICHA, NEMPG, DATAE, VADEM) VALUES (4, 0, 'RD', 20, 3, '2007-02-10', 300.00);
INSERT INTO DESPES (PKEMP, PKEMPA, TPEM, FICHA, NEMPG, DATAE, VADEM) VALUES (5, 4, 'OR', 20, 3, '2007-03-25', -100.00);
INSERT INTO DESPES (PKEMP, PKEMPA, TPEM, FICHA, NEMPG, DATAE, VADEM) VALUES (6, 0, 'OR', 20, 4, '2007-03-31', NULL);
INSERT INTO DESPES (PKEMP, PKEMPA, TPEM, FICHA, NEMPG, DATAE, VADEM) VALUES (7, 0, 'OR', 40, 5, '2007-03-01', 90.00);
INSERT INTO DESPES (PKEMP, PKEMPA, TPEM, FICHA, NEMPG, DATAE, VADEM) VALUES (8, 0, 'OR', 10, 6, '2007-12-31', 55.00);
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (1, 0, '2006-12-28', 700.00, 400.00, '2006-12-30', 99);
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (1, 1, '2006-12-28', 0, 300.00, '2007-01-05', 100);
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (2, 1, '2007-02-01', 600.00, 600.00, '2007-02-20', 101);
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (2, 2, '2007-03-28', 200.00, 0, NULL, NULL);
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (2, 3, '2007-03-30', NULL, 150.00, '2007-04-02', 102);
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (7, 1, '2007-03-02', 90.00, 90.00, '2007-03-03', 103);
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (8, 1, '2007-12-31', 55.00, 55.00, '2007-12-31', 104);
)sql";

// The same sums, one item at a time.
const char kPerItem[] = R"sql(
CREATE OR ALTER PROCEDURE DESPESA_NIVEL_POR_FICHA (DTINI DATE, DTFIM DATE)
RETURNS (FICHA INTEGER, EMPMES NUMERIC(15,2), LIQMES NUMERIC(15,2), PAGOMES NUMERIC(15,2),
         EMPATUAL NUMERIC(15,2), LIQATUAL NUMERIC(15,2), PAGOATUAL NUMERIC(15,2))
AS
DECLARE VARIABLE YEAR_START DATE;
DECLARE VARIABLE RANGE_START DATE;
BEGIN
  YEAR_START = DATEADD(-EXTRACT(YEARDAY FROM DTFIM) DAY TO DTFIM);
  RANGE_START = MINVALUE(DTINI, YEAR_START);
  FOR SELECT D.FICHA FROM DESDIS D ORDER BY D.FICHA INTO :FICHA
  DO
  BEGIN
    SELECT COALESCE(SUM(IIF(E.DATAE >= :DTINI, E.VADEM, 0)), 0),
           COALESCE(SUM(IIF(E.DATAE >= :YEAR_START, E.VADEM, 0)), 0)
      FROM DESPES E
     WHERE E.FICHA = :FICHA AND E.DATAE BETWEEN :RANGE_START AND :DTFIM
      INTO :EMPMES, :EMPATUAL;
    SELECT COALESCE(SUM(IIF(L.DATAE >= :DTINI, L.VADEM, 0)), 0),
           COALESCE(SUM(IIF(L.DATAE >= :YEAR_START, L.VADEM, 0)), 0)
      FROM VIEWLIQ L
      JOIN DESPES E ON E.PKEMP = L.PKEMP
     WHERE E.FICHA = :FICHA AND L.DATAE BETWEEN :RANGE_START AND :DTFIM
      INTO :LIQMES, :LIQATUAL;
    SELECT COALESCE(SUM(IIF(P.DTPAG >= :DTINI, P.VAPAG, 0)), 0),
           COALESCE(SUM(IIF(P.DTPAG >= :YEAR_START, P.VAPAG, 0)), 0)
      FROM VIEWVAPAG P
     WHERE P.FICHA = :FICHA AND P.DTPAG BETWEEN :RANGE_START AND :DTFIM
      INTO :PAGOMES, :PAGOATUAL;
    SUSPEND;
  END
END
)sql";

// The database is built once for the whole suite: SetUpTestSuite loads the fixture and creates the
// per-item procedure, and TearDownTestSuite drops it, so every test shares the same data.
class ExpenseLevelRows : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        database = std::make_unique<HostDatabase>();
        database->load(QString::fromUtf8(kFixture));
        // The per-item procedure walks DESDIS in FICHA order and runs three separate sums for each
        // item over DESPES, VIEWLIQ and VIEWVAPAG. Each sum covers the span from the earlier of
        // DTINI and the year start up to DTFIM. The period share counts dates on or after DTINI,
        // and the year share counts dates on or after the year start. Firebird counts YEARDAY from
        // 0, so for DTFIM 2007-03-31 it is 89, and subtracting 89 days gives 2007-01-01.
        database->connection().executeImmediate(QString::fromUtf8(kPerItem));
    }
    static void TearDownTestSuite() { database.reset(); }
    static std::unique_ptr<HostDatabase> database;
};

std::unique_ptr<HostDatabase> ExpenseLevelRows::database;

} // namespace

TEST_F(ExpenseLevelRows, SameRowsAsTheSumsItemByItem)
{
    // Each month of 2007 runs from its first day to its last: addMonths(1).addDays(-1) gives 31
    // Jan, 28 Feb and so on.
    QList<std::pair<QDate, QDate>> periods;
    for (int month = 1; month <= 12; ++month) {
        const QDate first(2007, month, 1);
        periods.append({first, first.addMonths(1).addDays(-1)});
    }
    // Here the year start is 2007-01-01, but the range begins at 2006-12-15. For item 10 the
    // period sum of commitments is 700 + 1000 = 1700, while the year sum is only the 1000 dated 10
    // January.
    periods.append({QDate(2006, 12, 15), QDate(2007, 1, 10)}); // a period across the new year
    periods.append({QDate(2007, 3, 10), QDate(2007, 5, 20)});
    // The year start here is 2006-01-01, so item 10's 700 commitment of 20 December counts in both
    // its period and year sums.
    periods.append({QDate(2006, 12, 1), QDate(2006, 12, 31)});
    // DTINI is after DTFIM, so no date passes the period test and every period sum is 0. The year
    // sums still cover 1 January to 1 March, e.g. item 10's 1000 from 10 January.
    periods.append({QDate(2007, 3, 31), QDate(2007, 3, 1)}); // an empty period
    const QString columns = QStringLiteral("SELECT FICHA, EMPMES, LIQMES, PAGOMES, EMPATUAL, LIQATUAL, PAGOATUAL FROM ");
    for (const auto &[inicio, fim] : periods) {
        const QVariantMap period{{QStringLiteral("INICIO"), inicio}, {QStringLiteral("FIM"), fim}};
        const auto expected = resultRows(database->connection(), columns + QStringLiteral("DESPESA_NIVEL_POR_FICHA(:INICIO, :FIM)"), period);
        // The per-item procedure returns one row for each of the four DESDIS items (5, 10, 20, 30)
        // whether or not it moved, so item 40 never appears.
        EXPECT_EQ(expected.size(), 4u);
        // The result lists are compared whole, so DESPESA_NIVEL must match the row order as well
        // as the values.
        EXPECT_EQ(resultRows(database->connection(), columns + QStringLiteral("DESPESA_NIVEL(:INICIO, :FIM)"), period), expected)
            << inicio.toString(Qt::ISODate).toStdString() << " to " << fim.toString(Qt::ISODate).toStdString();
    }
}
