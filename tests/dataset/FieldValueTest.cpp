/*
 * Tests value conversion and error reporting on a fixture with one field of each type, kept on a
 * single appended row that is never posted. Because the row is in Insert state, the setters are
 * allowed and every field starts null. The tests cover text assignment, exact Currency and BCD
 * rounding, null reads, the exact texts of refused values and dataset misuse, and display
 * formatting.
 */
#include "Rows.h"
#include "platform/dataset/ClientDataset.h"
#include "platform/dataset/DatasetError.h"
#include <gtest/gtest.h>

using namespace tcecv::dataset;
using tcecv::dataset::testing::errorOf;

namespace {

class FieldValues : public ::testing::Test {
protected:
    void SetUp() override
    {
        ds.setName(QStringLiteral("qrAtualiza"));
        ds.addField(FieldDef::string(QStringLiteral("NOME"), 5));
        ds.addField(FieldDef::integer(QStringLiteral("QUANT")));
        ds.addField(FieldDef::floating(QStringLiteral("EMPMES")));
        ds.addField(FieldDef::currency(QStringLiteral("VALOR")));
        ds.addField(FieldDef::bcd(QStringLiteral("SALDO"), 15, 2));
        ds.addField(FieldDef::date(QStringLiteral("DATAE")));
        ds.addField(FieldDef::timestamp(QStringLiteral("MOMENTO")));
        ds.addField(FieldDef::memo(QStringLiteral("OBS")));
        ds.addField(FieldDef::boolean(QStringLiteral("ATIVO")));
        // The 0 to 100 range is what refuses 150 in the bad-value cases.
        ds.addField(FieldDef::floating(QStringLiteral("PercPerda")).withRange(0, 100));
        ds.createDataSet();
        // The row is left in Insert state and never posted, so each test can assign fields
        // directly.
        ds.append();
    }
    // Looks the field up again on every call, so no handle is kept between steps.
    Field f(const char *name) { return ds.fieldByName(QString::fromLatin1(name)); }
    ClientDataset ds;
};

} // namespace

TEST_F(FieldValues, TextAssignmentConvertsOrTruncates)
{
    f("NOME").setAsString(QStringLiteral("ESPECIFICAÇÃO"));
    // NOME has size 5, so the text is cut to its first five characters.
    EXPECT_EQ(f("NOME").asString(), QStringLiteral("ESPEC"));
    f("QUANT").setAsString(QStringLiteral(" 42 "));
    EXPECT_EQ(f("QUANT").asInteger(), 42);
    f("EMPMES").setAsString(QStringLiteral("1,5"));
    EXPECT_DOUBLE_EQ(f("EMPMES").asFloat(), 1.5);
    f("VALOR").setAsString(QStringLiteral("1234.56789"));
    // Currency keeps four decimals, so 1234.56789 rounds to 1234.5679.
    EXPECT_EQ(f("VALOR").asCurrency().scaled(), 12345679);
    f("SALDO").setAsString(QStringLiteral("12.345"));
    // SALDO has scale 2, so 12.345 rounds to 12.35.
    EXPECT_EQ(f("SALDO").asString(), QStringLiteral("12.35"));
    f("DATAE").setAsString(QStringLiteral("31/12/2007"));
    EXPECT_EQ(f("DATAE").asDate(), QDate(2007, 12, 31));
    EXPECT_EQ(f("DATAE").asString(), QStringLiteral("31/12/2007"));
    f("MOMENTO").setAsString(QStringLiteral("01/02/2008 13:45"));
    EXPECT_EQ(f("MOMENTO").asDateTime(), QDateTime(QDate(2008, 2, 1), QTime(13, 45)));
    f("OBS").setAsString(QStringLiteral("linha 1\nlinha 2"));
    EXPECT_EQ(f("OBS").asString(), QStringLiteral("linha 1\nlinha 2"));
    f("ATIVO").setAsString(QStringLiteral("True"));
    EXPECT_TRUE(f("ATIVO").asBoolean());
}

TEST_F(FieldValues, CurrencyAndBcdStayExact)
{
    f("VALOR").setAsFloat(0.1);
    // Scaled 10 is 0.001, which SALDO's two decimals round to 0.
    f("SALDO").setAsCurrency(Currency::fromScaled(10));
    EXPECT_EQ(f("VALOR").asCurrency(), Currency::fromScaled(1000));
    EXPECT_EQ(f("SALDO").asCurrency(), Currency::fromScaled(0)); // 0.001 rounds to 0.00
    f("SALDO").setAsCurrency(Currency::fromScaled(-50)); // -0.005 rounds away from zero
    EXPECT_EQ(f("SALDO").asString(), QStringLiteral("-0.01"));
    f("VALOR").setAsInteger(3);
    EXPECT_EQ(f("VALOR").asString(), QStringLiteral("3"));
    // value() holds a Currency, and 3 is scaled to 30000.
    EXPECT_EQ(f("VALOR").value().value<Currency>(), Currency::fromScaled(30000));
}

