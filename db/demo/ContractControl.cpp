/*
 * Plans and posts the memorandum control of the year's contracts. Only the constructor draws from
 * the random stream. For each contract it builds a 19/29 account pair coded from the contract's
 * position, a signing day, an amount and up to four executions, and it adds one summary pair per
 * tens digit of the groups used. post() only reads that plan: it registers every account title
 * with the Journal first, then writes each contract's signing entry followed by its executions,
 * all on the treasury linkage.
 */
#include "ContractControl.h"
#include "Journal.h"
#include <algorithm>
#include <set>

namespace tcecv::demo {

namespace {

// Codes 19GGNN / 29GGNN with GG from 30 and NN from 01 to 99 (never "00": those are summaries).
constexpr int kFirstGroup = 30;
// Groups 30 to 99 with 99 serials each give (100 - 30) × 99 = 6930 contracts at most, a ceiling
// reached from scale 630 on.
constexpr int kMaxContracts = (100 - kFirstGroup) * 99;

// Returns 1 January plus fromDay to (days in year - 2) days. With fromDay 1 that spans 2 January
// to 30 December, in leap years too.
QDate dayOfYear(Random &r, int year, int fromDay)
{
    const QDate first(year, 1, 1);
    return first.addDays(r.between(fromDay, first.daysInYear() - 2));
}

} // namespace

ContractControl::ContractControl(int year, int scale, Random r)
{
    const int count = std::min(kMaxContracts, 11 * scale);
    std::set<int> summaries;
    for (int k = 0; k < count; ++k) {
        // k = 0 gives group 30, serial 1, code 3001; k = 98 gives 3099; k = 99 starts group 31
        // with 3101; k = 100 gives 3102.
        const int group = kFirstGroup + k / 99, serial = k % 99 + 1;
        const QString code = QStringLiteral("%1%2").arg(group, 2, 10, QLatin1Char('0')).arg(serial, 2, 10, QLatin1Char('0'));
        // The contract number counts from 1 in four digits, followed by the year, e.g.
        // 0001/<year>.
        const QString number = QStringLiteral("%1/%2").arg(k + 1, 4, 10, QLatin1Char('0')).arg(year);
        Contract c;
        c.asset = QStringLiteral("19") + code;
        c.liability = QStringLiteral("29") + code;
        m_accounts.push_back({c.asset, QStringLiteral("Contrato %1 a executar").arg(number), 'D'});
        m_accounts.push_back({c.liability, QStringLiteral("Contrato %1 em execução").arg(number), 'C'});
        // Groups 30 to 39 share tens digit 3, whose summary pair becomes 193000 and 293000 below.
        summaries.insert(group / 10);
        // Signed from 2 January on; carried out in up to four parts, not always to the end.
        c.signedOn = dayOfYear(r, year, 1);
        // Amounts are in cents and multiples of 10000, from 100.000,00 to 5.000.000,00.
        c.amount = r.between(1000, 50000) * 10000;
        qint64 left = c.amount;
        QDate day = c.signedOn;
        // A draw of zero parts leaves the contract signed but never executed.
        const int parts = int(r.between(0, 4));
        for (int p = 0; p < parts && left > 0; ++p) {
            // Executions stay before 30 December; once the cursor reaches it, the remaining parts
            // are not made.
            const qint64 remaining = day.daysTo(QDate(year, 12, 30));
            if (remaining <= 0)
                break;
            day = day.addDays(r.between(1, remaining));
            // On the last planned part, half the time the whole rest is taken; otherwise 10 to 60
            // % of what is left, so 1000000 left with a draw of 25 gives 250000.
            const qint64 value = p + 1 == parts && r.percent(50) ? left : left * r.between(10, 60) / 100;
            // A small rest can round down to zero (9 cents at 10 % gives 0), which ends the
            // executions.
            if (value <= 0)
                break;
            c.executions.push_back({day, value});
            left -= value;
        }
        m_contracts.push_back(std::move(c));
    }
    // One summary pair per tens digit in use, added after every contract account.
    for (int tens : summaries) {
        const QString middle = QString::number(tens) + QStringLiteral("000");
        m_accounts.push_back({QStringLiteral("19") + middle, QStringLiteral("CONTRATOS A EXECUTAR - %1").arg(tens), 'D'});
        m_accounts.push_back({QStringLiteral("29") + middle, QStringLiteral("CONTRATOS EM EXECUÇÃO - %1").arg(tens), 'C'});
    }
}

void ContractControl::post(Journal &journal) const
{
    const Journal::Linkage treasury{QStringLiteral("001"), QStringLiteral("000")};
    // Titles are registered first, because Journal looks them up while writing each line and the
    // fixed chart lacks these codes.
    for (const Account &a : m_accounts)
        journal.setTitle(a.balco, a.title);
    for (const Contract &c : m_contracts) {
        // Type 24 throughout: history 490 for the signing and 491 for each execution, which
        // reverses part of the signing.
        journal.begin(c.signedOn, 24, QStringLiteral("490"), treasury);
        journal.debit(c.asset, c.amount, QStringLiteral("Registro de contrato"));
        journal.credit(c.liability, c.amount, QStringLiteral("Registro de contrato"));
        journal.post();
        for (const auto &[day, value] : c.executions) {
            journal.begin(day, 24, QStringLiteral("491"), treasury);
            journal.debit(c.liability, value, QStringLiteral("Execução de contrato"));
            journal.credit(c.asset, value, QStringLiteral("Execução de contrato"));
            journal.post();
        }
    }
}

} // namespace tcecv::demo
