/*
 * Generates the demo year's database into the object's temporary directory using the test user's
 * credentials, then opens a WIN1252 connection to the generated file.
 */
#include "DemoYear.h"
#include "TestDatabase.h"
#include "db/demo/DemoGenerator.h"

namespace tcecv::testing {

DemoYear::DemoYear()
{
    demo::DemoGenerator generator(m_dir.path(), demo::DemoGenerator::kDefaultYear, 1, 424242);
    generator.setCredentials(TestDatabase::user(), TestDatabase::password());
    generator.run();
    db::ConnectionParams params;
    params.database = generator.databasePath();
    params.user = TestDatabase::user();
    params.password = TestDatabase::password();
    params.charset = QStringLiteral("WIN1252");
    m_connection.open(params);
}

} // namespace tcecv::testing
