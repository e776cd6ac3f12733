#pragma once
#include <QString>
#include <QStringList>
#include <functional>

namespace tcecv::db {

class Connection;
class Transaction;

/// Runs an SQL script statement by statement, honouring "SET TERM x ;" terminator changes,
/// skipping comments and never splitting inside quotes.
class ScriptRunner {
public:
    /// Splits a script into statements (terminators removed, SET TERM lines consumed).
    static QStringList split(const QString &script);

    /// Runs every statement in the transaction (the default one when null); COMMIT and
    /// ROLLBACK statements act on it, and DDL is committed as it runs (as isql does).
    /// On failure throws DbError with the server's message and statement() the failing
    /// statement. Does not commit at the end.
    static void run(Connection &connection, const QString &script, Transaction *transaction = nullptr,
                    const std::function<void(int done, int total)> &progress = {});
};

} // namespace tcecv::db
