#pragma once
#include "annex_frame/AnnexContext.h"
#include "tests/support/TestDatabase.h"

namespace tcecv::testing {

template <class T> class SharedFixture;

/// An embedded database with the host schema and a small ledger of fiscal year 2008, built
/// once per test program.
///
/// Chart (CONPLA): 100000, 110000, 111000, 111010 Caixa, 111011 Banco (debit nature);
/// 200000, 210000, 211101 Fornecedores (credit nature); 300000, 310000, 311101, 311102 (debit).
/// Journal (CONDIA), vínculo 001/000 unless told:
///   01/01 ie 1  111011 D 1.000,00 / 211101 C 1.000,00 (opening)
///   15/01       111010 D 50,00    / 111011 C 50,00
///   20/02       311102 D 300,00   / 311102 C 300,00 (cancels out before March)
///   05/03       111011 D 20,00    / 999901 C 20,00 (not in the chart; vínculo 002/000)
///   05/03       100000 D 5,00     / 111011 C 5,00 (the class's own code)
///   10/03       211101 D 1.500,00 / 111011 C 1.500,00 (a credit account turns debit)
///   10/03       batch header: no account
///   10/06       311101 D 70,00    / 111011 C 70,00 (after March)
///   31/12 ie 34, 35, 36: 311101 C 70,00 / 111011 D 70,00 each (the journal's own closing)
class LedgerDatabase {
public:
    static LedgerDatabase &shared();

    tcecv::db::Connection &connection() { return m_db.connection(); }

    /// A context that keeps the laid-out document, with the given vínculo texts.
    tcecv::frame::AnnexContext context(const QString &group = {}, const QString &code = {});

private:
    friend class SharedFixture<LedgerDatabase>;
    LedgerDatabase();
    TestDatabase m_db;
};

} // namespace tcecv::testing
