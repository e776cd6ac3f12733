/*
 * Shuts the client library down within 10000 ms, giving a signal or a stop as reason.
 */
#include "EngineShutdown.h"
#include <ibase.h>

namespace tcecv::db {

void shutdownEngine(bool signalled)
{
    fb_shutdown(10000, signalled ? fb_shutrsn_signal : fb_shutrsn_app_stopped);
}

} // namespace tcecv::db
