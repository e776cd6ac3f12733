/*
 * Builds a demo installation from nothing. After checking the year and scale it refuses an
 * existing database file, or removes it when forced, then creates a WIN1252 database. In one
 * connection it fills that database with the host schema, a MunicipalityBuilder year and fresh
 * index statistics. Forced writes stay off for that load and are switched back on only after the
 * connection has closed. A failure anywhere in that stretch deletes the database file and
 * rethrows; the ini file and the payroll are written only once the database is complete.
 */
#include "DemoGenerator.h"
#include "IndexStatistics.h"
#include "platform/db/Connection.h"
#include "MunicipalityBuilder.h"
#include "PayrollTable.h"
#include "VorpIni.h"
#include "db/HostSchema.h"
#include "platform/db/Connection.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace tcecv::demo {

// The directory is made absolute at once, so databasePath() and iniPath() keep pointing at the
// same place if the working directory changes later.
DemoGenerator::DemoGenerator(QString dir, int year, int scale, quint64 seed)
    : m_dir(QDir(dir).absolutePath()), m_year(year), m_scale(scale), m_seed(seed)
{
}

void DemoGenerator::setCredentials(const QString &user, const QString &password)
{
    m_user = user;
    m_password = password;
}

QString DemoGenerator::databasePath(const QString &dir, int year)
{
    return QDir(QDir(dir).absolutePath())
        .filePath(QStringLiteral("ARQ%1/VORP%1.FDB").arg(year));
}

QString DemoGenerator::databasePath() const
{
    return databasePath(m_dir, m_year);
}

QString DemoGenerator::iniPath() const
{
    return QDir(m_dir).filePath(QStringLiteral("Vorp.ini"));
}

void DemoGenerator::run(const Progress &progress)
{
    // Years outside 1900..9999 and scales below 1 are refused before anything touches the disk.
    if (m_year < 1900 || m_year > 9999)
        throw std::invalid_argument("the year must have four digits");
    if (m_scale < 1)
        throw std::invalid_argument("the scale must be at least 1");
    const QString database = databasePath();
    if (QFileInfo::exists(database)) {
        // An existing database is refused unless force is set. With force it is deleted first, and
        // a failed deletion stops the run.
        if (!m_force)
            throw std::runtime_error(QStringLiteral("%1 já existe (use --force para substituí-lo)").arg(database).toStdString());
        if (!QFile::remove(database))
            throw std::runtime_error(QStringLiteral("não foi possível remover %1").arg(database).toStdString());
    }
    // Creates the ARQ<year> folder and any missing parents.
    if (!QDir().mkpath(QFileInfo(database).absolutePath()))
        throw std::runtime_error(QStringLiteral("não foi possível criar %1").arg(QFileInfo(database).absolutePath()).toStdString());

    db::ConnectionParams params;
    params.database = database;
    params.user = m_user;
    params.password = m_password;
    params.charset = QStringLiteral("WIN1252");
    // Created before the try block, so a failure in the creation itself deletes no file.
    db::Connection::createDatabase(params, QStringLiteral("WIN1252"));
    try {
        // Forced writes are off for the bulk load and are restored only after the connection below
        // has closed.
        db::Connection::setForcedWrites(params, false);
        {
            // The inner block ends the connection's life before forced writes are switched back
            // on.
            db::Connection connection;
            connection.open(params);
            hostdb::createHostSchema(connection);
            MunicipalityBuilder builder(m_year, m_scale, m_seed);
            builder.build(connection, progress);
            // Row counts are copied out before the builder goes out of scope.
            m_rows = builder.rows();
            // Runs after the builder's final commit, so every index sees the loaded rows.
            IndexStatistics::recompute(connection);
            connection.close();
        }
        db::Connection::setForcedWrites(params, true);
    } catch (...) {
        // A database without its data would only mislead; remove it.
        QFile::remove(database);
        // The caught exception is rethrown unchanged after the cleanup.
        throw;
    }
    // Written after the try block: a failure here leaves the finished database in place.
    VorpIni::write(m_dir, m_year);
    writeDemoPayroll(m_dir, m_year, m_scale);
}

} // namespace tcecv::demo
