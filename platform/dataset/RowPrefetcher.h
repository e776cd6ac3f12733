#pragma once
#include <QVariant>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tcecv::dataset {

/// Runs a row source on a worker thread, a batch ahead of the thread that consumes the rows:
/// the database engine fetches while the caller converts. `fetch` fills one row and returns
/// false at the end; its exceptions reach `next`. The source must not be touched by anyone
/// else until the prefetcher is destroyed.
class RowPrefetcher {
public:
    using Row = std::vector<QVariant>;
    using Fetch = std::function<bool(Row &)>;

    explicit RowPrefetcher(Fetch fetch);
    ~RowPrefetcher(); ///< stops the worker and waits for it
    RowPrefetcher(const RowPrefetcher &) = delete;
    RowPrefetcher &operator=(const RowPrefetcher &) = delete;

    /// The next row, false past the last one; rethrows the source's error.
    bool next(Row &row);

private:
    void run();

    static constexpr size_t kBatch = 256;
    static constexpr size_t kBatchesAhead = 8;

    Fetch m_fetch;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::vector<Row>> m_ready;
    std::vector<Row> m_current;
    size_t m_pos = 0;
    bool m_done = false;
    bool m_stop = false;
    std::exception_ptr m_error;
    std::thread m_worker;
};

} // namespace tcecv::dataset
