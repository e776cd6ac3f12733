/*
 * Reads the schema's SQL scripts from Qt resources under :/db/schema/ and runs them in the order
 * of kScriptNames on one connection, committing after each script.
 */
#include "HostSchema.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/ScriptRunner.h"
#include <QFile>
#include <stdexcept>

namespace tcecv::hostdb {

namespace {

// Creation order matters: views read the tables, procedures read the views.
const char *const kScriptNames[] = {
    "01_functions.sql",
    "02_tables.sql",
    "03_views.sql",
    "04_procedures.sql",
};

// A script missing from the resources throws std::runtime_error with its name; the contents are
// read as UTF-8.
QString readScript(const QString &name)
{
    QFile file(QStringLiteral(":/db/schema/") + name);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("host schema script not embedded: " + name.toStdString());
    return QString::fromUtf8(file.readAll());
}

} // namespace

std::vector<HostSchemaScript> hostSchemaScripts()
{
    std::vector<HostSchemaScript> scripts;
    for (const char *name : kScriptNames)
        scripts.push_back({QString::fromLatin1(name), readScript(QString::fromLatin1(name))});
    return scripts;
}

void createHostSchema(db::Connection &c)
{
    // Every script is read before the first one runs, so a missing resource throws before anything
    // reaches the database. A failing script rolls back only its own work; scripts before it stay
    // committed.
    for (const HostSchemaScript &script : hostSchemaScripts()) {
        try {
            db::ScriptRunner::run(c, script.sql);
            c.commit();
        } catch (const db::DbError &) {
            c.rollback(); // the error already names the failing statement
            throw;
        }
    }
}

} // namespace tcecv::hostdb
