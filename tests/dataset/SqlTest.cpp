/*
 * Checks ClientDataset against a database from TestDatabase. It covers opening a parameterised
 * SELECT into typed or declared fields, lookups and internal calculated fields computed while
 * fetching, in-memory edits, and writing changes back by key fields with applyUpdates. It also
 * covers long and streaming fetches, with errors raised by the engine or by field conversion.
 * SetUp creates DESPES with five rows and an empty CV_OBS; openMarch opens DESPES between INICIO
 * and FIM, keeping FICHA 1 to 4. countRows reads a COUNT directly through a Query, so checks see
 * what actually reached the table.
 */
#include "Rows.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/dataset/RowsOutOfOrder.h"
#include "tests/support/TestDatabase.h"
#include <gtest/gtest.h>

using namespace tcecv::dataset;
using tcecv::dataset::testing::column;
using tcecv::dataset::testing::errorOf;
using tcecv::testing::TestDatabase;

namespace {

class FromSql : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto &c = db.connection();
        c.executeImmediate(QStringLiteral("CREATE TABLE DESPES (FICHA INTEGER, PODER CHAR(2), ORGAO CHAR(4), NOME VARCHAR(40), "
                                          "VADEM NUMERIC(15,2), DATAE DATE, OBS BLOB SUB_TYPE TEXT)"));
        c.executeImmediate(QStringLiteral("CREATE TABLE CV_OBS (INS VARCHAR(2) NOT NULL, ANEXO VARCHAR(3) NOT NULL, "
                                          "ANO INTEGER NOT NULL, MES INTEGER NOT NULL, OBS BLOB SUB_TYPE TEXT)"));
        // Row 1 holds accented text, a 15-digit amount and the only OBS; row 4 has a null VADEM;
        // row 5, dated 2007-04-01, lies outside the range openMarch asks for.
        const char *rows[] = {
            "1, '01', '0101', 'AÇÃO SÃO JOÃO', 1234567890123.45, '2007-02-28', 'linha 1'",
            "2, '01', '0102', 'O''BRIEN', 0.10, '2007-03-01', NULL",
            "3, '02', '0101', NULL, -0.05, '2007-03-31', NULL",
            "4, '01', '0101', 'ÍNDIO', NULL, '2007-03-15', NULL",
            "5, '02', '0102', 'FORA', 7.00, '2007-04-01', NULL",
        };
        for (const char *r : rows)
            c.executeImmediate(QStringLiteral("INSERT INTO DESPES VALUES (%1)").arg(QString::fromUtf8(r)));
    }
    void openMarch(ClientDataset &ds, const QString &select = QStringLiteral("SELECT * FROM DESPES"))
    {
        ds.setConnection(&db.connection());
        // FIM appears twice, so one named parameter fills every place it is used; the OR clause is
        // true for all these rows because FICHA > 0, so it tests only that reuse.
        ds.setCommandText(select + QStringLiteral(" WHERE DATAE >= :INICIO AND DATAE <= :FIM AND (DATAE < :FIM OR FICHA > 0) ORDER BY FICHA"));
        ds.setParam(QStringLiteral("INICIO"), QDate(2007, 2, 1));
        // The lower-case name fim sets :FIM, so parameter names are matched ignoring case.
        ds.setParam(QStringLiteral("fim"), QDate(2007, 3, 31));
        ds.open();
    }
    int countRows(const QString &sql)
    {
        tcecv::db::Query q(db.connection());
        q.exec(sql);
        // -1 means the query returned no row.
        return q.next() ? q.value(0).toInt() : -1;
    }
    TestDatabase db;
};

