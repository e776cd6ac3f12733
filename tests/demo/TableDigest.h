#pragma once
#include <QString>
#include <QStringList>
#include <map>

namespace tcecv::db {
class Connection;
}

namespace tcecv::demo::test {

/// The host tables the demo year fills.
QStringList hostTables();

/// Per table: row count and an order-independent digest of every row's values.
struct TableDigest {
    qint64 rows = 0;
    quint64 digest = 0;
    bool operator==(const TableDigest &) const = default;
};

std::map<QString, TableDigest> digestTables(tcecv::db::Connection &connection, const QStringList &tables);

} // namespace tcecv::demo::test
