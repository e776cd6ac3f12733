/*
 * Keeps one process-wide hook; run calls it with the file path when one is set.
 */
#include "DatasetSaveHook.h"

namespace tcecv::dataset {

namespace {
DatasetSaveHook::Hook g_hook;
}

void DatasetSaveHook::set(Hook hook)
{
    g_hook = std::move(hook);
}

void DatasetSaveHook::run(const QString &path)
{
    if (g_hook)
        g_hook(path);
}

} // namespace tcecv::dataset