// 3 600 rows: I from 0 to 3599 and V given as %1, ordered by %2.
QString numberRows(const QString &value, const QString &order)
{
    // D counts 0 to 59, and crossing it with itself gives 60 × 60 = 3600 rows, with I = A.N * 60 +
    // B.N running from 0 to 3599. An order of "1" sorts by I, and "2, 1" sorts by V and then I.
    return QStringLiteral("WITH RECURSIVE D AS (SELECT 0 AS N FROM RDB$DATABASE UNION ALL SELECT N + 1 FROM D WHERE N < 59) "
                          "SELECT A.N * 60 + B.N AS I, %1 AS V FROM D A CROSS JOIN D B ORDER BY %2")
        .arg(value, order);
}

} // namespace

TEST_F(FromSql, OpensEveryRowWithTypedFields)
{
    ClientDataset ds(QStringLiteral("QREMPENHOS"));
    openMarch(ds);
    // FICHA 1 to 4 fall inside the range; FICHA 5 does not.
    EXPECT_EQ(ds.recordCount(), 4);
    // Without declared fields each column gets its type from the database: CHAR and VARCHAR become
    // String with their declared size, NUMERIC(15,2) becomes Bcd with scale 2, and a text BLOB
    // becomes Memo.
    const struct {
        const char *name;
        FieldType type;
        int size;
    } fields[] = {{"FICHA", FieldType::Integer, 0}, {"PODER", FieldType::String, 2}, {"NOME", FieldType::String, 40},
                  {"VADEM", FieldType::Bcd, 0},     {"DATAE", FieldType::Date, 0},     {"OBS", FieldType::Memo, 0}};
    for (const auto &f : fields) {
        const Field field = ds.fieldByName(QString::fromLatin1(f.name));
        EXPECT_EQ(field.type(), f.type) << f.name;
        if (f.size) {
            EXPECT_EQ(field.size(), f.size) << f.name;
        }
    }
    EXPECT_EQ(ds.fieldByName(QStringLiteral("VADEM")).def().scale, 2);
    // A null NOME reads as an empty string.
    EXPECT_EQ(column(ds, QStringLiteral("NOME")), (QStringList{"AÇÃO SÃO JOÃO", "O'BRIEN", "", "ÍNDIO"}));
    // VADEM as text drops trailing zeros, so 0.10 reads 0.1, and a null reads as empty.
    EXPECT_EQ(column(ds, QStringLiteral("VADEM")), (QStringList{"1234567890123.45", "0.1", "-0.05", ""}));
    EXPECT_EQ(column(ds, QStringLiteral("DATAE")), (QStringList{"28/02/2007", "01/03/2007", "31/03/2007", "15/03/2007"}));
    ds.first();
    // Currency keeps four decimal places: 1234567890123.45 × 10000 = 12345678901234500, held
    // exactly.
    EXPECT_EQ(ds.fieldByName(QStringLiteral("VADEM")).asCurrency(), Currency::fromScaled(12345678901234500));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("OBS")).asString(), QStringLiteral("linha 1"));
    ds.last();
    EXPECT_TRUE(ds.fieldByName(QStringLiteral("VADEM")).isNull());
    // A null read as a number gives 0, while isNull stays true.
    EXPECT_EQ(ds.fieldByName(QStringLiteral("VADEM")).asFloat(), 0);

    // New parameter values take effect at the next open.
    ds.close();
    // From 2007-03-31 to 2007-04-30 only FICHA 3 and 5 qualify.
    ds.setParam(QStringLiteral("INICIO"), QDate(2007, 3, 31));
    ds.setParam(QStringLiteral("FIM"), QDate(2007, 4, 30));
    ds.open();
    EXPECT_EQ(column(ds, QStringLiteral("FICHA")), (QStringList{"3", "5"}));

    ds.close();
    ds.clearParams();
    // After clearParams the open names the first missing parameter together with the dataset, and
    // the dataset stays closed.
    EXPECT_EQ(errorOf([&] { ds.open(); }), QStringLiteral("QREMPENHOS: no value for parameter 'INICIO'"));
    EXPECT_FALSE(ds.isActive());
}

