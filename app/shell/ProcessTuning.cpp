#include "ProcessTuning.h"
#include <cstdint>
#include <cstdlib> // defines __GLIBC__
#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace tcecv::app {

namespace {

#if defined(__GLIBC__)
constexpr std::size_t kHeapStep = 256u << 20;
constexpr std::uintptr_t kHugePage = 2u << 20;

// The rows and page primitives of a long annex fill a hundred megabytes of heap; faulted in
// 4 KiB at a time that cost a fifth of its time in the kernel. The heap grows in large steps,
// and the first one is marked for transparent huge pages (where the system offers them).
void reserveHugePageHeap()
{
    mallopt(M_TOP_PAD, int(kHeapStep));
    const auto before = reinterpret_cast<std::uintptr_t>(sbrk(0));
    void *probe = std::malloc(256u << 10); // below the mmap threshold: makes the heap grow now
    const auto after = reinterpret_cast<std::uintptr_t>(sbrk(0));
    const std::uintptr_t from = (before + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t to = after & ~(kHugePage - 1);
    if (to > from)
        madvise(reinterpret_cast<void *>(from), to - from, MADV_HUGEPAGE);
    std::free(probe);
}
#endif

} // namespace

void tuneProcessForReports()
{
    // Without TZ the C library checks /etc/localtime again on every local-time conversion: one
    // system call per date of every fetched row. Same zone, read once.
    setenv("TZ", ":/etc/localtime", 0);
#if defined(__GLIBC__)
    // A long annex allocates and frees tens of megabytes of rows and page primitives; with the
    // default thresholds glibc unmaps and remaps them over and over, which cost a third of an
    // export's time in the kernel.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
    reserveHugePageHeap();
#endif
}

} // namespace tcecv::app
