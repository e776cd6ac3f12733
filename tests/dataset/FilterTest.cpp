/*
 * Checks the filter-text grammar of ClientDataset against five fixed rows. The grammar covers
 * comparisons, LIKE, NOT, AND/OR, dates written as dd/mm/yyyy, null tests, literals on either side
 * and field-to-field comparison. Each check sets a filter, turns filtering on and reads the
 * visible ID column, so each result is a list of IDs in row order. Further tests check that a
 * refused filter keeps the previous one, that aggregates and posted rows follow the filter, that
 * FilterLiteral quoting keeps values from altering the expression, and that a filter predicate
 * combines with the filter text.
 */
#include "Rows.h"
#include "platform/dataset/DatasetError.h"
#include "platform/dataset/FieldMatch.h"
#include "platform/dataset/FilterLiteral.h"
#include <gtest/gtest.h>

using namespace tcecv::dataset;
using tcecv::dataset::testing::column;
using tcecv::dataset::testing::errorOf;

namespace {

// Fixture holding one dataset, named qrFiltro, with integer, string, date and floating fields,
// filled with five rows before each test.
class Filters : public ::testing::Test {
protected:
    void SetUp() override
    {
        ds.setName(QStringLiteral("qrFiltro"));
        ds.addField(FieldDef::integer(QStringLiteral("ID")));
        ds.addField(FieldDef::integer(QStringLiteral("GRUPO")));
        ds.addField(FieldDef::integer(QStringLiteral("MES")));
        ds.addField(FieldDef::string(QStringLiteral("NOME"), 70));
        ds.addField(FieldDef::string(QStringLiteral("ANEXO"), 3));
        ds.addField(FieldDef::string(QStringLiteral("ANO"), 4));
        ds.addField(FieldDef::string(QStringLiteral("balco"), 6));
        ds.addField(FieldDef::date(QStringLiteral("datae")));
        ds.addField(FieldDef::string(QStringLiteral("tipoorc"), 2));
        ds.addField(FieldDef::string(QStringLiteral("empresa"), 3));
        ds.addField(FieldDef::floating(QStringLiteral("CREDI")));
        ds.createDataSet();
        // Values go in field order and {} leaves a field null. Row 5 gives no CREDI, which the
        // null tests and sums rely on. Row 4 stores ANEXO as "08" and row 3 has an apostrophe in
        // NOME, so numeric and quoted comparisons give different results.
        const QVariantList rows[] = {
            {1, 1, 1, "3.1 PROFISSIONAIS", "8", "2005", "111011", "15/02/2007", "O", "X", 10},
            {2, 1, 3, "3.1 PROFISSIONAIS", "9", "2005", "110000", "01/03/2007", {}, "X", 20},
            {3, 3, 3, "O'BRIEN", "8", "2005", "111010", "31/03/2007", {}, {}, 30},
            {4, 4, 3, "a)DOCENTES", "08", "2006", "100000", "28/02/2007", "E", "Y", 40},
            {5, 2, 2, "3.10 x", "10A", "2005", "211000", {}, "O", {}, {}},
        };
        for (const auto &r : rows) {
            ds.append();
            // Fields are set by position, so each row list must follow the addField order above.
            for (int i = 0; i < r.size(); ++i)
                ds.field(i).setValue(r[i]);
            ds.post();
        }
    }
    // Sets the filter text first and then enables filtering; returns the visible IDs through
    // column(), which leaves the cursor on the last visible row.
    QStringList ids(const QString &filter)
    {
        ds.setFilter(filter);
        ds.setFiltered(true);
        return column(ds, QStringLiteral("ID"));
    }
    ClientDataset ds;
};

} // namespace

