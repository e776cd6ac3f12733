#pragma once
#include "annex_frame/AnnexContext.h"
#include "tests/support/TestDatabase.h"

namespace tcecv::testing {

template <class T> class SharedFixture;

/// An embedded database of fiscal year 2007 with the host schema, the program's procedures and a
/// small hand-made year, built once per test program.
///
/// Personnel (annex 20), vínculo 001/000 unless told; bodies in TABORGAO: 01/002, 02/001.
///   allotments: 1 (01/002, 3.1.90.11), 2 (01/002, 3.1.91.13), 3 (02/001, 3.1.90.11, no expense),
///               4 (01/009, ledger 323601, vínculo 002/000: organ missing from TABORGAO),
///               5 (01/003, 3.3.90.30: not personnel)
///   commitments: 1 on 1 Jan 100,00 (fic. 1); 2 on 15 Jan 200,00 (1); 3 on 10 Mar 300,00 (2);
///                4 reserve on 20 Mar 1.000,00 (1); 5 on 21 Mar 50,00 derived from 4 (1);
///                6 on 5 Mar 70,00 (4); 7 on 5 Mar 999,00 (5); 8 on 2 Apr 9,00 (1)
///   payments: of 1 on 1 Jan 100,00; of 2 on 5 Mar 150,00; of 5 on 25 Mar 50,00; of 6 on 6 Mar 70,00
/// Ledger (annexes 22 and 23), in CONDIA, vínculo 001/001 unless told:
///   313101 opening 500; 10 Mar D 200; 5 Jun C 300; 1 Aug D 100 (vínculo 002/001)
///   313102 opening 300; 2 Jan C 50          313103 1 Feb D 100; 2 Feb C 100
///   313104 opening 800 only                 313105 in the chart, no entries
///   331101 opening 1.000; D 200 "Aquisição"; D 50 "(ieo)"; C 30 "(IEO) doação"; C 20 no text;
///          C 10 "(IEO)"; D 5 "" (vínculo 002/001)
///   332101 D 100 "(IEO)"; C 40 "Recebimento"
///   332102 opening 500; D 70 "Inscrição"; C 30 "(IEO)"; C 20 "Cobrança"
///   321101 D 999 (neither annex)
class AnnualDatabase {
public:
    static AnnualDatabase &shared();

    tcecv::db::Connection &connection() { return m_db.connection(); }

    /// A context that keeps the laid-out document.
    tcecv::frame::AnnexContext context(const QString &group = {}, const QString &code = {}, bool reserveEnters = true);

private:
    friend class SharedFixture<AnnualDatabase>;
    AnnualDatabase();
    TestDatabase m_db;
};

} // namespace tcecv::testing
