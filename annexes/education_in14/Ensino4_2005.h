#pragma once
#include "Ensino2005RestosPagos.h"

namespace tcecv::annexes {

/// Education annex IV: education restos a pagar (outside FUNDEF) paid in the month from the education accounts of own resources (DESCON.TIPO 'EA').
class Ensino4_2005 : public tcecv::frame::RestosPagos {
public:
    explicit Ensino4_2005(const tcecv::frame::AnnexContext &context);

    static const Kind &kind();
    static QString paymentStatement();
    static tcecv::report::ReportLayout layout() { return RestosPagos::layout(kind()); }
};

using TFrmEnsino4_2005 = tcecv::frame::AnnexWindow<Ensino4_2005>;

} // namespace tcecv::annexes
