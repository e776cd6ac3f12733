/*
 * Tests CvIn14Store on the CVIN14 file: January is created from the CVE1 line definitions, and a
 * later month is prepared from the one before it, carrying its year-to-date into ANT. Saving a
 * month recalculates the months after it and keeps other annexes and months as they are. A damaged
 * file raises DatasetError and is left unwritten. prepareMonth returns true only when it creates
 * the month's records.
 */
#include "Fixture.h"
#include "app/manualentry/CvIn14Layout.h"
#include "platform/dataset/DatasetError.h"
#include <QFile>
#include <QFileInfo>

using namespace tcecv::app;
using namespace tcecv::app::testing;
using tcecv::dataset::ClientDataset;

namespace {

// Returns an empty array when the file cannot be read.
QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST_F(ManualEntryTest, JanuaryWithoutAFileCreatesItFromTheLineDefinitions)
{
    ASSERT_FALSE(QFileInfo::exists(storePath()));
    ClientDataset ds;
    // Returns true because the January records were created, with every amount zero.
    EXPECT_TRUE(store->prepareMonth(ds, key("8", 1)));
    EXPECT_TRUE(QFileInfo::exists(storePath()));
    EXPECT_EQ(monthOf(ds), (QStringList{"1:0/0/0|0/0/0|0/0/0", "2:0/0/0|0/0/0|0/0/0", "3:0/0/0|0/0/0|0/0/0"}));
    ds.first();
    EXPECT_EQ(ds.fieldByName(QStringLiteral("ESPECIFICACAO")).asString(), QStringLiteral("Salário ou Vencimento Bruto"));
    ds.last();
    EXPECT_EQ(ds.fieldByName(QStringLiteral("GRUPO")).asInteger(), 2);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("MES")).asString(), QStringLiteral("1"));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("ANO")).asString(), QStringLiteral("2007"));
    EXPECT_EQ(fileMonth(key("8", 1)).size(), 3) << "the prepared month is in the file";
}

// February's ANT is January's ANO. Typing 10/20/30 over 100/80/50 gives 100/10/110, 80/20/100 and
// 50/30/80. March is prepared but not typed, so April's ANT is still 110.
TEST_F(ManualEntryTest, ALaterMonthCarriesTheYearToDateIntoAnt)
{
    ClientDataset jan;
    store->prepareMonth(jan, key("8", 1));
    type(jan, key("8", 1), 1, 100, 80, 50);
    type(jan, key("8", 1), 3, 7, 7, 7);

    ClientDataset feb;
    EXPECT_TRUE(store->prepareMonth(feb, key("8", 2)));
    // Month amounts start at zero; "up to the month" equals "up to the previous month" until typed.
    EXPECT_EQ(monthOf(feb), (QStringList{"1:100/0/100|80/0/80|50/0/50", "2:0/0/0|0/0/0|0/0/0", "3:7/0/7|7/0/7|7/0/7"}));
    type(feb, key("8", 2), 1, 10, 20, 30);
    EXPECT_EQ(fileMonth(key("8", 2)).first(), QStringLiteral("1:100/10/110|80/20/100|50/30/80"));

    // An untyped month still carries the whole year-to-date on.
    ClientDataset mar, apr;
    store->prepareMonth(mar, key("8", 3));
    store->prepareMonth(apr, key("8", 4));
    EXPECT_EQ(monthOf(apr).first(), QStringLiteral("1:110/0/110|100/0/100|80/0/80"));
}

TEST_F(ManualEntryTest, ASecondOpeningKeepsTheRecords)
{
    ClientDataset first;
    store->prepareMonth(first, key("9", 1));
    type(first, key("9", 1), 2, 1234, 0, 0);
    ClientDataset again;
    // The month already exists, so the call returns false and loads the saved records, including
    // the 1234 typed for item 2.
    EXPECT_FALSE(store->prepareMonth(again, key("9", 1)));
    EXPECT_EQ(monthOf(again), (QStringList{"1:0/0/0|0/0/0|0/0/0", "2:0/1234/1234|0/0/0|0/0/0"}));
}