TEST_F(FromSql, PersistentFieldsTakeTheirColumnsByName)
{
    ClientDataset ds(QStringLiteral("qrAtualiza"));
    // Declared fields make the dataset take only these columns, by name, and ignore the rest, so
    // fieldCount is 3.
    ds.addField(FieldDef::integer(QStringLiteral("FICHA")));
    ds.addField(FieldDef::string(QStringLiteral("NOME"), 5));
    ds.addField(FieldDef::currency(QStringLiteral("VADEM")).withDisplayFormat(QStringLiteral("#,0.00")));
    openMarch(ds);
    EXPECT_EQ(ds.fieldCount(), 3);
    // NOME declared with size 5 cuts values to five characters, counting each accented letter as
    // one.
    EXPECT_EQ(column(ds, QStringLiteral("NOME")), (QStringList{"AÇÃO ", "O'BRI", "", "ÍNDIO"}));
    ds.first();
    // Display text follows the withDisplayFormat pattern; the expected string groups thousands
    // with dots and uses a comma for decimals.
    EXPECT_EQ(ds.fieldByName(QStringLiteral("VADEM")).displayText(), QStringLiteral("1.234.567.890.123,45"));
    ds.close();

    ds.addField(FieldDef::integer(QStringLiteral("ORDPG")));
    // A declared field with no matching column fails the open, naming the dataset and the field,
    // and leaves the dataset closed.
    EXPECT_EQ(errorOf([&] { ds.open(); }), QStringLiteral("qrAtualiza: Field 'ORDPG' not found"));
    EXPECT_FALSE(ds.isActive());
}

TEST_F(FromSql, InternalCalcRunsOncePerRowInFetchOrderWithLookupsOpenedFirst)
{
    // Sums per body, looked up by the compound key.
    ClientDataset pagos(QStringLiteral("qrPago"));
    pagos.setConnection(&db.connection());
    // Sums per PODER and ORGAO. 01/0101 holds FICHA 1 and 4, and SUM skips the null VADEM of FICHA
    // 4, giving 1234567890123.45. 01/0102 gives 0.10 and 02/0101 gives -0.05.
    pagos.setCommandText(QStringLiteral("SELECT PODER, ORGAO, SUM(VADEM) AS PAGO FROM DESPES GROUP BY PODER, ORGAO"));
    // Opened before ds, since the TotPago lookup reads it while ds computes its rows.
    pagos.open();

    ClientDataset ds(QStringLiteral("QREMPENHOS"));
    ds.addField(FieldDef::integer(QStringLiteral("FICHA")));
    ds.addField(FieldDef::string(QStringLiteral("PODER"), 2));
    ds.addField(FieldDef::string(QStringLiteral("ORGAO"), 4));
    ds.addField(FieldDef::currency(QStringLiteral("VADEM")));
    // TotPago finds the qrPago row whose PODER and ORGAO equal this row's and takes its PAGO.
    ds.addField(FieldDef::lookup(QStringLiteral("TotPago"), FieldType::Currency, QStringLiteral("PODER;ORGAO"), &pagos,
                                 QStringLiteral("PODER;ORGAO"), QStringLiteral("PAGO")));
    ds.addField(FieldDef::currency(QStringLiteral("TOTALPAGOMES")).internalCalc());
    ds.addField(FieldDef::currency(QStringLiteral("PAGOSOBRE")).internalCalc());
    Currency running;
    QStringList order;
    // Work is done only in the InternalCalc state. running is a total carried from row to row, so
    // results depend on fetch order: 1234567890123.45 after FICHA 1, .55 after adding 0.10 for
    // FICHA 2, .50 after subtracting 0.05 for FICHA 3. FICHA 4, with a null VADEM, keeps .50.
    ds.setOnCalcFields([&](ClientDataset &d) {
        if (d.state() != DatasetState::InternalCalc)
            return;
        order << d.fieldByName(QStringLiteral("FICHA")).asString();
        running += d.fieldByName(QStringLiteral("VADEM")).asCurrency();
        d.fieldByName(QStringLiteral("TOTALPAGOMES")).setAsCurrency(running);
        d.fieldByName(QStringLiteral("PAGOSOBRE")).setAsCurrency(d.fieldByName(QStringLiteral("TotPago")).asCurrency());
    });
    openMarch(ds, QStringLiteral("SELECT FICHA, PODER, ORGAO, VADEM FROM DESPES"));
    EXPECT_EQ(order, (QStringList{"1", "2", "3", "4"}));
    // Reindexing by VADEM puts the null VADEM of FICHA 4 first, then -0.05, 0.10 and the large
    // amount.
    ds.setIndexFieldNames(QStringLiteral("VADEM"));
    EXPECT_EQ(column(ds, QStringLiteral("FICHA")), (QStringList{"4", "3", "2", "1"}));
    // The values are still those computed in fetch order; 1234567890123.50 reads as
    // 1234567890123.5.
    EXPECT_EQ(column(ds, QStringLiteral("TOTALPAGOMES")),
              (QStringList{"1234567890123.5", "1234567890123.5", "1234567890123.55", "1234567890123.45"}));
    EXPECT_EQ(column(ds, QStringLiteral("PAGOSOBRE")), (QStringList{"1234567890123.45", "-0.05", "0.1", "1234567890123.45"}));
    EXPECT_EQ(order.size(), 4) << "reading, reindexing and looking up never recompute";
}

