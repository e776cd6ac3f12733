#pragma once
#include "app/dialogs/RecordingDialogs.h"
#include "app/manualentry/CvIn14Store.h"
#include "platform/db/Connection.h"
#include "platform/dataset/ClientDataset.h"
#include "tests/support/Installation.h"
#include "tests/support/QtPrinters.h"
#include <gtest/gtest.h>
#include <memory>

namespace tcecv::app::testing {

/// An installation for 2007 whose CVE1 holds three lines of annex 8 and two of annex 9, the
/// store of its data directory and recorded dialogs.
class ManualEntryTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString dataDirectory() const;
    QString storePath() const { return store->path(); }
    static MonthKey key(const char *anexo, int month) { return {QString::fromLatin1(anexo), QStringLiteral("2007"), QString::number(month)}; }

    /// Types the month amounts of the line with `item` (emp, liq, pag in reais) and saves the month.
    void type(tcecv::dataset::ClientDataset &ds, const MonthKey &k, int item, qint64 emp, qint64 liq, qint64 pag);
    /// The month's records as "ITEM:EMPANT/EMPMES/EMPANO|LIQ...|PAG..." read from the file.
    QStringList fileMonth(const MonthKey &k);
    QStringList monthOf(tcecv::dataset::ClientDataset &ds);

    tcecv::testing::Installation inst;
    tcecv::db::Connection connection;
    std::unique_ptr<CvIn14Store> store;
    RecordingDialogs dialogs;
};

} // namespace tcecv::app::testing
