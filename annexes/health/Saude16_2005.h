#pragma once
#include "annex_frame/RestosInscritos.h"

namespace tcecv::annexes {

/// Health annex XVI (annual): the health commitments unpaid at 31 December, each unpaid amount
/// allocated to the positive balances of its linkage's bank accounts (procedure SPX_CV_IN14_TC16).
class Saude16_2005 : public tcecv::frame::RestosInscritos {
public:
    explicit Saude16_2005(const tcecv::frame::AnnexContext &context);

    static const Kind &kind();
    /// The procedure's rows by supplier, then commitment.
    static QString procedureStatement() { return RestosInscritos::procedureStatement(kind().procedure); }
    /// The built-in layout (a saved template replaces it).
    static tcecv::report::ReportLayout layout() { return RestosInscritos::layout(kind()); }
};

using TFrmSaude16_2005 = tcecv::frame::AnnexWindow<Saude16_2005>;

} // namespace tcecv::annexes
