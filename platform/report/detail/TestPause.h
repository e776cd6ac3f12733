#pragma once

namespace tcecv::report {

/// For the tests of interrupted runs. When TCECV_TEST_PAUSE is "<phase>:<marker file>", the
/// first time the process reaches `phase` ("layout": a page is complete; "write": a file's bytes
/// are written, not yet in place) it creates the marker and waits up to a minute, so that a
/// test can signal or kill it there. An `interruptible` wait ends when a stop is requested.
void testPause(const char* phase, bool interruptible);

} // namespace tcecv::report