// Typing annex 9 leaves annex 8's three January rows in place, and annex 9 keeps its own line
// names.
TEST_F(ManualEntryTest, AnnexesEightAndNineAreKeptApart)
{
    ClientDataset a8, a9;
    store->prepareMonth(a8, key("8", 1));
    store->prepareMonth(a9, key("9", 1));
    type(a9, key("9", 1), 1, 5, 5, 5);
    EXPECT_EQ(fileMonth(key("8", 1)).size(), 3);
    EXPECT_EQ(fileMonth(key("9", 1)), (QStringList{"1:0/5/5|0/5/5|0/5/5", "2:0/0/0|0/0/0|0/0/0"}));
    a9.first();
    EXPECT_EQ(a9.fieldByName(QStringLiteral("ESPECIFICACAO")).asString(), QStringLiteral("Capacitação de RH"));
}

// Month m types 10m for emp: the running totals are 10, 30, 60 and 100, so April reads 60/40/100.
// Correcting March to 1000 makes March 30/1000/1030 and April 1030/40/1070. February is not
// changed.
TEST_F(ManualEntryTest, AChangeInMarchUpdatesAprilsCarriedAmounts)
{
    ClientDataset ds[4];
    for (int m = 1; m <= 4; ++m) {
        store->prepareMonth(ds[m - 1], key("8", m));
        type(ds[m - 1], key("8", m), 1, 10 * m, m, 0);
    }
    EXPECT_EQ(fileMonth(key("8", 4)).first(), QStringLiteral("1:60/40/100|6/4/10|0/0/0"));
    type(ds[2], key("8", 3), 1, 1000, 3, 0); // March corrected from 30 to 1000
    EXPECT_EQ(fileMonth(key("8", 3)).first(), QStringLiteral("1:30/1000/1030|3/3/6|0/0/0"));
    EXPECT_EQ(fileMonth(key("8", 4)).first(), QStringLiteral("1:1030/40/1070|6/4/10|0/0/0"));
    EXPECT_EQ(fileMonth(key("8", 2)).first(), QStringLiteral("1:10/20/30|1/2/3|0/0/0")) << "earlier months untouched";
}

// April was never prepared, so May cannot carry from it. The call returns false, leaves the
// dataset empty and does not change the file's bytes.
TEST_F(ManualEntryTest, AMonthWhosePreviousMonthIsEmptyStaysEmpty)
{
    ClientDataset jan;
    store->prepareMonth(jan, key("8", 1));
    const QByteArray before = bytesOf(storePath());
    ClientDataset may;
    EXPECT_FALSE(store->prepareMonth(may, key("8", 5)));
    EXPECT_TRUE(may.isEmpty());
    EXPECT_EQ(bytesOf(storePath()), before);
}

// February saves 40 for item 2 first. January then saves 3 from its older copy of the file.
// February keeps its 40 and is recalculated to 3/40/43.
TEST_F(ManualEntryTest, TwoWorkstationsTypingOtherMonthsKeepBothValues)
{
    ClientDataset jan, feb;
    store->prepareMonth(jan, key("8", 1));
    store->prepareMonth(feb, key("8", 2));
    // Both loaded the file before either saved; each save keeps the other's month.
    type(feb, key("8", 2), 2, 40, 0, 0);
    type(jan, key("8", 1), 2, 3, 0, 0);
    EXPECT_EQ(fileMonth(key("8", 1))[1], QStringLiteral("2:0/3/3|0/0/0|0/0/0"));
    EXPECT_EQ(fileMonth(key("8", 2))[1], QStringLiteral("2:3/40/43|0/0/0|0/0/0"));
}

TEST_F(ManualEntryTest, ADamagedStoreIsReportedAndLeftUntouched)
{
    ClientDataset jan;
    store->prepareMonth(jan, key("8", 1));
    QByteArray damaged = bytesOf(storePath());
    // A third of the bytes are cut from the end of the file so that it no longer loads.
    damaged.chop(damaged.size() / 3);
    {
        QFile f(storePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(damaged);
    }
    // Preparing a month that exists (1) and one that does not (2) both throw. The message names
    // CVIN14.XML and says "danificado". Saving also throws, and the damaged bytes stay as they
    // are.
    for (int month : {1, 2}) {
        ClientDataset ds;
        try {
            store->prepareMonth(ds, key("8", month));
            ADD_FAILURE() << "no error";
        } catch (const tcecv::dataset::DatasetError &e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("CVIN14.XML"))) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QStringLiteral("danificado"))) << e.message().toStdString();
        }
        EXPECT_ANY_THROW(store->saveMonth(jan, key("8", 1)));
        EXPECT_EQ(bytesOf(storePath()), damaged);
    }
}