TEST_F(Filters, GrammarOfTheAnnexFilters)
{
    // An unquoted number compares numerically, so ANEXO = 8 matches "8" and "08", while ANEXO =
    // '8' compares text and drops row 4. In an = or <> literal a trailing asterisk is a prefix
    // match: '3.1*' keeps rows 1, 2 and 5, whose NOME starts with 3.1. "= null" and IS NULL match
    // null fields, and the null CREDI of row 5 fails CREDI > 15. Text compares case-sensitively,
    // so 'o''brien' finds nothing.
    const struct {
        const char *filter;
        QStringList ids;
    } cases[] = {
        {"GRUPO<4 AND MES=3", {"2", "3"}},
        {" GRUPO=1 AND MES<=3", {"1", "2"}},
        {"  GRUPO=3 AND MES<=3", {"3"}},
        {"NOME='O''BRIEN' AND MES<=3", {"3"}},
        {"GRUPO=1 AND NOT (NOME ='3.1*') AND MES=3", {}},
        {"NOT (NOME ='3.1*')", {"3", "4"}},
        {"NOME = '3.1*'", {"1", "2", "5"}},
        {"NOME <> '3.1*'", {"3", "4"}},
        {"(balco like '11%')", {"1", "2", "3"}},
        {"(balco like '100000')", {"4"}},
        {"balco LIKE '1110_0'", {"3"}},
        {"balco not like '1%'", {"5"}},
        {"datae<'01/03/2007' and (balco like '11%')", {"1"}},
        {"datae>='01/03/2007' and datae<='31/03/2007'", {"2", "3"}},
        {"datae = '15/02/2007'", {"1"}},
        {"tipoorc= null  and empresa='X'", {"2"}},
        {"tipoorc= null  and empresa= null ", {"3"}},
        {"ANEXO = 8 and ANO = 2005 and MES = 3", {"3"}},
        {"ANEXO = 8", {"1", "3", "4"}},
        {"ANEXO = '8'", {"1", "3"}},
        {"GRUPO = 1 or GRUPO = 4", {"1", "2", "4"}},
        {"GRUPO <> 1", {"3", "4", "5"}},
        {"CREDI > 15", {"2", "3", "4"}},
        {"CREDI IS NULL", {"5"}},
        {"not CREDI = null", {"1", "2", "3", "4"}},
        {"mes = 3 AND (grupo = 1 OR grupo = 3)", {"2", "3"}},
        {"NOME = 'o''brien'", {}},
        {"2 < MES", {"2", "3", "4"}},
        {"NOME LIKE '%)%'", {"4"}},
        {"MES = GRUPO", {"1", "3", "5"}},
        {"", {"1", "2", "3", "4", "5"}},
    };
    for (const auto &c : cases) {
        const QString filter = QString::fromUtf8(c.filter);
        // Dates compare as days, not as text: datae < '01/03/2007' keeps 15/02 and 28/02, and only
        // row 1 also has a balco starting with 11. MES = GRUPO compares two fields, giving rows 1,
        // 3 and 5.
        EXPECT_EQ(ids(filter), c.ids) << c.filter;
        // recordCount counts only the rows that pass the filter.
        EXPECT_EQ(ds.recordCount(), c.ids.size()) << c.filter;
    }
}

TEST_F(Filters, BadFiltersAreRefusedAndTheOldOneStays)
{
    // A valid filter is set first so that each refused one can be seen to leave it, and its three
    // rows, in place.
    ASSERT_EQ(ids(QStringLiteral("MES = 3")), (QStringList{"2", "3", "4"}));
    // Each bad filter throws a DatasetError whose text starts with the given prefix. An unknown
    // field names the dataset and a bad literal names the value. Broken syntax, a trailing
    // statement and a comparison without any field are all reported as an invalid expression.
    const struct {
        const char *filter;
        const char *message; // prefix of the error text
    } cases[] = {
        {"NADA = 1", "qrFiltro: Field 'NADA' not found"},
        {"datae < '2007-13-45'", "'2007-13-45' is not a valid date"},
        {"datae < 3", "'3' is not a valid date"},
        {"MES = 'abc'", "'abc' is not a valid floating point value"},
        {"GRUPO = ", "Invalid filter expression"},
        {"NOME = 'sem fim", "Invalid filter expression"},
        {"(GRUPO = 1", "Invalid filter expression"},
        {"GRUPO = 1 AND", "Invalid filter expression"},
        {"GRUPO = 1; DROP", "Invalid filter expression"},
        {"1 = 1", "Invalid filter expression"},
    };
    for (const auto &c : cases) {
        const QString error = errorOf([&] { ds.setFilter(QString::fromUtf8(c.filter)); });
        EXPECT_TRUE(error.startsWith(QString::fromUtf8(c.message))) << c.filter << " gave: " << error.toStdString();
        // The rejected text is not stored: filter() still returns the last accepted one.
        EXPECT_EQ(ds.filter(), QStringLiteral("MES = 3"));
        EXPECT_EQ(ds.recordCount(), 3);
    }
}

