/*
 * Tests Query against a scratch database from TestDatabase. One test checks the text-only step
 * that turns named parameters into positional markers. The QueryOnData fixture creates table PAG
 * and inserts four rows through a prepared statement before each of its tests. Those tests cover
 * binding by name, result types and exact numerics, server error text, writes visible to a second
 * connection, and stored procedures. Two standalone tests cover text parameters longer than their
 * target and text blobs of many lengths.
 */
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "tests/support/TestDatabase.h"
#include <QDate>
#include <gtest/gtest.h>

using namespace tcecv::db;
using tcecv::testing::TestDatabase;

TEST(Query, NamedParametersAreMappedOutsideQuotesAndComments)
{
    // sql is the input, mapped the expected text with positional markers, and names the
    // comma-joined names in the order they occur.
    struct Case {
        const char *sql;
        const char *mapped;
        const char *names;
    } cases[] = {
        {"SELECT * FROM T WHERE A = :INICIO AND B <= :FIM AND C >= :fim", "SELECT * FROM T WHERE A = ? AND B <= ? AND C >= ?",
         "INICIO,FIM,FIM"},
        {"SELECT ':X', \":Y\" FROM T WHERE D = :Z", "SELECT ':X', \":Y\" FROM T WHERE D = ?", "Z"},
        {"SELECT 1 -- :NAO\nFROM T /* :NEM */ WHERE E = :SIM", "SELECT 1 -- :NAO\nFROM T /* :NEM */ WHERE E = ?", "SIM"},
        {"SELECT 'it''s :A' FROM T WHERE F=:B_1", "SELECT 'it''s :A' FROM T WHERE F=?", "B_1"},
    };
    for (const Case &c : cases) {
        QStringList names;
        EXPECT_EQ(Query::mapNamedParameters(QString::fromUtf8(c.sql), &names), QString::fromUtf8(c.mapped));
        EXPECT_EQ(names.join(QLatin1Char(',')), QString::fromUtf8(c.names)) << c.sql;
    }
}

class QueryOnData : public ::testing::Test {
protected:
    void SetUp() override
    {
        Connection &c = db.connection();
        c.executeImmediate(QStringLiteral(
            "CREATE TABLE PAG (ID INTEGER NOT NULL, DTPAG DATE, VALOR NUMERIC(15,2), TIPO CHAR(2), OBS BLOB SUB_TYPE TEXT)"));
        Query ins(c);
        ins.prepare(QStringLiteral("INSERT INTO PAG VALUES (:ID, :DT, :VALOR, :TIPO, :OBS)"));
        const struct {
            int id;
            QDate dt;
            const char *valor;
            const char *tipo;
        } rows[] = {{1, {2007, 2, 28}, "1234567890123.45", "OR"},
                    {2, {2007, 3, 1}, "0.10", "RD"},
                    {3, {2007, 3, 31}, "-0.05", "OR"},
                    {4, {2007, 4, 1}, "7.00", "GL"}};
        for (const auto &r : rows) {
            // The lower-case "id" still binds :ID, so binding ignores case.
            ins.bind(QStringLiteral("id"), r.id);
            ins.bind(QStringLiteral("DT"), r.dt);
            ins.bind(QStringLiteral("VALOR"), QString::fromLatin1(r.valor)); // text converts exactly
            ins.bind(QStringLiteral("TIPO"), QString::fromLatin1(r.tipo));
            // An invalid QVariant stores NULL, so row 2 has no OBS.
            ins.bind(QStringLiteral("OBS"), r.id == 2 ? QVariant() : QVariant(QStringLiteral("linha\nsegunda")));
            ins.exec();
            EXPECT_EQ(ins.rowsAffected(), 1);
        }
    }
    TestDatabase db;
};

