/*
 * Sums postings per account into four scaled integer columns, then freezes them into accounts in
 * sorted code order with prefix sums, so any run of accounts is totalled by one subtraction.
 * Postings arrive through add or fromStore and collect in a hash keyed by account text. finish
 * must run before totals, because it moves that hash into the sorted list and running totals and
 * then empties it.
 */
#include "TrialBalanceSums.h"
#include "JournalStore.h"
#include <algorithm>
#include <numeric>

namespace tcecv::annexes::lc101 {

using dataset::Currency;

TrialBalanceSums::TrialBalanceSums(const QDate &start, const QDate &end)
    : m_startDay(start.toJulianDay()), m_endDay(end.toJulianDay())
{
}

void TrialBalanceSums::addSums(const QString &balco, const Sums &sums)
{
    Sums &to = m_pending[balco];
    for (std::size_t k = 0; k < sums.size(); ++k)
        to[k] += sums[k];
}

void TrialBalanceSums::add(const QString &balco, const QDate &datae, Currency debit, Currency credi)
{
    if (balco.isEmpty() || !datae.isValid())
        return;
    const qint64 day = datae.toJulianDay();
    // A day before the start goes to columns 0 and 1, and a day from start through end goes to
    // columns 2 and 3. A later day is dropped.
    if (day < m_startDay)
        addSums(balco, {debit.scaled(), credi.scaled(), 0, 0});
    else if (day <= m_endDay)
        addSums(balco, {0, 0, debit.scaled(), credi.scaled()});
}

TrialBalanceSums TrialBalanceSums::fromStore(const JournalStore &store, const QDate &start, const QDate &end)
{
    TrialBalanceSums sums(start, end);
    // Per account id first: the texts are interned, so no row is compared as text.
    const StringPool &strings = store.strings();
    // Indexed by pool id, this gives each account's dense slot in perAccount, or -1 until the
    // account is first seen.
    std::vector<std::int32_t> slotOf(strings.size(), -1);
    std::vector<StringPool::Id> ids;
    std::vector<Sums> perAccount;
    const auto &rows = store.rows();
    // Only the first savedCount rows are read.
    for (std::size_t i = 0; i < store.savedCount(); ++i) {
        const JournalStore::Row &r = rows[i];
        // Id 0 is the pool's empty text, so this skips rows with no account.
        if (r.balco == 0 || r.day == JournalStore::kNoDate || r.day > sums.m_endDay)
            continue;
        std::int32_t &slot = slotOf[r.balco];
        if (slot < 0) {
            slot = std::int32_t(ids.size());
            ids.push_back(r.balco);
            perAccount.push_back({});
        }
        Sums &s = perAccount[std::size_t(slot)];
        const std::size_t k = r.day < sums.m_startDay ? 0 : 2;
        s[k] += r.debit;
        s[k + 1] += r.credi;
    }
    // Texts are decoded once per distinct account, not once per row.
    for (std::size_t i = 0; i < ids.size(); ++i)
        sums.addSums(strings.text(ids[i]), perAccount[i]);
    sums.finish();
    return sums;
}

void TrialBalanceSums::finish()
{
    m_accounts.clear();
    m_accounts.reserve(std::size_t(m_pending.size()));
    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it)
        m_accounts.push_back(it.key());
    // QHash order is arbitrary; sorting gives the code order that totals searches.
    std::sort(m_accounts.begin(), m_accounts.end());
    // Accounts 1, 11 and 2 with debits in of 5, 3 and 4 give running values 0, 5, 8 and 12 in that
    // column.
    m_running.assign(m_accounts.size() + 1, Sums{});
    for (std::size_t i = 0; i < m_accounts.size(); ++i) {
        const Sums &s = m_pending.value(m_accounts[i]);
        for (std::size_t k = 0; k < s.size(); ++k)
            m_running[i + 1][k] = m_running[i][k] + s[k];
    }
    m_pending.clear();
}

AccountTotals TrialBalanceSums::totals(const AccountPattern &pattern) const
{
    const QString &code = pattern.code;
    std::size_t begin, end;
    if (pattern.prefix) {
        // Cutting every account to the prefix's length keeps the code order, so the accounts
        // under the prefix are one run.
        const qsizetype n = code.size();
        auto cut = [n](const QString &a) { return QStringView(a).left(n); };
        // For prefix 1 over accounts 1, 11 and 2, the first cut not below 1 is index 0 and the
        // first cut above 1 is index 2, so debits in come to 8 - 0 = 8. An empty prefix cuts every
        // account to empty and covers all of them.
        begin = std::size_t(std::partition_point(m_accounts.begin(), m_accounts.end(),
                                                 [&](const QString &a) { return cut(a) < QStringView(code); })
                            - m_accounts.begin());
        end = std::size_t(std::partition_point(m_accounts.begin() + qsizetype(begin), m_accounts.end(),
                                               [&](const QString &a) { return cut(a) <= QStringView(code); })
                          - m_accounts.begin());
    } else {
        const auto it = std::lower_bound(m_accounts.begin(), m_accounts.end(), code);
        begin = std::size_t(it - m_accounts.begin());
        // An exact code that is not present gives begin equal to end, so every total is zero.
        end = begin + (it != m_accounts.end() && *it == code ? 1 : 0);
    }
    auto diff = [&](std::size_t k) { return Currency::fromScaled(m_running[end][k] - m_running[begin][k]); };
    return {diff(0), diff(1), diff(2), diff(3)};
}

} // namespace tcecv::annexes::lc101
