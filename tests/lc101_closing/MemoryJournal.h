#pragma once
#include "annexes/lc101/trial_balance/JournalCopy.h"
#include <QStringList>
#include <vector>

namespace tcecv::testing {

/// A journal copy held in memory: the rows being written and the rows as last saved.
class MemoryJournal : public tcecv::annexes::lc101::JournalCopy {
public:
    using Posting = tcecv::annexes::lc101::JournalPosting;

    /// Starts saved with `rows`, as the trial balance leaves its copy before the closing.
    explicit MemoryJournal(std::vector<Posting> rows = {});

    void reopen() override;
    void append(const Posting &posting) override;
    void removeEntryTypes(std::initializer_list<int> entryTypes) override;
    void save() override;

    std::vector<Posting> rows;
    std::vector<Posting> saved;
    int saves = 0;
    /// Appends that succeed before the store fails; negative: never fails.
    int appendsBeforeFailure = -1;
};

/// One line per posting: "391101 d300 h466 ie1 @01/01 t01 «text»" (date only when it is not
/// `end`; "0" for no amount) or "[SISTEMA PATRIMONIAL ie35]" for a batch header.
QString describe(const tcecv::annexes::lc101::JournalPosting &posting, const QDate &end);
QStringList describe(const std::vector<tcecv::annexes::lc101::JournalPosting> &rows, const QDate &end);

/// A posting that stands for a row copied from the journal.
tcecv::annexes::lc101::JournalPosting copied(const QString &balco, int ie);

} // namespace tcecv::testing
