#pragma once
#include "Random.h"
#include <QDate>
#include <QString>
#include <vector>

namespace tcecv::demo {

class Journal;

/// The memorandum control of the contracts signed in the year: each contract has its own pair
/// of accounts in the compensated system (19.... "a executar", 29.... "em execução"), debited
/// and credited when it is signed and reversed as it is carried out. The chart grows with the
/// municipality, as real charts do.
class ContractControl {
public:
    struct Account { QString balco; QString title; char nature; };

    ContractControl(int year, int scale, Random random);

    /// The chart's accounts for the contracts, summary accounts included.
    const std::vector<Account> &accounts() const { return m_accounts; }
    /// Signing and execution entries (entry type 24), balanced, on the treasury linkage.
    void post(Journal &journal) const;
    /// Contracts controlled.
    int contracts() const { return int(m_contracts.size()); }

private:
    struct Contract {
        QString asset, liability;
        QDate signedOn;
        qint64 amount = 0;
        std::vector<std::pair<QDate, qint64>> executions;
    };
    std::vector<Account> m_accounts;
    std::vector<Contract> m_contracts;
};

} // namespace tcecv::demo
