#pragma once

namespace tcecv::app {

/// Process settings for long reports; call once at the start of main, before any thread starts.
/// Keeps freed memory in the heap instead of returning it to the kernel after every large report
/// buffer, lets the heap use transparent huge pages, and fixes the time zone source so date
/// conversions do not re-read it.
void tuneProcessForReports();

} // namespace tcecv::app
