#pragma once
#include "Connection.h"
#include <functional>
#include <future>

namespace tcecv::db {

/// Runs `work` on a second attachment to the database `params` name, in a worker thread, while
/// the caller goes on with its own attachment (the engine works on both at once). The work sees
/// what is committed, as a read-committed transaction of the caller would; the future rethrows
/// its error, and waits for it when dropped.
template <class Result>
std::future<Result> onSideAttachment(const ConnectionParams &params, std::function<Result(Connection &)> work)
{
    return std::async(std::launch::async, [params, work = std::move(work)] {
        Connection side;
        side.open(params);
        return work(side);
    });
}

} // namespace tcecv::db
