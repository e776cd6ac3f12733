#pragma once
#include "annex_frame/RestosInscritos.h"

namespace tcecv::annexes {

/// Education annex XI (annual): FUNDEF commitments (items of type 'FM' and 'FO') unpaid at 31 December, with the accounts of their linkage that cover them (procedure SPX_CV_IN14_TC11).
class Ensino11_2005 : public tcecv::frame::RestosInscritos {
public:
    explicit Ensino11_2005(const tcecv::frame::AnnexContext &context);

    static const Kind &kind();
    static QString procedureStatement() { return RestosInscritos::procedureStatement(kind().procedure); }
    static tcecv::report::ReportLayout layout() { return RestosInscritos::layout(kind()); }
};

using TFrmEnsino11_2005 = tcecv::frame::AnnexWindow<Ensino11_2005>;

} // namespace tcecv::annexes