TEST_F(QueryOnData, ParameterUsedTwiceTakesOneValue)
{
    Query q(db.connection());
    // :FIM is used twice; parameterNames lists each name once in first-seen order, unlike
    // mapNamedParameters, and the one bound value fills both places.
    q.prepare(QStringLiteral("SELECT ID FROM PAG WHERE DTPAG >= :INICIO AND DTPAG <= :FIM AND :FIM >= DTPAG ORDER BY ID"));
    EXPECT_EQ(q.parameterNames(), (QStringList{QStringLiteral("INICIO"), QStringLiteral("FIM")}));
    q.bind(QStringLiteral("INICIO"), QDate(2007, 3, 1));
    q.bind(QStringLiteral("Fim"), QDate(2007, 3, 31));
    q.exec();
    QList<int> ids;
    while (q.next())
        ids << q.value(0).toInt();
    // March 1 to March 31 takes rows 2 and 3; February 28 and April 1 fall outside.
    EXPECT_EQ(ids, (QList<int>{2, 3}));
    // Binding a name the statement does not have throws instead of being ignored.
    EXPECT_THROW(q.bind(QStringLiteral("NADA"), 1), DbError);
}

TEST_F(QueryOnData, ValuesKeepTheirTypesAndExactness)
{
    Query q(db.connection());
    q.exec(QStringLiteral("SELECT ID, DTPAG, VALOR, TIPO, OBS, SUM(VALOR) OVER () AS TOTAL FROM PAG ORDER BY ID"));
    ASSERT_EQ(q.columnCount(), 6);
    EXPECT_EQ(q.field(2).type, FieldInfo::Type::Numeric);
    // Scale is reported as a negative power of ten, so NUMERIC(15,2) gives -2.
    EXPECT_EQ(q.field(2).scale, -2);
    EXPECT_EQ(q.field(3).type, FieldInfo::Type::Char);
    EXPECT_EQ(q.field(3).length, 2);
    // Column lookup by name ignores case: "total" finds TOTAL at 5.
    EXPECT_EQ(q.indexOf(QStringLiteral("total")), 5);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(QStringLiteral("DTPAG")).toDate(), QDate(2007, 2, 28));
    EXPECT_EQ(q.numeric(2).toString(), QStringLiteral("1234567890123.45"));
    // Scaling to four decimals: 1234567890123.45 × 10^4 = 12345678901234500, with no double in
    // between.
    EXPECT_EQ(q.numeric(2).toScaled(4), 12345678901234500LL);
    EXPECT_EQ(q.value(4).toString(), QStringLiteral("linha\nsegunda"));
    // The window total is 1234567890123.45 + 0.10 - 0.05 + 7.00 = 1234567890130.50, kept as exact
    // text.
    EXPECT_EQ(q.numeric(5).toString(), QStringLiteral("1234567890130.50"));
    ASSERT_TRUE(q.next());
    EXPECT_TRUE(q.isNull(4));
    EXPECT_FALSE(q.value(4).isValid());
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.numeric(2).toString(), QStringLiteral("-0.05"));
    // value() gives a double, which only approximates -0.05, hence the near-equality check.
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), -0.05);
    ASSERT_TRUE(q.next());
    EXPECT_FALSE(q.next());
    // Calling next again past the end keeps returning false instead of failing.
    EXPECT_FALSE(q.next());
}

TEST_F(QueryOnData, ErrorsCarryTheServerText)
{
    Query q(db.connection());
    try {
        q.exec(QStringLiteral("SELECT NADA FROM PAG"));
        FAIL();
    } catch (const DbError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Column unknown"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("NADA")));
        // statement() carries the SQL text that failed.
        EXPECT_EQ(e.statement(), QStringLiteral("SELECT NADA FROM PAG"));
    }
    // The primary key makes re-inserting ID 1 a constraint violation.
    db.connection().executeImmediate(QStringLiteral("ALTER TABLE PAG ADD CONSTRAINT PK_PAG PRIMARY KEY (ID)"));
    try {
        q.exec(QStringLiteral("INSERT INTO PAG (ID) VALUES (1)"));
        FAIL();
    } catch (const DbError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint")))
            << e.message().toStdString();
    }
}

