#include "TestDatabase.h"
#include <QDir>
#include <QUuid>

namespace tcecv::testing {

QString TestDatabase::user()
{
    return QStringLiteral("EWIDGKN1");
}

QString TestDatabase::password()
{
    return QStringLiteral("wubn");
}

TestDatabase::TestDatabase()
{
    m_params.database = QDir(m_dir.path()).filePath(QStringLiteral("TESTE.FDB"));
    m_params.user = user();
    m_params.password = password();
    m_params.charset = QStringLiteral("WIN1252");
    tcecv::db::Connection::createDatabase(m_params);
    // Throwaway databases need no synchronous writes.
    tcecv::db::Connection::setForcedWrites(m_params, false);
    m_connection = std::make_unique<tcecv::db::Connection>();
    m_connection->open(m_params);
}

TestDatabase::~TestDatabase()
{
    try {
        m_connection->close();
    } catch (...) {
    }
    // The directory goes with QTemporaryDir; an embedded database needs no drop.
}

} // namespace tcecv::testing