TEST_F(FromSql, EditsStayInMemory)
{
    ClientDataset ds;
    openMarch(ds);
    ds.first();
    // Deleting FICHA 1 moves the cursor to FICHA 2, which the edit then changes.
    ds.deleteRecord();
    ds.edit();
    ds.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("MUDADO"));
    ds.post();
    // The appended row goes to the end.
    ds.append();
    ds.fieldByName(QStringLiteral("FICHA")).setAsInteger(9);
    ds.post();
    EXPECT_EQ(column(ds, QStringLiteral("FICHA")), (QStringList{"2", "3", "4", "9"}));
    ds.close();
    // Reopening fetches from the database again: the deletion, the edit and the new row were never
    // written, and the table still has five rows.
    ds.open();
    EXPECT_EQ(column(ds, QStringLiteral("NOME")), (QStringList{"AÇÃO SÃO JOÃO", "O'BRIEN", "", "ÍNDIO"}));
    EXPECT_EQ(countRows(QStringLiteral("SELECT COUNT(*) FROM DESPES")), 5);
}

TEST_F(FromSql, ApplyUpdatesInsertsThenUpdatesTheObservation)
{
    // Closes and reopens CV_OBS for one month with fixed INS, ANEXO and ANO; setKeyFields names
    // the columns that identify a row when changes are written.
    auto openObs = [&](ClientDataset &qrobs, int mes) {
        qrobs.close();
        qrobs.setConnection(&db.connection());
        qrobs.setCommandText(QStringLiteral("SELECT * FROM CV_OBS WHERE INS=:INS AND ANEXO=:ANEXO AND ANO=:ANO AND MES=:MES"));
        qrobs.setKeyFields(QStringLiteral("INS;ANEXO;ANO;MES"));
        qrobs.setParam(QStringLiteral("INS"), QStringLiteral("13"));
        qrobs.setParam(QStringLiteral("ANEXO"), QStringLiteral("19"));
        qrobs.setParam(QStringLiteral("ANO"), 2007);
        qrobs.setParam(QStringLiteral("MES"), mes);
        qrobs.open();
    };
    // Text with a line break, apostrophes, a semicolon and a comment marker, all of which must
    // come back unchanged.
    const QString text = QStringLiteral("Observação do mês\nsegunda linha: it's '; DELETE FROM CV_OBS; --");
    ClientDataset qrobs(QStringLiteral("qrobs"));
    openObs(qrobs, 6);
    ASSERT_TRUE(qrobs.isEmpty());
    qrobs.append();
    qrobs.fieldByName(QStringLiteral("INS")).setAsString(QStringLiteral("13"));
    qrobs.fieldByName(QStringLiteral("ANEXO")).setAsString(QStringLiteral("19"));
    qrobs.fieldByName(QStringLiteral("ANO")).setAsInteger(2007);
    qrobs.fieldByName(QStringLiteral("MES")).setAsInteger(6);
    qrobs.fieldByName(QStringLiteral("OBS")).setAsString(text);
    EXPECT_EQ(qrobs.applyUpdates(-1), 1) << "a pending insert is posted first";
    // A successful apply clears the change log, so a second apply has nothing to write.
    EXPECT_EQ(qrobs.changeCount(), 0);
    EXPECT_EQ(qrobs.applyUpdates(-1), 0);

    // Another month of the same annex.
    openObs(qrobs, 7);
    qrobs.append();
    // Values go in through setValue as QVariants, and the row is posted before applyUpdates.
    for (const auto &[f, v] : {std::pair{"INS", QVariant("13")}, {"ANEXO", "19"}, {"ANO", 2007}, {"MES", 7}, {"OBS", "julho"}})
        qrobs.fieldByName(QString::fromLatin1(f)).setValue(v);
    qrobs.post();
    qrobs.applyUpdates();

    // Reopening month 6 fetches the inserted row from the table, and its text must equal the
    // original.
    openObs(qrobs, 6);
    ASSERT_EQ(qrobs.recordCount(), 1);
    EXPECT_EQ(qrobs.fieldByName(QStringLiteral("OBS")).asString(), text);
    qrobs.edit();
    qrobs.fieldByName(QStringLiteral("OBS")).setAsString(QStringLiteral("alterada"));
    qrobs.post();
    // The edit is written by key and counts as one change.
    EXPECT_EQ(qrobs.applyUpdates(), 1);

    // Two rows exist: the month 6 row, updated in place rather than duplicated, and month 7.
    EXPECT_EQ(countRows(QStringLiteral("SELECT COUNT(*) FROM CV_OBS")), 2);
    tcecv::db::Query q(db.connection());
    q.exec(QStringLiteral("SELECT MES, OBS FROM CV_OBS ORDER BY MES"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("alterada"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("julho"));
}

TEST_F(FromSql, AFailedApplyWritesNothingAndKeepsTheChanges)
{
    ClientDataset qrobs(QStringLiteral("qrobs"));
    qrobs.setConnection(&db.connection());
    qrobs.setCommandText(QStringLiteral("SELECT * FROM CV_OBS"));
    qrobs.setKeyFields(QStringLiteral("INS;ANEXO;ANO;MES"));
    qrobs.open();
    // The first row is valid; the second has a null MES, which the NOT NULL column refuses.
    for (const QVariant &mes : {QVariant(1), QVariant()}) { // the second row breaks NOT NULL
        qrobs.append();
        qrobs.fieldByName(QStringLiteral("INS")).setAsString(QStringLiteral("14"));
        qrobs.fieldByName(QStringLiteral("ANEXO")).setAsString(QStringLiteral("10"));
        qrobs.fieldByName(QStringLiteral("ANO")).setAsInteger(2007);
        qrobs.fieldByName(QStringLiteral("MES")).setValue(mes);
        qrobs.post();
    }
    // The error comes from the database as DbError, and nothing is left in the table: the valid
    // first insert is not kept either.
    EXPECT_THROW(qrobs.applyUpdates(), tcecv::db::DbError);
    EXPECT_EQ(countRows(QStringLiteral("SELECT COUNT(*) FROM CV_OBS")), 0);
    // Both inserts stay pending, so they can be written again.
    EXPECT_EQ(qrobs.changeCount(), 2);
    qrobs.last();
    qrobs.edit();
    qrobs.fieldByName(QStringLiteral("MES")).setAsInteger(2);
    // Once the last row has MES 2, both pending inserts go through.
    qrobs.post();
    EXPECT_EQ(qrobs.applyUpdates(), 2);
    EXPECT_EQ(countRows(QStringLiteral("SELECT COUNT(*) FROM CV_OBS")), 2);

    // A deleted row goes by its key; the other stays.
    qrobs.first();
    // The first row is the one with MES 1, and its delete is written using the key fields.
    qrobs.deleteRecord();
    EXPECT_EQ(qrobs.applyUpdates(), 1);
    EXPECT_EQ(countRows(QStringLiteral("SELECT COUNT(*) FROM CV_OBS WHERE MES = 2")), 1);
    EXPECT_EQ(countRows(QStringLiteral("SELECT COUNT(*) FROM CV_OBS")), 1);
}

// Thousands of rows cross the fetching worker's batches; errors on either side stop it cleanly.
TEST_F(FromSql, LongResultsKeepOrderAndErrorsOnEitherSideStopTheFetch)
{
    // Sorted by I, so record number n holds I = n - 1.
    const auto numbers = [](const QString &value) { return numberRows(value, QStringLiteral("1")); };
    ClientDataset ds(QStringLiteral("qrNumeros"));
    ds.setConnection(&db.connection());
    // V = I / 100, computed as NUMERIC.
    ds.setCommandText(numbers(QStringLiteral("CAST(A.N * 60 + B.N AS NUMERIC(15,2)) / 100")));
    ds.open();
    ASSERT_EQ(ds.recordCount(), 3600);
    ds.setRecNo(2345);
    // Record 2345 holds I = 2344 and V = 23.44, which Currency keeps as 234400.
    EXPECT_EQ(ds.fieldByName(QStringLiteral("I")).asInteger(), 2344);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("V")).asCurrency(), Currency::fromScaled(234400));
    ds.close();

    // The engine fails part-way through the fetch.
    ds.setCommandText(numbers(QStringLiteral("1 / (A.N * 60 + B.N - 3000)")));
    // At I = 3000 the query divides by zero partway through the rows; open throws DbError and
    // leaves the dataset closed.
    EXPECT_THROW(ds.open(), tcecv::db::DbError);
    EXPECT_FALSE(ds.isActive());

    // A value the field refuses part-way through the conversion.
    ClientDataset typed(QStringLiteral("qrTipado"));
    // Only V is declared, as an integer, so the column text '1' converts until I = 3000 gives 'x'.
    typed.addField(FieldDef::integer(QStringLiteral("V")));
    typed.setConnection(&db.connection());
    typed.setCommandText(numbers(QStringLiteral("IIF(A.N * 60 + B.N = 3000, 'x', '1')")));
    // The conversion error is raised by open, and the dataset stays closed.
    EXPECT_EQ(errorOf([&] { typed.open(); }), QStringLiteral("'x' is not a valid integer value"));
    EXPECT_FALSE(typed.isActive());
}

