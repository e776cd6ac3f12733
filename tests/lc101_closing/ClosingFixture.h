#pragma once
#include "annexes/lc101/trial_balance/ClosingEntries.h"
#include "tests/support/TestDatabase.h"
#include <QDate>
#include <QString>

namespace tcecv::testing {

template <class T> class SharedFixture;

/// One embedded database with the host schema for every test of the program (fiscal year
/// 2008 in CADCLI unless a fixture replaces it); each test loads its own rows.
class ClosingFixture {
public:
    static ClosingFixture &shared();

    tcecv::db::Connection &connection() { return m_db.connection(); }

    /// Empties the tables the closing reads, puts back CADCLI 2008 and runs `script`.
    void load(const QString &script);

private:
    friend class SharedFixture<ClosingFixture>;
    ClosingFixture();
    TestDatabase m_db;
};

/// An INSERT of one journal posting ("dd/mm/yyyy" date, amounts as SQL numbers).
QString condia(const QString &balco, const QString &date, const QString &debit, const QString &credi, int ie,
               const QString &vingrupo = QStringLiteral("001"), const QString &vincodigo = QStringLiteral("010"));

/// The closing entries on the shared database, writing to `copy`, with the vínculo prefixes.
tcecv::annexes::lc101::ClosingEntries closing(tcecv::annexes::lc101::JournalCopy &copy, const QString &group = {},
                                              const QString &code = {});

} // namespace tcecv::testing
