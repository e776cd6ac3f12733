/*
 * Loads the pxlib functions once into a table of pointers and wraps one pxlib document. The
 * document's error callback stores the message instead of printing it, so callers can put it into
 * a ParadoxError along with a file name.
 */
#include "PxDocument.h"
#include "ParadoxError.h"
#include "platform/loader/LazyLibrary.h"

namespace tcecv::paradox {

namespace detail {

const PxLib &px()
{
    static tcecv::loader::LazyLibrary library(TCECV_PXLIB_SONAME);
    try {
        // This static is initialised on the first call only. If a lookup throws, initialisation
        // does not complete, and the next call tries the whole load again.
        static const PxLib api = [] {
            PxLib a;
// Looks up each symbol by its name string and types the pointer from the header's declaration.
#define TCECV_PX(f) a.f = library.function<decltype(::f)>(#f)
            TCECV_PX(PX_close);
            TCECV_PX(PX_create_file);
            TCECV_PX(PX_delete);
            TCECV_PX(PX_get_data_alpha);
            TCECV_PX(PX_get_data_double);
            TCECV_PX(PX_get_data_long);
            TCECV_PX(PX_get_data_short);
            TCECV_PX(PX_get_fields);
            TCECV_PX(PX_get_num_fields);
            TCECV_PX(PX_get_num_records);
            TCECV_PX(PX_get_record);
            TCECV_PX(PX_get_recordsize);
            TCECV_PX(PX_new3);
            TCECV_PX(PX_open_file);
            TCECV_PX(PX_put_data_alpha);
            TCECV_PX(PX_put_data_double);
            TCECV_PX(PX_put_data_long);
            TCECV_PX(PX_put_record);
            TCECV_PX(PX_set_parameter);
            TCECV_PX(PX_strdup);
#undef TCECV_PX
            return a;
        }();
        return api;
    } catch (const std::runtime_error &e) {
        // Loader failures, such as a missing library or function, become ParadoxError so callers
        // handle a single exception type.
        throw ParadoxError(QString::fromUtf8(e.what()));
    }
}

PxDocument::PxDocument()
{
    // `this` is given as the callback data, so onError writes to this object's m_error. That is
    // one reason copying is deleted.
    m_doc = px().PX_new3(&PxDocument::onError, nullptr, nullptr, nullptr, this);
    if (!m_doc)
        throw ParadoxError(QStringLiteral("Não foi possível iniciar a leitura de tabelas Paradox."));
}

PxDocument::~PxDocument()
{
    if (m_doc) {
        px().PX_close(m_doc);
        px().PX_delete(m_doc);
    }
}

// Only the latest message is kept: each report replaces the one before, and the level is ignored.
void PxDocument::onError(pxdoc_t *, int, const char *message, void *data)
{
    // pxlib would otherwise print to the terminal; the caller reports it with the file's name.
    if (data && message)
        static_cast<PxDocument *>(data)->m_error = QString::fromLocal8Bit(message).trimmed();
}

} // namespace detail

} // namespace tcecv::paradox
