#pragma once
#include "annex_frame/AnnexForm.h"

namespace tcecv::annexes {

/// Health annex XVI (annual): the health commitments unpaid at 31 December, each unpaid amount
/// allocated to the positive balances of its linkage's bank accounts (procedure SPX_CV_IN14_TC16).
class Saude16_2005 : public tcecv::frame::Annex {
public:
    explicit Saude16_2005(const tcecv::frame::AnnexContext &context);

    tcecv::dataset::ClientDataset &QREMPENHOS = dataset();

    /// The procedure's rows by supplier, then commitment; a split commitment's rows in the order
    /// the procedure allocated them (accounts ascending, the uncovered remainder last).
    static QString procedureStatement();

    /// The built-in layout (a saved template replaces it).
    static tcecv::report::ReportLayout layout();

protected:
    void compute() override;
};

using TFrmSaude16_2005 = tcecv::frame::AnnexWindow<Saude16_2005>;

} // namespace tcecv::annexes