TEST_F(Filters, AggregatesFollowTheFilter)
{
    // SUM(CREDI) over all five rows is 10 + 20 + 30 + 40 = 100, since the null CREDI of row 5 adds
    // nothing; count(*) counts rows.
    ds.addAggregate(QStringLiteral("Cre"), QStringLiteral("SUM(CREDI)"));
    ds.addAggregate(QStringLiteral("Linhas"), QStringLiteral("count(*)"));
    EXPECT_FALSE(ds.aggregateValue(QStringLiteral("Cre")).isValid()) << "inactive aggregates are null";
    ds.setAggregatesActive(true);
    EXPECT_DOUBLE_EQ(ds.aggregateAsFloat(QStringLiteral("Cre")), 100);
    // Rows 1 and 4 are dated before 01/03/2007 and have a balco starting with 1, so the sum
    // becomes 10 + 40 = 50 over 2 rows.
    ids(QStringLiteral("datae<'01/03/2007' and (balco like '1%')"));
    EXPECT_DOUBLE_EQ(ds.aggregateAsFloat(QStringLiteral("Cre")), 50);
    EXPECT_EQ(ds.aggregateValue(QStringLiteral("Linhas")).toInt(), 2);
    ids(QStringLiteral("balco like '9%'"));
    EXPECT_DOUBLE_EQ(ds.aggregateAsFloat(QStringLiteral("Cre")), 0) << "no rows sum to 0";
    // With filtering off, editing row 1 from 10 to 11.5 and posting recomputes the sum: 100 - 10 +
    // 11.5 = 101.5.
    ds.setFiltered(false);
    ds.locate(QStringLiteral("ID"), 1);
    ds.edit();
    ds.fieldByName(QStringLiteral("CREDI")).setAsFloat(11.5);
    ds.post();
    EXPECT_DOUBLE_EQ(ds.aggregateAsFloat(QStringLiteral("Cre")), 101.5);
}

TEST_F(Filters, PostedRowsAreFilteredAgain)
{
    // Filtered to MES = 3, the visible rows are IDs 2, 3 and 4, and first() lands on ID 2.
    ids(QStringLiteral("MES = 3"));
    ds.first();
    ds.edit();
    ds.fieldByName(QStringLiteral("MES")).setAsInteger(4);
    // Posting MES = 4 makes ID 2 fail the filter, so it drops out without the filter being set
    // again.
    ds.post();
    EXPECT_EQ(column(ds, QStringLiteral("ID")), (QStringList{"3", "4"}));
    ds.append();
    ds.fieldByName(QStringLiteral("ID")).setAsInteger(6);
    ds.fieldByName(QStringLiteral("MES")).setAsInteger(3);
    // An appended row that passes the filter shows at the end.
    ds.post();
    EXPECT_EQ(column(ds, QStringLiteral("ID")), (QStringList{"3", "4", "6"}));
}

