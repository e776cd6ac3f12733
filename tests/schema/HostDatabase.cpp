/*
 * Builds embedded test databases with the host schema and caches one per fixture text, so suites
 * naming the same fixture share one database. A global gtest environment empties the cache when
 * the program's tests end.
 */
#include "HostDatabase.h"
#include "db/HostSchema.h"
#include "platform/db/Connection.h"
#include "platform/db/ScriptRunner.h"
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace tcecv::testing {

namespace {

std::map<QString, std::unique_ptr<HostDatabase>> &sharedDatabases()
{
    static std::map<QString, std::unique_ptr<HostDatabase>> databases;
    return databases;
}

// Drops the shared databases while the engine is still up, not during static destruction.
class SharedDatabasesCleanup : public ::testing::Environment {
public:
    void TearDown() override { sharedDatabases().clear(); }
};

[[maybe_unused]] const ::testing::Environment *const kCleanup =
    ::testing::AddGlobalTestEnvironment(new SharedDatabasesCleanup);

} // namespace

HostDatabase::HostDatabase()
{
    tcecv::hostdb::createHostSchema(m_db.connection());
}

HostDatabase &HostDatabase::shared(const QString &fixture)
{
    // operator[] inserts an empty slot on first use, so each fixture is built and loaded once;
    // empty fixture text means schema only.
    auto &slot = sharedDatabases()[fixture];
    if (!slot) {
        slot = std::make_unique<HostDatabase>();
        if (!fixture.isEmpty())
            slot->load(fixture);
    }
    return *slot;
}

void HostDatabase::load(const QString &script)
{
    tcecv::db::ScriptRunner::run(m_db.connection(), script);
    m_db.connection().commit();
}

} // namespace tcecv::testing
