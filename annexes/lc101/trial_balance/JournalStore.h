#pragma once
#include "JournalCopy.h"
#include "StringPool.h"
#include "annex_frame/VinculoFilter.h"
#include <QDate>
#include <cstdint>
#include <functional>
#include <vector>

namespace tcecv::db { class Connection; }

namespace tcecv::annexes::lc101 {

/// The trial balance's private journal copy, held in memory only (nothing of it reaches a
/// disk, so nothing is left behind whatever happens). Rows take 64 bytes: texts are interned,
/// amounts are scaled integers, dates day numbers.
class JournalStore : public JournalCopy {
public:
    /// One row as stored; texts are ids of strings().
    struct Row {
        qint64 debit = 0;  ///< Currency scaled
        qint64 credi = 0;
        std::int32_t day = kNoDate; ///< Julian day of DATAE
        StringPool::Id balco = 0, histo = 0, discri = 0, tipo = 0, titco = 0, vingrupo = 0, vincodigo = 0;
        std::int32_t imp = 0, seq = 0, sequencia = 0;
        std::int16_t ie = 0;
        std::uint8_t nulls = 0; ///< kNull* bits of the integer columns that are null
    };
    static constexpr std::int32_t kNoDate = INT32_MIN;
    enum : std::uint8_t { kNullIe = 1, kNullImp = 2, kNullSeq = 4, kNullSequencia = 8 };

    /// The copy statement: every column of CONDIA up to :FIM without the journal's result
    /// closing (entry type 35), restricted by the journal filter's SQL, in account order.
    static QString statement(const QString &journalFilterSql);

    /// Runs the copy statement once and makes its rows the saved state. `progress`, when given,
    /// hears the number of rows read so far now and then.
    void load(db::Connection &connection, const QDate &end, const frame::VinculoFilter &journalFilter,
              const std::function<void(qint64)> &progress = {});

    void reopen() override;
    void append(const JournalPosting &posting) override;
    void removeEntryTypes(std::initializer_list<int> entryTypes) override;
    void save() override;

    /// The current rows (deleted ones included until the next save or reopen; see isDeleted).
    const std::vector<Row> &rows() const { return m_rows; }
    bool isDeleted(std::size_t row) const { return !m_deleted.empty() && m_deleted[row]; }
    /// Number of rows as last saved.
    std::size_t savedCount() const { return m_savedEnd; }
    const StringPool &strings() const { return m_strings; }
    /// A stored row as a posting.
    JournalPosting posting(std::size_t row) const;
    /// Bytes held (rows and texts).
    std::size_t memoryUsage() const;
    /// Drops every row and text.
    void clear();

private:
    Row rowOf(const JournalPosting &posting);

    StringPool m_strings;
    std::vector<Row> m_rows;
    std::size_t m_savedEnd = 0;        ///< rows [0, m_savedEnd) are the saved state
    std::vector<bool> m_deleted;       ///< removals since the last save (empty: none)
};

} // namespace tcecv::annexes::lc101