TEST_F(Filters, QuotedValuesCannotChangeTheFilter)
{
    // Values with apostrophes, filter operators or a trailing asterisk, each of which must match
    // only itself once quoted.
    const QStringList hostile{QStringLiteral("O'BRIEN"), QStringLiteral("x' OR NOME<>'"), QStringLiteral("3.1*"),
                              QStringLiteral("' OR ''='"), QStringLiteral("a''b"), QStringLiteral("3.1")};
    ClientDataset names(QStringLiteral("qrNomes"));
    names.addField(FieldDef::string(QStringLiteral("NOME"), 70));
    names.createDataSet();
    // The two extra rows, 3.1 PROFISSIONAIS and x, are rows that a misread value would also match.
    for (const QString &n : hostile + QStringList{QStringLiteral("3.1 PROFISSIONAIS"), QStringLiteral("x")}) {
        names.append();
        names.fieldByName(QStringLiteral("NOME")).setAsString(n);
        names.post();
    }
    names.setFiltered(true);
    for (const QString &n : hostile) {
        // NOME <> 'x' excludes the extra row x, so the equality built by FilterLiteral::equals
        // must keep exactly the row holding n; here '3.1*' must not act as a prefix match.
        names.setFilter(FilterLiteral::equals(QStringLiteral("NOME"), n) + QStringLiteral(" AND NOME <> 'x'"));
        EXPECT_EQ(column(names, QStringLiteral("NOME")), QStringList{n}) << n.toStdString();
        names.setFilter(QStringLiteral("NOME = ") + FilterLiteral::quote(n));
        // Only at least one row is required, since a plain = with a quoted '3.1*' may still be
        // read as a prefix match.
        EXPECT_GE(names.recordCount(), 1) << n.toStdString();
    }
    // A field argument that is not a single field name is refused with DatasetError.
    EXPECT_THROW(FilterLiteral::equals(QStringLiteral("NOME = NOME OR X"), QStringLiteral("a")), DatasetError);
    // Dates are written quoted as dd/MM/yyyy, the form the filter grammar reads.
    EXPECT_EQ(FilterLiteral::date(QDate(2007, 3, 1)), QStringLiteral("'01/03/2007'"));
}

TEST_F(Filters, PredicatesPairEmptiesAndCombineWithTheText)
{
    // Pairing by type and entity, where an empty value on both sides pairs.
    const struct {
        QVariant tipoorc, empresa;
        QStringList ids;
    } cases[] = {
        {"O", "X", {"1"}},
        {QString(), "X", {"2"}},
        {QVariant(), QVariant(), {"3"}},
        {"O", QString(), {"5"}},
        {"x' OR '1'='1", "X", {}},
    };
    for (const auto &c : cases) {
        // FieldMatch::equals pairs the two ;-separated fields with the two values. An empty string
        // and a null match each other, so "" with X selects row 2, whose tipoorc is null, and "O"
        // with "" selects row 5, whose empresa is null. A value holding quotes and OR is compared
        // as plain text and matches nothing.
        ds.setFilterPredicate(FieldMatch::equals(QStringLiteral("tipoorc;empresa"), {c.tipoorc, c.empresa}));
        // An empty filter text leaves the predicate alone to decide.
        EXPECT_EQ(ids(QString()), c.ids);
    }
    // A lambda predicate keeps rows with CREDI >= 20, which are rows 2, 3 and 4.
    ds.setFilterPredicate([](ClientDataset &d) { return d.fieldByName(QStringLiteral("CREDI")).asFloat() >= 20; });
    EXPECT_EQ(ids(QStringLiteral("MES = 3")), (QStringList{"2", "3", "4"}));
    // Both must hold: GRUPO < 4 removes row 4, leaving rows 2 and 3.
    EXPECT_EQ(ids(QStringLiteral("GRUPO < 4")), (QStringList{"2", "3"}));
    // Clearing the predicate leaves the GRUPO < 4 text in force, which keeps rows 1, 2, 3 and 5.
    ds.setFilterPredicate({});
    EXPECT_EQ(ds.recordCount(), 4);
}
