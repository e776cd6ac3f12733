/*
 * Checks cursor movement on a five-row dataset: first, next, prior, last and setRecNo with the bof
 * and eof flags, deleting rows during a scan, and locate over one or more fields. The fixture
 * numbers the rows 1 to 5 in field N, and n() reads N of the current row, so each check names the
 * row the cursor is on.
 */
#include "Rows.h"
#include "platform/dataset/DatasetError.h"
#include <gtest/gtest.h>

using namespace tcecv::dataset;
using tcecv::dataset::testing::column;
using tcecv::dataset::testing::errorOf;

namespace {

class Navigation : public ::testing::Test {
protected:
    void SetUp() override
    {
        ds.addField(FieldDef::string(QStringLiteral("VINGRUPO"), 3));
        ds.addField(FieldDef::string(QStringLiteral("VINCODIGO"), 3));
        ds.addField(FieldDef::integer(QStringLiteral("N")));
        ds.createDataSet();
        // Rows 4 and 5 differ only in letter case, for the case-sensitivity checks of locate.
        const char *rows[][2] = {{"01", "001"}, {"01", "002"}, {"02", "001"}, {"ab", "x"}, {"AB", "x"}};
        int n = 0;
        for (const auto &r : rows) {
            ds.append();
            ds.fieldByName(QStringLiteral("VINGRUPO")).setAsString(QString::fromLatin1(r[0]));
            ds.fieldByName(QStringLiteral("VINCODIGO")).setAsString(QString::fromLatin1(r[1]));
            ds.fieldByName(QStringLiteral("N")).setAsInteger(++n);
            ds.post();
        }
    }
    int n() { return ds.fieldByName(QStringLiteral("N")).asInteger(); }
    ClientDataset ds;
};

} // namespace

TEST_F(Navigation, MovesThroughRowsWithEofAndBof)
{
    ds.first();
    EXPECT_TRUE(ds.bof());
    EXPECT_FALSE(ds.eof());
    EXPECT_EQ(ds.recNo(), 1);
    // prior on the first row stays there, with bof still set.
    ds.prior();
    EXPECT_TRUE(ds.bof());
    EXPECT_EQ(n(), 1);
    int seen = 0;
    // eof turns true only after next is tried on the last row, so the loop visits all five rows.
    while (!ds.eof()) {
        ++seen;
        ds.next();
    }
    EXPECT_EQ(seen, 5);
    EXPECT_EQ(n(), 5) << "the cursor stays on the last row after the loop";
    EXPECT_EQ(ds.recNo(), 5);
    EXPECT_EQ(ds.recordCount(), 5);
    // last sets eof at once, unlike reaching the last row by next; prior then clears it.
    ds.last();
    EXPECT_TRUE(ds.eof());
    ds.prior();
    EXPECT_EQ(n(), 4);
    EXPECT_FALSE(ds.eof());
    // Record numbers start at 1.
    ds.setRecNo(2);
    EXPECT_EQ(n(), 2);
    EXPECT_FALSE(ds.isEmpty());
}

TEST_F(Navigation, DeleteMovesToTheNextRowAndEndsAScan)
{
    // Delete the odd rows in one pass, as the trial balance drops empty accounts.
    ds.first();
    int visits = 0;
    // deleteRecord itself moves the cursor to the next row, so the loop calls next only when it
    // keeps a row. N = 1 is deleted and the cursor lands on 2, which is kept; 3 and then 5 are
    // deleted, and deleting the last row sets eof after five visits.
    while (!ds.eof()) {
        ++visits;
        if (n() % 2 == 1)
            ds.deleteRecord();
        else
            ds.next();
    }
    EXPECT_EQ(visits, 5);
    EXPECT_EQ(column(ds, QStringLiteral("N")), (QStringList{"2", "4"}));
    ds.last();
    // Deleting the last row sets eof and puts the cursor on the row before it.
    ds.deleteRecord();
    EXPECT_TRUE(ds.eof());
    EXPECT_EQ(n(), 2);
    // On an empty dataset recNo is 0 and fields read as null.
    ds.deleteRecord();
    EXPECT_TRUE(ds.isEmpty());
    EXPECT_EQ(ds.recNo(), 0);
    EXPECT_TRUE(ds.fieldByName(QStringLiteral("N")).isNull());
}

TEST_F(Navigation, LocateMatchesExactlyAndCaseSensitively)
{
    const struct {
        const char *fields;
        QVariantList values;
        int found; // N of the row, 0 when none
    } cases[] = {
        {"VINGRUPO;VINCODIGO", {"01", "002"}, 2},
        {"VINGRUPO;VINCODIGO", {"02", "001"}, 3},
        {"VINGRUPO;VINCODIGO", {"02", "00"}, 0},
        {"VINGRUPO", {"AB"}, 5},
        {"VINGRUPO", {"ab"}, 4},
        {"vingrupo; vincodigo", {"ab", "x"}, 4},
        {"N", {"3"}, 3},
        {"VINGRUPO", {QVariant()}, 0},
    };
    for (const auto &c : cases) {
        // Each case starts from row 1, so a miss can be seen leaving the cursor there.
        ds.setRecNo(1);
        // Field names are ;-separated and matched ignoring case and spaces, but values must match
        // exactly. So "00" does not find "001", "ab" and "AB" find different rows, the text "3"
        // finds the integer 3, and a null value finds nothing.
        const bool found = ds.locate(QString::fromLatin1(c.fields), c.values);
        EXPECT_EQ(found, c.found != 0) << c.fields;
        EXPECT_EQ(n(), c.found ? c.found : 1) << c.fields << ": a miss leaves the cursor";
    }
    EXPECT_EQ(errorOf([&] { ds.locate(QStringLiteral("VINGRUPO;NADA"), {"01", "x"}); }),
              QStringLiteral("Field 'NADA' not found"));
}
