#pragma once
#include "Ensino2005RestosPagos.h"

namespace tcecv::annexes {

/// Education annex X-A: FUNDEF restos a pagar paid in the month from any account that is not a FUNDEF one (resources collected in the following year); it shares annex X's observation.
class Ensino10A_2005 : public tcecv::frame::RestosPagos {
public:
    explicit Ensino10A_2005(const tcecv::frame::AnnexContext &context);

    static const Kind &kind();
    static QString paymentStatement();
    static tcecv::report::ReportLayout layout() { return RestosPagos::layout(kind()); }
};

using TFrmEnsino10A_2005 = tcecv::frame::AnnexWindow<Ensino10A_2005>;

} // namespace tcecv::annexes
