#pragma once
#include "annex_frame/AnnexContext.h"
#include "tests/support/TestDatabase.h"

namespace tcecv::testing {

template <class T> class SharedFixture;

/// An embedded database of fiscal year 2007 with the host schema, the program's procedures and a
/// small hand-made year, built once per test program.
///
/// Works (annex 25), allotment 10 of 4.4.90.51.00 (12.361.0010.1001), 11 of 4.4.90.52.00:
///   nempg 3  OR 1.000,00 "Pavimentação de ruas (Bairro Centro) - etapa 2", INCORPA 'N', 005/501
///   nempg 1  ES 500,00 - 100,00 "Muro da escola", INCORPA null, 005/502
///   nempg 2  GL 300,00 cancelled in full; nempg 4 OR 700,00 INCORPA 'S'; nempg 5 RD 50,00;
///   nempg 6  OR 80,00 on allotment 11; nempg 7 OR 250,00 "Praça )fechada( (Vila Nova)", 006/501
/// Agreements (annex 38), received through revenue codes 176... and 247...:
///   007/001 1.000,00, five allotments, received 300 + 100 (999 under another code)
///   008/001 500,00, no allotment, nothing received; 009/001 200,00 received in full;
///   009/002 100,00 received 150,00; 009/003 of type 'XX'; 010/001 without an amount
/// Warehouse (annex 13), destination 000000003 unless told:
///   Arroz KG: 2 Feb in 10 for 100,00; 1 Mar out 4 at 44,00; an item of no requisition in 1.000
///   Borracha UN: 1 Apr out 3 at 30,00      Caneta UN: in 5 for 50,00, out 5 at 70,00
///   Detergente FR: dated 10 Jul, DTPAG 20 Jun, in 2 for 7,00
///   Esponja UN: 30 Jun in 5 for 0,00, destination 000000012
/// Ledger (annex 24's store), 333 accounts; CONDIA.TITCO widened to 60 as some hosts have it:
///   333101 "Ações Cia Saneamento" 005/001: opening 500; 10 Mar D 200; 10 May C 50
///   333102 "Cotas de fundo" 005/001: 1 Feb D 80
///   333103 a 52-character title, 005/002: opening 1.000; 1 Apr C 100
///   333104 "Debêntures" 006/002: opening 300      321101: D 999 (not a security)
class SecuritiesDatabase {
public:
    static SecuritiesDatabase &shared();

    tcecv::db::Connection &connection() { return m_db.connection(); }

    /// A context that keeps the laid-out document.
    tcecv::frame::AnnexContext context(const QString &group = {}, const QString &code = {});

private:
    friend class SharedFixture<SecuritiesDatabase>;
    SecuritiesDatabase();
    TestDatabase m_db;
};

} // namespace tcecv::testing
