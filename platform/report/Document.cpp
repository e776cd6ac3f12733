/*
 * Registers fonts and pictures in the document's shared tables, so a primitive holds an index
 * instead of a copy. It also offers read-only lookups over one page's text primitives. Fonts are
 * matched by value. Pictures are matched first by buffer identity, then by SHA-1 digest confirmed
 * by comparing bytes. Every page query returns empty or null for a page outside 0..pageCount()-1.
 */
#include "Document.h"
#include <QCryptographicHash>
#include <algorithm>

namespace tcecv::report {

// Linear search by equality: the first equal font keeps its index, so looking up the same font
// again never grows the table. The index is narrowed to 16 bits.
quint16 Document::fontIndex(const FontSpec& font)
{
    for (size_t i = 0; i < fonts.size(); ++i)
        if (fonts[i] == font) return quint16(i);
    fonts.push_back(font);
    return quint16(fonts.size() - 1);
}

qint32 Document::imageIndex(const QByteArray& data)
{
    // Empty data gets -1, which the layout takes as no picture and prints nothing.
    if (data.isEmpty()) return -1;
    // Every page header draws the same shared picture: know it by its buffer before hashing it.
    for (size_t i = 0; i < images.size(); ++i)
        if (images[i].constData() == data.constData() && images[i].size() == data.size()) return qint32(i);
    const QByteArray key = QCryptographicHash::hash(data, QCryptographicHash::Sha1);
    auto it = m_imageIndex.constFind(key);
    // The digest only finds a candidate and the bytes are compared as well; on a mismatch the
    // picture is appended and takes over the hash entry for that key.
    if (it != m_imageIndex.constEnd() && images[size_t(*it)] == data) return *it;
    images.push_back(data);
    const qint32 idx = qint32(images.size() - 1);
    m_imageIndex.insert(key, idx);
    return idx;
}

QStringList Document::pageTexts(int page) const
{
    QStringList out;
    if (page < 0 || page >= pageCount()) return out;
    std::vector<const Primitive*> t;
    for (const Primitive& p : pages[size_t(page)].items)
        if (p.kind == PrimitiveKind::Text && !p.text.isEmpty()) t.push_back(&p);
    // Tops within 0.01 mm count as one row and sort by x; stable_sort keeps insertion order for
    // equal positions.
    std::stable_sort(t.begin(), t.end(), [](const Primitive* a, const Primitive* b) {
        if (std::abs(a->y - b->y) > 0.01) return a->y < b->y;
        return a->x < b->x;
    });
    for (const Primitive* p : t) out << p->text;
    return out;
}

const Primitive* Document::findBySource(int page, const QString& source) const
{
    if (page < 0 || page >= pageCount()) return nullptr;
    for (const Primitive& p : pages[size_t(page)].items)
        if (p.kind == PrimitiveKind::Text && p.source.compare(source, Qt::CaseInsensitive) == 0) return &p;
    return nullptr;
}

std::vector<const Primitive*> Document::allBySource(int page, const QString& source) const
{
    std::vector<const Primitive*> out;
    if (page < 0 || page >= pageCount()) return out;
    for (const Primitive& p : pages[size_t(page)].items)
        if (p.kind == PrimitiveKind::Text && p.source.compare(source, Qt::CaseInsensitive) == 0) out.push_back(&p);
    return out;
}

const Primitive* Document::findText(int page, const QString& text) const
{
    if (page < 0 || page >= pageCount()) return nullptr;
    // Exact, case-sensitive comparison of the printed text.
    for (const Primitive& p : pages[size_t(page)].items)
        if (p.kind == PrimitiveKind::Text && p.text == text) return &p;
    return nullptr;
}

} // namespace tcecv::report
