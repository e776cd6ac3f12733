#pragma once
#include "annex_frame/AnnexContext.h"
#include "tests/support/TestDatabase.h"

namespace tcecv::testing {

template <class T> class SharedFixture;

/// An embedded database with the host schema and a small year of payments (fiscal year 2008,
/// a leap year), built once per test program and dropped when its tests end.
///
/// Commitments (DESPES) and what pays them (DESSUB, the order's cheques in CHEQORD):
///   1 OR 101 ACME, item 10 (budget), vínculo 001/010: 05/03 sub 0 100,00 (order 1001, cheque
///     000120) and sub 3 50,50 (order 1002, cheque 000110, no liquidation row); 01/01 sub 1
///     111,11 (order 901).
///   2 GL 102 BETA, item 10, vínculo 002/010: 10/03 sub 0 1.234,56 and commitment 3 on the same
///     order 1003 (cheques 000299 534,56 and 000300 1.000,00); 31/03 sub 2 10,00 (order 1005,
///     cheque 000400); 02/01 sub 3 22,22 (order 902).
///   3 EX 201 GAMA, item 20 (extra-budget), vínculo 001/020: 10/03 sub 0 300,00 (order 1003);
///     01/04 sub 1 99,00 (order 1006).
///   4 OR 301 ACME, item 30 (prior year, allotment 3211…), vínculo 002/020: 20/03 sub 1 80,00
///     (order 1004, no cheques); 29/02 sub 2 5,00 (order 950).
///   5 OR 501, creditor 99 that DESFOR lacks, item 10, vínculo 001/010: 15/03 sub 0 12,34.
/// May has no payment.
class PaymentsDatabase {
public:
    static PaymentsDatabase &shared();

    tcecv::db::Connection &connection() { return m_db.connection(); }

    /// A context that keeps the laid-out document, with the given vínculo texts.
    tcecv::frame::AnnexContext context(const QString &group = {}, const QString &code = {});

private:
    friend class SharedFixture<PaymentsDatabase>;
    PaymentsDatabase();
    TestDatabase m_db;
};

} // namespace tcecv::testing
