#pragma once

namespace tcecv::db {

/// Ends the database client's work in this process: detaches whatever is still attached and
/// stops the embedded engine's threads. For the end of a program, after its connections are
/// closed; `signalled`: the program is ending on a termination signal.
void shutdownEngine(bool signalled = false);

} // namespace tcecv::db
