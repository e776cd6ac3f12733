#include "ProcessTuning.h"
#include <cstdlib> // defines __GLIBC__
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tcecv::app {

void tuneProcessForReports()
{
#if defined(__GLIBC__)
    // A long annex allocates and frees tens of megabytes of rows and page primitives; with the
    // default thresholds glibc unmaps and remaps them over and over, which cost a third of an
    // export's time in the kernel.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
#endif
    // Without TZ the C library checks /etc/localtime again on every local-time conversion: one
    // system call per date of every fetched row. Same zone, read once.
    setenv("TZ", ":/etc/localtime", 0);
}

} // namespace tcecv::app
