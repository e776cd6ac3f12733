#pragma once
#include "platform/dataset/Currency.h"
#include <QDate>
#include <QString>
#include <optional>

namespace tcecv::annexes::lc101 {

/// One row of the trial balance's private journal copy: every column of CONDIA.
/// Batch header rows have no account and no amount; absent amounts read as 0.
struct JournalPosting {
    QString balco;
    QDate datae;
    dataset::Currency debit;
    dataset::Currency credi;
    std::optional<int> ie;
    QString histo;
    std::optional<int> imp;
    std::optional<int> seq;
    std::optional<int> sequencia;
    QString discri;
    QString tipo;
    QString titco;
    QString vingrupo;
    QString vincodigo;
};

/// The journal copy as the closing entries write it (`tblCondia`): rows are appended in memory,
/// and only what `save` committed is what the balances are later summed from.
class JournalCopy {
public:
    virtual ~JournalCopy() = default;
    /// Back to the rows as last saved (the copy statement re-opened).
    virtual void reopen() = 0;
    virtual void append(const JournalPosting &posting) = 0;
    /// Deletes every row whose entry type is one of `entryTypes`.
    virtual void removeEntryTypes(std::initializer_list<int> entryTypes) = 0;
    /// Makes the current rows the saved state.
    virtual void save() = 0;
};

} // namespace tcecv::annexes::lc101
