/*
 * Gives each test a database holding the host schema and procedures by copying a cached file
 * instead of running the scripts again. The cache name carries the first 12 hex digits of a SHA-1
 * over every schema script plus the procedure script. Any script change therefore yields a new
 * file name, and the older file is simply no longer used.
 */
#include "TemplateDatabase.h"
#include "db/HostSchema.h"
#include "platform/db/ScriptRunner.h"
#include "sql/ProcedureScript.h"
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <stdexcept>

namespace tcecv::testing {

namespace {

// Running the DDL again for every test costs far more than copying a finished file.
QString templateDatabase(const QString &cacheDirectory)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const hostdb::HostSchemaScript &script : hostdb::hostSchemaScripts())
        hash.addData(script.sql.toUtf8());
    hash.addData(sql::procedureScript().toUtf8());
    const QString path = QDir(cacheDirectory)
                             .filePath(QStringLiteral("procedures-%1.fdb").arg(QString::fromLatin1(hash.result().toHex().left(12))));
    if (!QFile::exists(path)) {
        TestDatabase source;
        hostdb::createHostSchema(source.connection());
        db::ScriptRunner::run(source.connection(), sql::procedureScript());
        source.connection().commit();
        source.connection().close();
        // Copy under a private name first: another test process may be doing the same.
        const QString partial = path + QStringLiteral(".%1").arg(QCoreApplication::applicationPid());
        // QFile::rename does not overwrite an existing file, so it fails when another process has
        // already published the template. That copy is equally good, so the private one is
        // removed.
        if (!QFile::copy(source.path(), partial))
            throw std::runtime_error("cannot write the template database");
        if (!QFile::rename(partial, path))
            QFile::remove(partial);
    }
    return path;
}

} // namespace

void resetToHostSchemaWithProcedures(TestDatabase &db, const QString &cacheDirectory)
{
    const QString model = templateDatabase(cacheDirectory);
    // The connection must be closed before the file under it is removed and replaced.
    db.connection().close();
    QFile::remove(db.path());
    if (!QFile::copy(model, db.path()))
        throw std::runtime_error("cannot copy the template database");
    // Gives the owner read and write access to the copy, whatever permissions the cached file
    // carries.
    QFile(db.path()).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    db.connection().open(db.params());
}

} // namespace tcecv::testing
