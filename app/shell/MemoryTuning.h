#pragma once

namespace tcecv::app {

/// Keeps freed memory in the process heap instead of returning it to the kernel after every
/// large report buffer; call once at the start of main.
void tuneMemoryForReports();

} // namespace tcecv::app
