/*
 * Checks that ClientDataset::saveToFile leaves the existing file intact when a save fails, reports
 * or waits on a competing lock, and lets the program save while it already holds DatasetFileLock
 * itself. Each test starts from the fixture, which writes the three-row store into a temporary
 * directory and keeps its bytes in `before`, so a failed save can be compared byte for byte.
 * DatasetSaveHook injects a failure partway through a save. The hook and the lock wait timeout are
 * set through static calls, so TearDown resets both before the next test runs. Competing writers
 * are played by a QLockFile named after the data file plus ".lock".
 */
#include "Support.h"
#include "platform/dataset/DatasetFileLock.h"
#include "platform/dataset/DatasetSaveHook.h"
#include <QDir>
#include <QLockFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>
#include <future>
#include <gtest/gtest.h>
#include <thread>

using namespace tcecv::dataset;
using namespace tcecv::dataset::xmltest;

namespace {

// Moves to the first record, edits NOME and posts, so the records in memory differ from the saved
// file and a successful save must change its bytes.
void changeFirstName(ClientDataset &ds, const QString &name)
{
    ds.first();
    ds.edit();
    ds.fieldByName(QStringLiteral("NOME")).setAsString(name);
    ds.post();
}

class SaveSafety : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The path lives inside the QTemporaryDir, so every file a test leaves behind is removed
        // along with the fixture.
        path = dir.filePath(QStringLiteral("CVIN14.XML"));
        fillSmall(ds);
        ds.saveToFile(path);
        // Snapshot of the saved file that later checks compare against to prove a failed save
        // changed nothing.
        before = bytesOf(path);
    }
    void TearDown() override
    {
        // Clears any failure hook so it cannot fire during a later test's saves.
        DatasetSaveHook::set({});
        // Puts the timeout back to 10000 so a shortened timeout from one test does not carry into
        // the next.
        DatasetFileLock::setWaitTimeout(10000);
    }
    // Declared before ds, so ds is destroyed first and the directory is removed only after the
    // dataset is gone.
    QTemporaryDir dir;
    QString path;
    ClientDataset ds;
    QByteArray before;
};

} // namespace

// Simulates a save cut off before the temporary file replaces the data file, then proves that the
// same dataset can still save its change afterwards.
TEST_F(SaveSafety, InterruptedBeforeTheRenameLeavesThePreviousFileWhole)
{
    changeFirstName(ds, QStringLiteral("alterado"));
    // Throwing from the hook makes saveToFile fail midway; the string argument the hook receives
    // is ignored here.
    DatasetSaveHook::set([](const QString &) { throw std::runtime_error("queda de energia"); });
    EXPECT_ANY_THROW(ds.saveToFile(path));
    EXPECT_EQ(bytesOf(path), before);
    // Listing only files catches a stray temporary or .lock file that the failed save did not
    // clean up.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("CVIN14.XML")})
        << "no temporary or lock file left behind";

    // With the hook cleared, the same dataset saves again, and the reload shows the earlier
    // failure did not discard the posted change.
    DatasetSaveHook::set({});
    ds.saveToFile(path);
    ClientDataset back;
    back.loadFromFile(path);
    EXPECT_EQ(back.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("alterado"));
}

TEST_F(SaveSafety, SecondWriterGetsTheNameOfWhoHoldsTheLock)
{
    QLockFile other(path + QStringLiteral(".lock")); // another workstation saving right now
    // tryLock(0) returns at once, so the lock is held before the dataset tries to save.
    ASSERT_TRUE(other.tryLock(0));
    // Shortened so the save gives up after about 200 rather than waiting the full default.
    DatasetFileLock::setWaitTimeout(200);
    changeFirstName(ds, QStringLiteral("segunda estação"));
    const QString message = errorOf([&] { ds.saveToFile(path); });
    EXPECT_TRUE(message.contains(QStringLiteral("está sendo gravado por outra estação"))) << message.toStdString();
    // QLockFile records the holder's host name in the lock file, and the holder here is this same
    // machine, so the message must carry this machine's name.
    EXPECT_TRUE(message.contains(QSysInfo::machineHostName())) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("estacao-a"))) << message.toStdString();
    EXPECT_EQ(bytesOf(path), before);
}

TEST_F(SaveSafety, SecondWriterWaitsForTheFirstToFinish)
{
    // The promise makes the main thread wait until the other thread really holds the lock; without
    // it the save could take the lock first and nothing would be waited for.
    std::promise<void> locked;
    std::thread first([&] {
        QLockFile lock(path + QStringLiteral(".lock"));
        lock.tryLock(0);
        locked.set_value();
        // Holds the lock for 300 ms, which the save must outlast with a timeout this test does not
        // shorten.
        QThread::msleep(300);
        lock.unlock();
    });
    locked.get_future().wait();
    changeFirstName(ds, QStringLiteral("depois da espera"));
    const QString message = errorOf([&] { ds.saveToFile(path); });
    // Joined before the assertions so the thread has released the lock and finished in every
    // outcome.
    first.join();
    EXPECT_TRUE(message.isEmpty()) << message.toStdString();
    ClientDataset back;
    back.loadFromFile(path);
    EXPECT_EQ(back.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("depois da espera"));
}

TEST_F(SaveSafety, TheLockIsReentrantWithinTheProgram)
{
    DatasetFileLock::setWaitTimeout(200);
    // With the 200 timeout, a lock that did not let the same program in again would make the save
    // below fail instead of succeeding.
    DatasetFileLock held(path);
    changeFirstName(ds, QStringLiteral("sob o bloqueio"));
    EXPECT_TRUE(errorOf([&] { ds.saveToFile(path); }).isEmpty());
}
