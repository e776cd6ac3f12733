#pragma once
#include "annex_frame/AnnexContext.h"
#include "tests/support/TestDatabase.h"

namespace tcecv::testing {

template <class T> class SharedFixture;

/// An embedded database with the host schema and a small budget year (fiscal year 2008), built
/// once per test program.
///
/// Expense side (allotments of the budget proper, DESDIS EXTRA 'N'):
///   organ 01/002 "SECRETARIA DE ADMINISTRAÇÃO": unit 0100201 "GABINETE DO SECRETÁRIO" with
///   allotments 1 (10.000,00, vínculo 001/010) and 2 (5.000,00, 002/010, no movement at all);
///   unit 0100202 "DEPARTAMENTO DE PESSOAL" with allotment 3 (8.000,00, 001/020);
///   organ 01/003 "SECRETARIA DE OBRAS": unit 0100301 "DIVISÃO DE OBRAS" with allotment 4
///   (20.000,00, 002/020). Allotment 9 is extra-budget and never listed.
/// Changes (DESALD): item 1 −300,00 on 15/01, +1.000,00 on 10/02, +500,00 on 05/03, −200,00 on
///   20/03, +700,00 on 02/04; item 3 +2.000,00 on 10/03; item 4 −1.000,00 on 01/02.
/// Commitments (DESPES), vínculo as their item unless said:
///   1 OR item 1 05/02 3.000,00; 2 GL item 1 10/03 1.500,00 with vínculo 002/010;
///   3 annulment of 1 on 15/03 −400,00; 4 reserve RD item 1 10/01 2.000,00;
///   5 annulment of the reserve 4 (type OR) on 12/03 −500,00; 6 OR item 3 20/03 2.500,00;
///   7 OR item 4 10/04 999,00; 8 OR item 4 20/01 6.000,00; 9 EX item 9 01/03 100,00.
/// Liquidations and payments (DESSUB): 1/0 liquidated 20/02 1.000,00 paid 02/03; 1/1 liquidated
///   08/03 800,00 unpaid; 2/0 liquidated 25/03 1.500,00, 600,00 paid 28/03; 6/0 liquidated 22/03
///   2.500,00 paid 05/04; 8/0 liquidated 25/01 6.000,00 paid 10/02; 9/0 liquidated and paid 01/03.
///
/// Revenue side (RECDIS, forecast; RECEIT postings):
///   1 "1112.02.00.00" 50.000,00 (001/010): 01/01 1.000,00, 15/02 17.000,00, 10/03 35.000,00;
///   2 "1112.04.00.00" 10.000,00 (002/010): 20/01 500,00, 05/03 4.000,00;
///   3 "1721.01.02.00" 100.000,00 (001/020): 10/02 60.000,00, 10/03 40.000,00;
///   4 "2421.01.00.00" 30.000,00 (002/020): 20/03 35.000,00.
///   RECTAB names every level except "1110.00.00.00".
class BudgetDatabase {
public:
    static BudgetDatabase &shared();

    tcecv::db::Connection &connection() { return m_db.connection(); }

    /// A context that keeps the laid-out document, with the given vínculo texts.
    tcecv::frame::AnnexContext context(const QString &group = {}, const QString &code = {});

private:
    friend class SharedFixture<BudgetDatabase>;
    BudgetDatabase();
    TestDatabase m_db;
};

} // namespace tcecv::testing
