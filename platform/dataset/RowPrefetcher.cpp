/*
 * Overlaps fetching with consuming. A worker thread calls the fetch function, groups rows into
 * batches of kBatch and queues each batch, blocking once kBatchesAhead batches are waiting. next
 * hands rows out one at a time from the batch it last took, so the mutex is taken only once per
 * batch. One condition variable wakes both sides.
 */
#include "RowPrefetcher.h"

namespace tcecv::dataset {

// m_worker is the last member, so the thread starts only after every other member is constructed.
RowPrefetcher::RowPrefetcher(Fetch fetch) : m_fetch(std::move(fetch)), m_worker([this] { run(); }) {}

RowPrefetcher::~RowPrefetcher()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    m_worker.join();
}

void RowPrefetcher::run()
{
    try {
        bool more = true;
        while (more) {
            std::vector<Row> batch;
            batch.reserve(kBatch);
            while (batch.size() < kBatch) {
                Row row;
                if (!(more = m_fetch(row)))
                    break;
                batch.push_back(std::move(row));
            }
            std::unique_lock lock(m_mutex);
            // A fetch already under way finishes before this wait sees m_stop, so the destructor's
            // join waits for that fetch too.
            m_changed.wait(lock, [this] { return m_stop || m_ready.size() < kBatchesAhead; });
            if (m_stop)
                return;
            // An empty final batch is not queued, so next never takes an empty batch.
            if (!batch.empty())
                m_ready.push_back(std::move(batch));
            m_changed.notify_all();
        }
    } catch (...) {
        std::lock_guard lock(m_mutex);
        m_error = std::current_exception();
    }
    std::lock_guard lock(m_mutex);
    m_done = true;
    m_changed.notify_all();
}

bool RowPrefetcher::next(Row &row)
{
    if (m_pos >= m_current.size()) {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return !m_ready.empty() || m_done; });
        // Queued batches are handed out before a stored error is rethrown, so rows fetched before
        // the failure still arrive.
        if (m_ready.empty()) {
            if (m_error)
                std::rethrow_exception(m_error);
            return false;
        }
        m_current = std::move(m_ready.front());
        m_ready.pop_front();
        m_pos = 0;
        m_changed.notify_all();
    }
    row = std::move(m_current[m_pos++]);
    return true;
}

} // namespace tcecv::dataset
