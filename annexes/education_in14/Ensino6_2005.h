#pragma once
#include "annex_frame/RestosInscritos.h"

namespace tcecv::annexes {

/// Education annex VI (annual): fundamental-education commitments outside FUNDEF (items of type 'EF') unpaid at 31 December, with the accounts of their linkage that cover them (procedure SPX_CV_IN14_TC06).
class Ensino6_2005 : public tcecv::frame::RestosInscritos {
public:
    explicit Ensino6_2005(const tcecv::frame::AnnexContext &context);

    static const Kind &kind();
    static QString procedureStatement() { return RestosInscritos::procedureStatement(kind().procedure); }
    static tcecv::report::ReportLayout layout() { return RestosInscritos::layout(kind()); }
};

using TFrmEnsino6_2005 = tcecv::frame::AnnexWindow<Ensino6_2005>;

} // namespace tcecv::annexes
