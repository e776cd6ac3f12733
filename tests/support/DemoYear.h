#pragma once
#include "platform/db/Connection.h"
#include <QTemporaryDir>

namespace tcecv::testing {

/// The demo municipality's default year (scale 1, a fixed seed) generated into a private
/// temporary directory and opened as the program's user.
class DemoYear {
public:
    DemoYear();

    tcecv::db::Connection &connection() { return m_connection; }

private:
    QTemporaryDir m_dir;
    tcecv::db::Connection m_connection;
};

} // namespace tcecv::testing
