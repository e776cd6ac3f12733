/*
 * Interns texts as UTF-8 appended to one byte buffer, with an offset table giving each id its
 * slice and a power-of-two open-addressing table of ids for lookup by content. intern hashes the
 * bytes and probes through find; on a miss it appends the bytes, pushes the new end offset and
 * puts the id in the first free slot. grow doubles the table before its load passes three
 * quarters.
 */
#include "StringPool.h"
#include <QByteArray>
#include <QHashFunctions>
#include <stdexcept>

namespace tcecv::annexes::lc101 {

namespace {

std::size_t hashOf(std::string_view s)
{
    // The seed is fixed, so grow recomputes the same hash from stored bytes.
    return qHash(QByteArrayView(s.data(), qsizetype(s.size())), 0x9e3779b9u);
}

} // namespace

StringPool::StringPool()
{
    clear();
}

void StringPool::clear()
{
    m_bytes.clear();
    m_bytes.shrink_to_fit();
    // Offsets 0 and 0 make id 0 the empty text, so interned ids start at 1.
    m_offsets.assign({0, 0});
    m_offsets.shrink_to_fit();
    // 1024 is a power of two, which lets hash & (size - 1) stand for a modulo.
    m_slots.assign(1024, 0);
    m_slots.shrink_to_fit();
}

std::string_view StringPool::bytes(Id id) const
{
    const std::uint32_t begin = m_offsets.at(id);
    return {m_bytes.data() + begin, std::size_t(m_offsets[id + 1] - begin)};
}

QString StringPool::text(Id id) const
{
    const std::string_view b = bytes(id);
    return QString::fromUtf8(b.data(), qsizetype(b.size()));
}

StringPool::Id StringPool::find(std::string_view utf8, std::size_t hash) const
{
    const std::size_t mask = m_slots.size() - 1;
    // Linear probing ends because the load stays under three quarters, so a free slot always
    // exists.
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Id id = m_slots[i];
        if (id == 0 || bytes(id) == utf8)
            return id;
    }
}

StringPool::Id StringPool::intern(QStringView text)
{
    if (text.isEmpty())
        return 0;
    // Most texts are short: encode on the stack.
    char local[256];
    QByteArray heap;
    std::string_view utf8;
    // Text of up to 256 UTF-16 units that is all ASCII maps one unit to one byte. Any unit at 0x80
    // or above abandons the copy, and the UTF-8 encoder below is used.
    if (text.size() <= qsizetype(sizeof local)) {
        char *end = local;
        for (QChar c : text) {
            const char16_t u = c.unicode();
            if (u >= 0x80) {
                end = nullptr;
                break;
            }
            *end++ = char(u);
        }
        if (end)
            utf8 = std::string_view(local, std::size_t(end - local));
    }
    if (utf8.empty()) {
        heap = text.toUtf8();
        utf8 = std::string_view(heap.constData(), std::size_t(heap.size()));
    }
    const std::size_t hash = hashOf(utf8);
    if (const Id found = find(utf8, hash))
        return found;
    if (m_bytes.size() + utf8.size() > UINT32_MAX || size() >= UINT32_MAX / 2)
        throw std::length_error("StringPool: too many texts");
    // With 1024 slots, size() 768 gives 769 * 4 = 3076 > 3072, so the table doubles before the
    // add.
    if ((size() + 1) * 4 > m_slots.size() * 3) {
        grow();
    }
    const Id id = Id(size());
    m_bytes.insert(m_bytes.end(), utf8.begin(), utf8.end());
    m_offsets.push_back(std::uint32_t(m_bytes.size()));
    // The mask is read after grow, since the table may have doubled.
    const std::size_t mask = m_slots.size() - 1;
    std::size_t i = hash & mask;
    while (m_slots[i] != 0)
        i = (i + 1) & mask;
    m_slots[i] = id;
    return id;
}

void StringPool::grow()
{
    std::vector<Id> table(m_slots.size() * 2, 0);
    const std::size_t mask = table.size() - 1;
    for (Id id = 1; id < Id(size()); ++id) {
        std::size_t i = hashOf(bytes(id)) & mask;
        while (table[i] != 0)
            i = (i + 1) & mask;
        table[i] = id;
    }
    m_slots.swap(table);
}

std::size_t StringPool::memoryUsage() const
{
    return m_bytes.capacity() + m_offsets.capacity() * sizeof(std::uint32_t) + m_slots.capacity() * sizeof(Id);
}

} // namespace tcecv::annexes::lc101
