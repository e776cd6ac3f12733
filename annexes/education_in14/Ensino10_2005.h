#pragma once
#include "Ensino2005RestosPagos.h"

namespace tcecv::annexes {

/// Education annex X: FUNDEF restos a pagar paid in the month from the FUNDEF accounts (DESCON.TIPO 'FA'), by share with a subtotal each.
class Ensino10_2005 : public tcecv::frame::RestosPagos {
public:
    explicit Ensino10_2005(const tcecv::frame::AnnexContext &context);

    static const Kind &kind();
    static QString paymentStatement();
    static tcecv::report::ReportLayout layout() { return RestosPagos::layout(kind()); }
};

using TFrmEnsino10_2005 = tcecv::frame::AnnexWindow<Ensino10_2005>;

} // namespace tcecv::annexes
