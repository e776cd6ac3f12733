#pragma once
#include <QString>
#include <QVariantMap>
#include <string>
#include <vector>

namespace tcecv::db {
class Connection;
}

namespace tcecv::testing {

/// Runs a SELECT and renders each row as "v1|v2|…" (exact decimals, ISO dates, NULL as "NULL"),
/// so that expected rows can be written down as text.
std::vector<std::string> resultRows(tcecv::db::Connection &connection, const QString &sql,
                                    const QVariantMap &parameters = {});

} // namespace tcecv::testing