TEST_F(FieldValues, NullNumbersReadZeroAndEmptyTextIsNull)
{
    for (const char *name : {"QUANT", "EMPMES", "VALOR", "SALDO"}) {
        EXPECT_TRUE(f(name).isNull()) << name;
        EXPECT_EQ(f(name).asFloat(), 0) << name;
        EXPECT_EQ(f(name).asInteger(), 0) << name;
        EXPECT_EQ(f(name).asString(), QString()) << name;
    }
    EXPECT_FALSE(f("DATAE").asDateTime().isValid());
    f("NOME").setAsString(QStringLiteral("X"));
    // Assigning empty text makes the field null again, both for a string field and for an integer
    // field (QUANT).
    f("NOME").setAsString(QString());
    EXPECT_TRUE(f("NOME").isNull());
    f("QUANT").setAsString(QString());
    EXPECT_TRUE(f("QUANT").isNull());
}

TEST_F(FieldValues, BadValuesRaiseThePlatformTexts)
{
    const struct {
        const char *field;
        QVariant value;
        const char *message;
    } cases[] = {
        {"EMPMES", QStringLiteral("1.234,56"), "'1.234,56' is not a valid floating point value"},
        {"VALOR", QStringLiteral("abc"), "'abc' is not a valid floating point value"},
        {"SALDO", QStringLiteral("1e"), "'1e' is not a valid floating point value"},
        {"QUANT", QStringLiteral("1.5"), "'1.5' is not a valid integer value"},
        {"QUANT", 3000000000.0, "3000000000 is not a valid value for field 'QUANT'. The allowed range is -2147483648 to 2147483647"},
        {"PercPerda", 150, "150 is not a valid value for field 'PercPerda'. The allowed range is 0 to 100"},
        {"SALDO", QStringLiteral("1e15"), "1e15 is not a valid value for field 'SALDO'. The allowed range is -9999999999999.99 to 9999999999999.99"},
        {"DATAE", QStringLiteral("32/01/2007"), "'32/01/2007' is not a valid date"},
        {"ATIVO", QStringLiteral("talvez"), "'talvez' is not a valid boolean value"},
    };
    for (const auto &c : cases) {
        const QString field = QString::fromLatin1(c.field);
        // The value is recorded before each refused assignment so the check below can show the
        // field was left as it was.
        const QVariant before = ds.fieldByName(field).value();
        EXPECT_EQ(errorOf([&] { ds.fieldByName(field).setValue(c.value); }), QString::fromUtf8(c.message)) << c.field;
        EXPECT_EQ(ds.fieldByName(field).value(), before) << c.field << ": a refused value changes nothing";
    }
}

TEST_F(FieldValues, DatasetMisuseRaisesThePlatformTexts)
{
    // closed never calls createDataSet, so it is inactive.
    ClientDataset closed(QStringLiteral("qrFechado"));
    closed.addField(FieldDef::string(QStringLiteral("NOME"), 10));
    // empty is open with no rows and stays in Browse, so editing, deleting, assigning and posting
    // are all refused.
    ClientDataset empty;
    empty.addField(FieldDef::integer(QStringLiteral("ID")));
    empty.createDataSet();
    ClientDataset required;
    required.addField(FieldDef::string(QStringLiteral("NOME"), 10).withRequired());
    required.createDataSet();

    const struct {
        std::function<void()> code;
        const char *message;
    } cases[] = {
        {[&] { ds.fieldByName(QStringLiteral("ORDPG")); }, "qrAtualiza: Field 'ORDPG' not found"},
        {[&] { closed.fieldByName(QStringLiteral("NOME")).asString(); }, "Cannot perform this operation on a closed dataset"},
        {[&] { closed.next(); }, "Cannot perform this operation on a closed dataset"},
        {[&] { empty.edit(); }, "Cannot perform this operation on an empty dataset"},
        {[&] { empty.deleteRecord(); }, "Cannot perform this operation on an empty dataset"},
        {[&] { empty.fieldByName(QStringLiteral("ID")).setAsInteger(1); }, "Dataset not in edit or insert mode"},
        {[&] { empty.post(); }, "Dataset not in edit or insert mode"},
        {[&] { required.append(); required.post(); }, "Field 'NOME' must have a value"},
        {[&] { empty.addField(FieldDef::integer(QStringLiteral("X"))); }, "Cannot perform this operation on an open dataset"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(errorOf(c.code), QString::fromUtf8(c.message));
    // The cases run in order on shared datasets. After the refused post, required is still in the
    // Insert state begun by its append.
    EXPECT_EQ(required.state(), DatasetState::Insert) << "a refused post keeps the row being typed";
}

TEST_F(FieldValues, DisplayTextUsesTheFormat)
{
    f("VALOR").setAsString(QStringLiteral("-1234.5"));
    // The display format can be set on a field after it is created, and the text uses ',' as the
    // decimal mark.
    ds.fieldByName(QStringLiteral("VALOR")).setDisplayFormat(QStringLiteral("#,0.00"));
    EXPECT_EQ(f("VALOR").displayText(), QStringLiteral("-1.234,50"));
    EXPECT_EQ(f("EMPMES").displayText(), QString()) << "null shows blank";
}
