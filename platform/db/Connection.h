#pragma once
#include "Charset.h"
#include "ConnectionParams.h"
#include "Transaction.h"
#include <QString>
#include <memory>

namespace tcecv::db {

/// One attachment to a Firebird database, with its default transaction
/// (read committed, record version, waiting on locks).
class Connection {
public:
    Connection();
    ~Connection(); ///< commits the default transaction and detaches

    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    void open(const ConnectionParams &params);
    /// Takes over the attachment `other` holds (which is left closed); closes this one first.
    void adopt(Connection &other);
    void close();
    bool isOpen() const;
    const ConnectionParams &params() const { return m_params; }

    /// Creates a new, empty database (dialect 3) with the given default character set.
    static void createDatabase(const ConnectionParams &params, const QString &defaultCharset = QStringLiteral("WIN1252"),
                               int pageSize = 8192);
    /// Switches synchronous page writes of a database (attached by no one else); bulk loads and
    /// throwaway test databases run far faster without them.
    static void setForcedWrites(const ConnectionParams &params, bool on);
    /// Switches a database (attached by no one else) between read-only and read-write.
    static void setReadOnly(const ConnectionParams &params, bool on);
    /// Whether the attached database is in read-only mode.
    bool isReadOnly();
    /// Drops the database the params name (it must not be attached elsewhere).
    static void dropDatabase(const ConnectionParams &params);

    /// The transaction that queries use unless they are given another one; started on demand.
    Transaction &defaultTransaction();
    void commit();   ///< commits the default transaction, when active
    void rollback(); ///< rolls back the default transaction, when active

    /// Runs one statement without parameters in the default transaction and commits it.
    void executeImmediate(const QString &sql);

    /// Encodes text for the wire in the connection character set, and back.
    const Charset &charset() const { return m_charset; }

    /// Interrupts the statement running on this attachment, from any other thread; the
    /// statement fails with an error whose cancelled() is true. Once nothing runs, the next
    /// call on the attachment may fail that way instead: callers drain it (drainCancel()).
    void cancelOperation();
    /// Takes up an interruption that arrived after the statement it was meant for, so that the
    /// next statement runs; call from the thread that uses the connection, after cancelOperation().
    void drainCancel();

    /// The native handle (isc_db_handle*), for the query layer.
    void *handle();

private:
    ConnectionParams m_params;
    Charset m_charset;
    unsigned int m_handle = 0;
    std::unique_ptr<Transaction> m_default;
};

} // namespace tcecv::db
