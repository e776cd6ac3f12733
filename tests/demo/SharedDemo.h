#pragma once
#include "db/demo/DemoGenerator.h"
#include "platform/db/Connection.h"
#include <QTemporaryDir>
#include <memory>

namespace tcecv::demo::test {

/// One demo year at scale 1, generated once per test run and shared by the tests that
/// only read it.
class SharedDemo {
public:
    static SharedDemo &instance();

    const DemoGenerator &generator() const { return *m_generator; }
    QString directory() const { return m_dir.path(); }
    /// An attachment to the demo database as the program's user.
    tcecv::db::Connection &connection() { return m_connection; }

    static tcecv::db::ConnectionParams params(const QString &database);

private:
    SharedDemo();
    QTemporaryDir m_dir;
    std::unique_ptr<DemoGenerator> m_generator;
    tcecv::db::Connection m_connection;
};

} // namespace tcecv::demo::test
