/*
 * Opens the named shared library on the first symbol lookup and reuses that handle for every later
 * lookup. The mutex makes the open and the dlsym call one step across threads.
 */
#include "LazyLibrary.h"
#include <dlfcn.h>
#include <stdexcept>

namespace tcecv::loader {

LazyLibrary::LazyLibrary(const char *soname) : m_soname(soname) {}

void *LazyLibrary::symbol(const char *name)
{
    std::lock_guard lock(m_mutex);
    if (!m_handle) {
        m_handle = dlopen(m_soname, RTLD_NOW | RTLD_LOCAL);
        if (!m_handle) {
            const char *why = dlerror();
            throw std::runtime_error(std::string("Não foi possível carregar a biblioteca ") + m_soname + ": "
                                     + (why ? why : "erro desconhecido"));
        }
    }
    // Clears any earlier loader error, so dlerror reflects only this dlsym.
    dlerror();
    void *address = dlsym(m_handle, name);
    if (!address)
        throw std::runtime_error(std::string("A biblioteca ") + m_soname + " não tem a função " + name + ".");
    return address;
}

} // namespace tcecv::loader
