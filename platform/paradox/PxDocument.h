#pragma once
#include <QString>
// pxlib is a C library whose header declares no C linkage of its own.
extern "C" {
#include <paradox.h>
}

namespace tcecv::paradox::detail {

/// The pxlib functions the program calls, the library opened on first use: only the payroll
/// import and the demo's tables need it, and it brings a dozen libraries with it.
struct PxLib {
    decltype(&::PX_close) PX_close;
    decltype(&::PX_create_file) PX_create_file;
    decltype(&::PX_delete) PX_delete;
    decltype(&::PX_get_data_alpha) PX_get_data_alpha;
    decltype(&::PX_get_data_double) PX_get_data_double;
    decltype(&::PX_get_data_long) PX_get_data_long;
    decltype(&::PX_get_data_short) PX_get_data_short;
    decltype(&::PX_get_fields) PX_get_fields;
    decltype(&::PX_get_num_fields) PX_get_num_fields;
    decltype(&::PX_get_num_records) PX_get_num_records;
    decltype(&::PX_get_record) PX_get_record;
    decltype(&::PX_get_recordsize) PX_get_recordsize;
    decltype(&::PX_new3) PX_new3;
    decltype(&::PX_open_file) PX_open_file;
    decltype(&::PX_put_data_alpha) PX_put_data_alpha;
    decltype(&::PX_put_data_double) PX_put_data_double;
    decltype(&::PX_put_data_long) PX_put_data_long;
    decltype(&::PX_put_record) PX_put_record;
    decltype(&::PX_set_parameter) PX_set_parameter;
    decltype(&::PX_strdup) PX_strdup;
};

/// The loaded functions; throws ParadoxError when pxlib cannot be opened.
const PxLib &px();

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