TEST_F(QueryOnData, WritesInTheSharedTransactionAreCommitted)
{
    Query upd(db.connection());
    upd.prepare(QStringLiteral("UPDATE PAG SET TIPO = :T WHERE ID >= :ID"));
    upd.bind(QStringLiteral("T"), QStringLiteral("ES"));
    upd.bind(QStringLiteral("ID"), 3);
    upd.exec();
    // IDs 3 and 4 match ID >= 3.
    EXPECT_EQ(upd.rowsAffected(), 2);

    // A separate connection can see the update only once it has been committed.
    Connection other;
    other.open(db.params());
    Query q(other);
    q.exec(QStringLiteral("SELECT COUNT(*) FROM PAG WHERE TIPO = 'ES'"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toLongLong(), 2);
}

TEST_F(QueryOnData, ProceduresSelectableAndExecutable)
{
    Connection &c = db.connection();
    c.executeImmediate(QStringLiteral(
        "CREATE PROCEDURE TOTAL_MES (INICIO DATE, FIM DATE) RETURNS (TOTAL NUMERIC(15,2), N INTEGER) AS "
        "BEGIN SELECT SUM(VALOR), COUNT(*) FROM PAG WHERE DTPAG BETWEEN :INICIO AND :FIM INTO :TOTAL, :N; SUSPEND; END"));
    Query sel(c);
    sel.prepare(QStringLiteral("SELECT * FROM TOTAL_MES(:INICIO, :FIM)"));
    sel.bind(QStringLiteral("INICIO"), QStringLiteral("01.03.2007")); // text dates convert on the server
    sel.bind(QStringLiteral("FIM"), QDate(2007, 3, 31));
    sel.exec();
    ASSERT_TRUE(sel.next());
    // March 1 to 31 sums 0.10 and -0.05 to 0.05 over 2 rows, whether the start date is bound as
    // text or as a QDate.
    EXPECT_EQ(sel.numeric(0).toString(), QStringLiteral("0.05"));
    EXPECT_EQ(sel.value(1).toInt(), 2);

    Query ex(c);
    ex.prepare(QStringLiteral("EXECUTE PROCEDURE TOTAL_MES(:A, :B)"));
    ex.bind(QStringLiteral("A"), QDate(2007, 1, 1));
    ex.bind(QStringLiteral("B"), QDate(2007, 12, 31));
    // EXECUTE PROCEDURE over all of 2007 covers the four rows and returns one row of outputs,
    // after which next is false.
    ex.exec();
    ASSERT_TRUE(ex.next());
    EXPECT_EQ(ex.value(1).toInt(), 4);
    EXPECT_FALSE(ex.next());
}

TEST(QueryLongText, TextLongerThanTheParameterIsRefusedNamingIt)
{
    TestDatabase db;
    Connection &c = db.connection();
    c.executeImmediate(QStringLiteral("CREATE TABLE VINC (V VARCHAR(255), OBS BLOB SUB_TYPE TEXT)"));
    // sql is the statement, param the name bound, length the number of characters bound and
    // accepted whether exec must succeed; a refusal must name the parameter.
    const struct Case {
        const char *sql;
        const char *param;
        qsizetype length;
        bool accepted;
    } cases[] = {
        {"INSERT INTO VINC (V) VALUES (:GRUPO)", "GRUPO", 255, true},
        {"INSERT INTO VINC (V) VALUES (:GRUPO)", "GRUPO", 256, false},
        {"INSERT INTO VINC (V) VALUES (:GRUPO)", "GRUPO", 32767, false},
        {"INSERT INTO VINC (V) VALUES (:GRUPO)", "GRUPO", 32768, false},
        {"INSERT INTO VINC (V) VALUES (:GRUPO)", "GRUPO", 65536, false},
        {"SELECT COUNT(*) FROM VINC WHERE V LIKE :PREFIXO || '%'", "PREFIXO", 255, true},
        {"SELECT COUNT(*) FROM VINC WHERE V LIKE :PREFIXO || '%'", "PREFIXO", 32767, false},
        {"SELECT COUNT(*) FROM VINC WHERE V LIKE :PREFIXO || '%'", "PREFIXO", 32768, false},
        {"SELECT COUNT(*) FROM VINC WHERE V LIKE :PREFIXO || '%'", "PREFIXO", 65536, false},
        {"SELECT CAST(:TEXTO AS VARCHAR(32765)) FROM RDB$DATABASE", "TEXTO", 32765, true},
        {"SELECT CAST(:TEXTO AS VARCHAR(32765)) FROM RDB$DATABASE", "TEXTO", 32767, false},
        {"SELECT CAST(:TEXTO AS VARCHAR(32765)) FROM RDB$DATABASE", "TEXTO", 65536, false},
        {"INSERT INTO VINC (OBS) VALUES (:OBS)", "OBS", 65536, true}, // a blob takes any length
    };
    for (const Case &k : cases) {
        const QString sql = QString::fromLatin1(k.sql);
        Query q(c);
        q.prepare(sql);
        // The bound value is length copies of 'x'.
        q.bind(QString::fromLatin1(k.param), QString(k.length, QLatin1Char('x')));
        if (k.accepted) {
            EXPECT_NO_THROW(q.exec()) << k.sql << " " << k.length;
            continue;
        }
        try {
            q.exec();
            ADD_FAILURE() << k.sql << " " << k.length << ": accepted";
        } catch (const DbError &e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Valor longo demais para o parâmetro %1:").arg(k.param)))
                << e.message().toStdString();
        }
        // The statement and the connection go on working with a value that fits.
        q.bind(QString::fromLatin1(k.param), QStringLiteral("abc"));
        EXPECT_NO_THROW(q.exec()) << k.sql;
    }
    // Blanks past the column's size are no loss.
    Query pad(c);
    pad.prepare(QStringLiteral("INSERT INTO VINC (V) VALUES (:GRUPO)"));
    // 250 letters followed by 20 blanks is 270 characters, more than the 255 the column holds, yet
    // it is accepted because only blanks go past the limit.
    pad.bind(QStringLiteral("GRUPO"), QString(250, QLatin1Char('y')) + QString(20, QLatin1Char(' ')));
    EXPECT_NO_THROW(pad.exec());
}

// Text blobs read back whole whatever their length: empty, shorter and longer than one read.
TEST(QueryBlob, TextOfEveryLengthReadsBackWhole)
{
    TestDatabase db;
    Connection &c = db.connection();
    c.executeImmediate(QStringLiteral("CREATE TABLE MEMO (ID INTEGER, OBS BLOB SUB_TYPE TEXT)"));
    // Lengths around 16384 sit just below, at and just above that boundary, with 0, 1 and 100000
    // at the extremes.
    const qsizetype lengths[] = {0, 1, 16383, 16384, 16385, 100000};
    Query ins(c);
    ins.prepare(QStringLiteral("INSERT INTO MEMO VALUES (:ID, :OBS)"));
    for (const qsizetype n : lengths) {
        QString text;
        for (qsizetype i = 0; i < n; ++i)
            text += QChar(i % 50 == 49 ? u'\n' : i % 7 == 0 ? u'ç' : char16_t(u'a' + i % 26));
        // ID is the length, so ORDER BY ID returns the rows in the same order as lengths.
        ins.bind(QStringLiteral("ID"), int(n));
        ins.bind(QStringLiteral("OBS"), text);
        ins.exec();
    }
    Query q(c);
    q.exec(QStringLiteral("SELECT ID, OBS FROM MEMO ORDER BY ID"));
    for (const qsizetype n : lengths) {
        ASSERT_TRUE(q.next());
        const QString text = q.value(1).toString();
        EXPECT_EQ(text.size(), n);
        // The last character is recomputed with the same rule at position n - 1, which catches a
        // tail that was cut off or duplicated; an empty text is checked by size only.
        if (n > 0)
            EXPECT_EQ(text.back(), QChar((n - 1) % 50 == 49 ? u'\n' : (n - 1) % 7 == 0 ? u'ç' : char16_t(u'a' + (n - 1) % 26)));
    }
}
