#pragma once
#include <QString>
#include <QStringView>
#include <cstdint>
#include <string_view>
#include <vector>

namespace tcecv::annexes::lc101 {

/// Interned texts stored once, back to back in UTF-8, named by a 32-bit id. Id 0 is the empty
/// text (a null one reads the same). Ids are dense and never reused while the pool lives.
class StringPool {
public:
    using Id = std::uint32_t;

    StringPool();

    /// The id of `text`, storing it the first time it is seen.
    Id intern(QStringView text);
    /// The text of an id.
    QString text(Id id) const;
    /// The UTF-8 bytes of an id, valid until the next intern.
    std::string_view bytes(Id id) const;
    /// Number of distinct texts, the empty one included.
    std::size_t size() const { return m_offsets.size() - 1; }
    /// Bytes held by the pool.
    std::size_t memoryUsage() const;
    void clear();

private:
    Id find(std::string_view utf8, std::size_t hash) const;
    void grow();

    std::vector<char> m_bytes;             ///< every text, back to back
    std::vector<std::uint32_t> m_offsets;  ///< start of text i; text i ends at m_offsets[i + 1]
    std::vector<Id> m_slots;               ///< open addressing over ids; 0 = free (the empty text is never hashed)
};

} // namespace tcecv::annexes::lc101
