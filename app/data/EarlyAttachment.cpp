/*
 * Opens a database connection on a background thread at startup and lets Tdm adopt it later
 * through the static take; a single global pointer, guarded by a mutex, publishes the live
 * instance to take.
 */
#include "EarlyAttachment.h"
#include "Tdm.h"
#include "platform/db/EmbeddedEngine.h"
#include <mutex>

namespace tcecv::app {

namespace {

std::mutex g_mutex;
EarlyAttachment *g_current = nullptr;

} // namespace

EarlyAttachment::EarlyAttachment()
{
    tcecv::db::ConnectionParams params;
    try {
        Tdm::connectionParams(params);
    } catch (...) {
        // Without a valid configuration no connection is made, so take returns false and the
        // ordinary connect reports the error.
        return;
    }
    // Sets the engine's environment before any other thread reads it.
    tcecv::db::EmbeddedEngine::prepare();
    m_connection = std::make_unique<tcecv::db::Connection>();
    m_worker = std::thread([connection = m_connection.get(), params] {
        try {
            connection->open(params);
        } catch (...) {
        }
    });
    std::lock_guard lock(g_mutex);
    g_current = this;
}

EarlyAttachment::~EarlyAttachment()
{
    {
        std::lock_guard lock(g_mutex);
        if (g_current == this)
            g_current = nullptr;
    }
    // Joining before reset means the worker never uses a destroyed connection.
    finish();
    m_connection.reset();
}

void EarlyAttachment::finish()
{
    if (m_worker.joinable())
        m_worker.join();
}

bool EarlyAttachment::take(const tcecv::db::ConnectionParams &params, tcecv::db::Connection &into)
{
    std::lock_guard lock(g_mutex);
    if (!g_current || !g_current->m_connection)
        return false;
    // Blocks until the worker's open has returned; the connection is moved out either way, so a
    // second take finds none.
    g_current->finish();
    std::unique_ptr<tcecv::db::Connection> connection = std::move(g_current->m_connection);
    if (!connection->isOpen() || !(connection->params() == params))
        return false; // detached here; the caller attaches as configured now
    into.adopt(*connection);
    return true;
}

} // namespace tcecv::app
