#pragma once
#include <QString>

namespace tcecv::db {

/// What it takes to attach to one Firebird database.
struct ConnectionParams {
    QString database;            ///< a local path (embedded engine) or "host:path" (server)
    QString user;
    QString password;
    QString charset = QStringLiteral("WIN1252"); ///< connection character set (lc_ctype)
    QString role;
    int dialect = 3;

    bool operator==(const ConnectionParams &) const = default;
};

} // namespace tcecv::db