// A streaming open hands over rows as they are asked for; whoever reads the rows otherwise sees
// them all; a row out of the index's order is reported to the reader, and then every row is
// sorted; a failing statement reaches the reader; closing mid-stream stops the fetch.
TEST_F(FromSql, StreamingOpenHandsRowsOverAsAskedAndAllToOtherReaders)
{
    ClientDataset ds(QStringLiteral("qrNumeros"));
    ds.setConnection(&db.connection());
    ds.setCommandText(numberRows(QStringLiteral("MOD(A.N * 60 + B.N, 7)"), QStringLiteral("1")));
    ds.addField(FieldDef::integer(QStringLiteral("I")));
    ds.addField(FieldDef::integer(QStringLiteral("V")));
    // DOBRO is twice I, computed by the calc handler, which counts its calls.
    ds.addField(FieldDef::integer(QStringLiteral("DOBRO")).internalCalc());
    int calculated = 0;
    ds.setOnCalcFields([&](ClientDataset &d) {
        ++calculated;
        d.fieldByName(QStringLiteral("DOBRO")).setAsInteger(d.fieldByName(QStringLiteral("I")).asInteger() * 2);
    });
    ds.setCalcReadsOnlyTheRow(true);
    // openStreaming fetches rows as hasRecord or navigation asks for them.
    ds.openStreaming();
    EXPECT_TRUE(ds.isStreaming());
    // hasRecord(10) fetches at least ten rows but not all of them, so calculated stays below 3600.
    ASSERT_TRUE(ds.hasRecord(10));
    EXPECT_LT(calculated, 3600);
    ds.setRecNo(10);
    // Record 10 holds I = 9, so DOBRO is 18.
    EXPECT_EQ(ds.fieldByName(QStringLiteral("DOBRO")).asInteger(), 18);
    EXPECT_TRUE(ds.isStreaming());
    EXPECT_EQ(ds.recordCount(), 3600); // another reader: every row
    EXPECT_FALSE(ds.isStreaming());
    // Fetching the rest calculates each row once, 3600 times in all, and the cursor stays on
    // record 10.
    EXPECT_EQ(calculated, 3600);
    EXPECT_EQ(ds.recNo(), 10);
    // Record 3600 is the last row, so 3601 does not exist.
    EXPECT_FALSE(ds.hasRecord(3601));
    ds.close();

    // With an index, rows in its order stream; the first one out of it is reported.
    ds.addIndexDef(QStringLiteral("INDICE"), QStringLiteral("V;I"));
    ds.setIndexName(QStringLiteral("INDICE"));
    ds.setCommandText(numberRows(QStringLiteral("MOD(A.N * 60 + B.N, 7)"), QStringLiteral("2, 1")));
    ds.openStreaming();
    EXPECT_TRUE(ds.hasRecord(3600));
    ds.close();
    ds.setCommandText(numberRows(QStringLiteral("MOD(A.N * 60 + B.N, 7)"), QStringLiteral("1")));
    ds.openStreaming();
    EXPECT_THROW(ds.hasRecord(2), RowsOutOfOrder);
    // completeFetch reads the remaining rows and sorts all 3600 by the index.
    ds.completeFetch();
    ASSERT_EQ(ds.recordCount(), 3600);
    ds.setRecNo(515); // V = 0 for I = 0, 7, ..., 3598 (515 rows); then V = 1 from I = 1
    EXPECT_EQ(ds.fieldByName(QStringLiteral("I")).asInteger(), 3598);
    ds.next();
    EXPECT_EQ(ds.fieldByName(QStringLiteral("I")).asInteger(), 1);
    ds.close();

    // The engine fails part-way: the reader gets the error, the rows read so far stay.
    QString unsorted = numberRows(QStringLiteral("1 / (A.N * 60 + B.N - 3000)"), QStringLiteral("1"));
    // The ORDER BY is cut off and the index dropped, so rows arrive as the engine yields them and
    // the division by zero at I = 3000 is met while streaming.
    ds.setCommandText(unsorted.left(unsorted.indexOf(QStringLiteral(" ORDER BY"))));
    ds.setIndexName(QString());
    ds.openStreaming();
    EXPECT_TRUE(ds.hasRecord(100));
    // Asking for every row reaches the failing one. The error ends streaming, and the rows already
    // read, at least 100, stay.
    EXPECT_THROW(ds.hasRecord(3600), tcecv::db::DbError);
    EXPECT_FALSE(ds.isStreaming());
    EXPECT_GE(ds.recordCount(), 100);
    ds.close();

    // Closed while rows are still coming: the worker stops, the dataset opens again.
    ds.setCommandText(numberRows(QStringLiteral("0"), QStringLiteral("1")));
    // V = 0 never fails.
    ds.openStreaming();
    EXPECT_TRUE(ds.hasRecord(1));
    // Closing while rows are still coming stops the worker, so a normal open after it fetches all
    // 3600 rows.
    ds.close();
    ds.open();
    EXPECT_EQ(ds.recordCount(), 3600);
}
