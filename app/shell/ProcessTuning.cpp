#include "ProcessTuning.h"
#include <cstdlib> // defines __GLIBC__
#include <cstring>
#include <string>
#if defined(__GLIBC__)
#include <malloc.h>
#include <unistd.h>
#endif

namespace tcecv::app {

namespace {

#if defined(__GLIBC__)
// glibc reads its malloc tunables only when a program starts: the heap of page primitives and
// rows is faulted in page by page otherwise, which cost a large annex a fifth of its time.
void restartWithHugePageHeap(char **argv)
{
    static const char kTunable[] = "glibc.malloc.hugetlb";
    const char *current = std::getenv("GLIBC_TUNABLES");
    if (current && std::strstr(current, kTunable))
        return; // already set, by this program or by the user
    std::string value = current && *current ? std::string(current) + ":" : std::string();
    value += std::string(kTunable) + "=1";
    if (setenv("GLIBC_TUNABLES", value.c_str(), 1) != 0)
        return;
    execv("/proc/self/exe", argv);
    // Could not restart: carry on with the ordinary heap, without the setting leaking to children.
    if (current)
        setenv("GLIBC_TUNABLES", current, 1);
    else
        unsetenv("GLIBC_TUNABLES");
}
#endif

} // namespace

void tuneProcessForReports(char **argv)
{
    // Without TZ the C library checks /etc/localtime again on every local-time conversion: one
    // system call per date of every fetched row. Same zone, read once.
    setenv("TZ", ":/etc/localtime", 0);
#if defined(__GLIBC__)
    if (argv && argv[0])
        restartWithHugePageHeap(argv);
    // A long annex allocates and frees tens of megabytes of rows and page primitives; with the
    // default thresholds glibc unmaps and remaps them over and over, which cost a third of an
    // export's time in the kernel.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
#endif
}

} // namespace tcecv::app
