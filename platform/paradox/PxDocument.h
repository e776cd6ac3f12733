#pragma once
#include <QString>
// pxlib is a C library whose header declares no C linkage of its own.
extern "C" {
#include <paradox.h>
}

namespace tcecv::paradox::detail {

/// One pxlib document, deleted with its owner; its errors are collected, not printed.
class PxDocument {
public:
    PxDocument();
    ~PxDocument();
    PxDocument(const PxDocument &) = delete;
    PxDocument &operator=(const PxDocument &) = delete;

    pxdoc_t *get() const { return m_doc; }
    /// The last error pxlib reported, empty when none.
    QString lastError() const { return m_error; }
    void *alloc(size_t size) { return m_doc->malloc(m_doc, size, "tcecv"); }
    void release(void *memory) { m_doc->free(m_doc, memory); }

private:
    static void onError(pxdoc_t *doc, int level, const char *message, void *data);

    pxdoc_t *m_doc = nullptr;
    QString m_error;
};

} // namespace tcecv::paradox::detail
