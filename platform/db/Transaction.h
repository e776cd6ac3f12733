#pragma once
#include <QString>
#include <memory>

namespace tcecv::db {

class Connection;

/// One Firebird transaction on one attachment.
class Transaction {
public:
    enum class Isolation { ReadCommitted, Snapshot };
    struct Options {
        Isolation isolation = Isolation::ReadCommitted;
        bool recordVersion = true;
        bool wait = true;       ///< wait on locks (false: nowait)
        bool readOnly = false;
    };

    explicit Transaction(Connection &connection);
    Transaction(Connection &connection, Options options);
    ~Transaction(); ///< rolls back when still active

    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void start();           ///< no-op when already active
    void commit();
    void commitRetaining();
    void rollback();
    bool isActive() const;
    Connection &connection() const { return m_connection; }
    /// The native handle (isc_tr_handle*), for the query layer.
    void *handle();

private:
    Connection &m_connection;
    Options m_options;
    unsigned int m_handle = 0;
};

} // namespace tcecv::db
