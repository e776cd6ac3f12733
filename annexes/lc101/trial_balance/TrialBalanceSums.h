#pragma once
#include "AccountPattern.h"
#include "platform/dataset/Currency.h"
#include <QDate>
#include <QHash>
#include <QString>
#include <array>
#include <vector>

namespace tcecv::annexes::lc101 {

class JournalStore;

/// Debits and credits that a trial-balance row reads from the journal copy.
struct AccountTotals {
    dataset::Currency debitBefore;  ///< postings dated before the period
    dataset::Currency creditBefore;
    dataset::Currency debitIn;      ///< postings dated within the period
    dataset::Currency creditIn;
    bool operator==(const AccountTotals &) const = default;
};

/// The journal copy summed once per distinct account, with running totals over the accounts
/// in code order, so that each pattern is answered by two binary searches instead of a pass
/// over the postings. Postings without an account or a date, or dated after the period, count
/// nowhere.
class TrialBalanceSums {
public:
    TrialBalanceSums(const QDate &start, const QDate &end);

    /// The saved rows of a journal copy, summed for the period [start, end].
    static TrialBalanceSums fromStore(const JournalStore &store, const QDate &start, const QDate &end);

    /// Adds one posting (before finish).
    void add(const QString &balco, const QDate &datae, dataset::Currency debit, dataset::Currency credi);
    /// Sorts the accounts and builds the running totals; add no more after it.
    void finish();

    /// What the accounts of a pattern add up to.
    AccountTotals totals(const AccountPattern &pattern) const;
    /// Distinct accounts with postings that count.
    int accountCount() const { return int(m_accounts.size()); }

private:
    using Sums = std::array<qint64, 4>; // debit before, credit before, debit in, credit in
    void addSums(const QString &balco, const Sums &sums);

    qint64 m_startDay;
    qint64 m_endDay;
    QHash<QString, Sums> m_pending;
    std::vector<QString> m_accounts; ///< in code order
    std::vector<Sums> m_running;     ///< m_running[i]: accounts [0, i)
};

} // namespace tcecv::annexes::lc101
