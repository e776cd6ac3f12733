/*
 * Wraps one Firebird transaction handle on a Connection's attachment. start builds a parameter
 * block from the Options and opens the transaction. commit and rollback end it and zero the
 * handle, which turns later calls into no-ops. A handle still open when the object is destroyed is
 * rolled back.
 */
#include "Transaction.h"
#include "Connection.h"
#include "DbError.h"
#include "Status.h"

namespace tcecv::db {

Transaction::Transaction(Connection &connection) : Transaction(connection, Options{}) {}

Transaction::Transaction(Connection &connection, Options options) : m_connection(connection), m_options(options) {}

Transaction::~Transaction()
{
    // The status is never checked here: a destructor is noexcept by default, so a throw from it
    // would terminate the program.
    if (m_handle) {
        Status st;
        isc_tr_handle h = m_handle;
        isc_rollback_transaction(st.vector, &h);
    }
}

void Transaction::start()
{
    if (m_handle)
        return;
    if (!m_connection.isOpen())
        throw DbError(QStringLiteral("Database not connected"));
    // The block holds one byte each for version, access mode, isolation and lock wait.
    // Read-committed adds a second byte for its record-version choice, and Snapshot maps to
    // concurrency.
    QByteArray tpb;
    tpb.append(char(isc_tpb_version3));
    tpb.append(char(m_options.readOnly ? isc_tpb_read : isc_tpb_write));
    if (m_options.isolation == Isolation::ReadCommitted) {
        tpb.append(char(isc_tpb_read_committed));
        tpb.append(char(m_options.recordVersion ? isc_tpb_rec_version : isc_tpb_no_rec_version));
    } else {
        tpb.append(char(isc_tpb_concurrency));
    }
    tpb.append(char(m_options.wait ? isc_tpb_wait : isc_tpb_nowait));
    Status st;
    isc_tr_handle h = 0;
    auto *db = static_cast<isc_db_handle *>(m_connection.handle());
    isc_start_transaction(st.vector, &h, 1, db, ushort(tpb.size()), tpb.constData());
    st.check();
    // The handle is stored only after check passes, so a start that fails leaves the object
    // inactive and a later start tries again.
    m_handle = h;
}

void Transaction::commit()
{
    if (!m_handle)
        return;
    Status st;
    isc_tr_handle h = m_handle;
    isc_commit_transaction(st.vector, &h);
    st.check();
    m_handle = 0;
}

void Transaction::commitRetaining()
{
    if (!m_handle)
        return;
    Status st;
    isc_tr_handle h = m_handle;
    // This commits but keeps the same handle open, so the object stays active and m_handle is left
    // unchanged.
    isc_commit_retaining(st.vector, &h);
    st.check();
}

void Transaction::rollback()
{
    if (!m_handle)
        return;
    Status st;
    isc_tr_handle h = m_handle;
    isc_rollback_transaction(st.vector, &h);
    // The handle is cleared before the check, so even a rollback that reports failure is not tried
    // again by the destructor.
    m_handle = 0;
    st.check();
}

bool Transaction::isActive() const
{
    return m_handle != 0;
}

void *Transaction::handle()
{
    return &m_handle;
}

} // namespace tcecv::db
