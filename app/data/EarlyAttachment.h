#pragma once
#include "platform/db/Connection.h"
#include <memory>
#include <thread>

namespace tcecv::app {

/// The batch program's attachment, opened on a worker thread while the GUI library starts:
/// for a short annex, attaching is a third of the run. One per process, owned by main().
class EarlyAttachment {
public:
    /// Reads the configuration and starts attaching. Anything that fails here is left for the
    /// ordinary connect, which reports it as always.
    EarlyAttachment();
    /// Waits for the worker and detaches what nobody took.
    ~EarlyAttachment();

    EarlyAttachment(const EarlyAttachment &) = delete;
    EarlyAttachment &operator=(const EarlyAttachment &) = delete;

    /// Hands the attachment to `into` when it was opened with exactly these parameters.
    static bool take(const tcecv::db::ConnectionParams &params, tcecv::db::Connection &into);

private:
    void finish();

    std::unique_ptr<tcecv::db::Connection> m_connection;
    std::thread m_worker;
};

} // namespace tcecv::app
