/*
 * Builds a throwaway program directory containing the ini file and the year's database with the
 * host schema and, optionally, one entity row. The constructor points the environment variable at
 * the directory, and the destructor unsets it.
 */
#include "Installation.h"
#include "db/HostSchema.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include <QDir>
#include <QFile>

namespace tcecv::testing {

Installation::Installation(bool withEntity)
{
    // The database lives in the year's subdirectory, which must exist before the database file can
    // be created.
    QDir(m_dir.path()).mkpath(QStringLiteral("ARQ2007"));
    QFile ini(path(QStringLiteral("Vorp.ini")));
    ini.open(QIODevice::WriteOnly);
    ini.write(QStringLiteral("[VORP]\r\nAno=2007\r\nCaminho_Base_Dados=%1/\r\nServidor=\r\n").arg(m_dir.path()).toUtf8());
    ini.close();
    m_params.database = path(QStringLiteral("ARQ2007/VORP2007.FDB"));
    m_params.user = QStringLiteral("EWIDGKN1");
    m_params.password = QStringLiteral("wubn");
    db::Connection::createDatabase(m_params);
    // Forced writes are turned off because the database is discarded along with the directory.
    db::Connection::setForcedWrites(m_params, false);
    db::Connection c;
    c.open(m_params);
    hostdb::createHostSchema(c);
    if (withEntity) {
        db::Query q(c);
        q.exec(QStringLiteral("INSERT INTO CADCLI (MEXER, CLNT1, CID, CONN, CON, PREN, PRE) VALUES "
                              "('2007', 'Prefeitura Municipal de São Tomé', 'São Tomé', 'Ana', 'Prefeita', "
                              "'João', 'Contador')"));
    }
    // The setup connection is closed before returning; the code under test opens its own.
    c.close();
    qputenv("VORP_DIR", m_dir.path().toUtf8());
}

Installation::~Installation()
{
    qunsetenv("VORP_DIR");
}

QString Installation::path(const QString &name) const
{
    return QDir(m_dir.path()).filePath(name);
}

} // namespace tcecv::testing
