#pragma once
#include "tests/support/TestDatabase.h"
#include <QString>

namespace tcecv::testing {

/// A fresh embedded test database holding the host schema, plus an optional fixture.
class HostDatabase {
public:
    HostDatabase();

    /// The database of this test program that holds the given fixture, built on first use and
    /// dropped when the program's tests end. Suites that only read it share it.
    static HostDatabase &shared(const QString &fixture = {});

    tcecv::db::Connection &connection() { return m_db.connection(); }
    /// Runs a fixture script (statements separated by ';') and commits it.
    void load(const QString &script);

private:
    TestDatabase m_db;
};

} // namespace tcecv::testing
