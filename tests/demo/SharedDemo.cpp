/*
 * Generates one shared demo database on the first instance() call and opens a connection to it;
 * params() supplies the test credentials and the WIN1252 charset for any database path.
 */
#include "SharedDemo.h"
#include "tests/support/TestDatabase.h"

namespace tcecv::demo::test {

SharedDemo &SharedDemo::instance()
{
    // A function-local static: built on the first call and kept for the rest of the run.
    static SharedDemo demo;
    return demo;
}

tcecv::db::ConnectionParams SharedDemo::params(const QString &database)
{
    tcecv::db::ConnectionParams p;
    p.database = database;
    p.user = tcecv::testing::TestDatabase::user();
    p.password = tcecv::testing::TestDatabase::password();
    p.charset = QStringLiteral("WIN1252");
    return p;
}

SharedDemo::SharedDemo()
{
    m_generator = std::make_unique<DemoGenerator>(m_dir.path());
    // The connection is opened only after run() has written the database inside the temporary
    // directory.
    m_generator->run();
    m_connection.open(params(m_generator->databasePath()));
}

} // namespace tcecv::demo::test
