#pragma once
#include <QString>
#include <vector>

namespace tcecv::db {
class Connection;
}

namespace tcecv::hostdb {

/// One script of the host accounting schema, as embedded in the library.
struct HostSchemaScript {
    QString name; ///< file name, e.g. "02_tables.sql"
    QString sql;
};

/// The host schema scripts in creation order: functions, tables, views, procedures.
std::vector<HostSchemaScript> hostSchemaScripts();

/// Creates the host accounting schema on an empty database and commits it.
void createHostSchema(tcecv::db::Connection &c);

} // namespace tcecv::hostdb
