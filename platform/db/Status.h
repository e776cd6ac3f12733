#pragma once
#include <ibase.h>
#include <QString>

namespace tcecv::db {

/// A status vector that turns a failed client call into a DbError.
struct Status {
    ISC_STATUS_ARRAY vector{};
    bool failed() const { return vector[0] == 1 && vector[1] != 0; }
    /// Throws DbError with the server's message when the last call failed.
    void check(const QString &statement = {}) const;
    [[noreturn]] void raise(const QString &statement = {}) const;
};

} // namespace tcecv::db
