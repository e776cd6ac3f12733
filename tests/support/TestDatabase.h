#pragma once
#include "platform/db/Connection.h"
#include "QtPrinters.h"
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace tcecv::testing {

/// A fresh embedded WIN1252 database in a private temporary directory, dropped with the object.
class TestDatabase {
public:
    /// Creates the database and attaches to it as the program's user.
    TestDatabase();
    ~TestDatabase();

    tcecv::db::Connection &connection() { return *m_connection; }
    tcecv::db::ConnectionParams params() const { return m_params; }
    QString path() const { return m_params.database; }
    QString directory() const { return m_dir.path(); }

    /// The program's user, which owns the database (embedded mode trusts the name).
    static QString user();
    static QString password();

private:
    QTemporaryDir m_dir;
    tcecv::db::ConnectionParams m_params;
    std::unique_ptr<tcecv::db::Connection> m_connection;
};

} // namespace tcecv::testing
