#pragma once
#include <mutex>
#include <string>

namespace tcecv::loader {

/// A shared library opened the first time one of its functions is asked for, and kept open.
class LazyLibrary {
public:
    /// `soname` is the file name the dynamic loader looks for, as "libpx.so.0".
    explicit LazyLibrary(const char *soname);
    LazyLibrary(const LazyLibrary &) = delete;
    LazyLibrary &operator=(const LazyLibrary &) = delete;

    /// The address of `name`; throws std::runtime_error (a Portuguese message naming the library)
    /// when the library or the function is missing.
    void *symbol(const char *name);

    /// `symbol` typed as the function `F` declared by the library's header.
    template <typename F>
    F *function(const char *name)
    {
        return reinterpret_cast<F *>(symbol(name));
    }

private:
    const char *m_soname;
    std::mutex m_mutex;
    void *m_handle = nullptr;
};

} // namespace tcecv::loader
