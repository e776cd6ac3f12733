#pragma once
#include "Ensino2005RestosPagos.h"

namespace tcecv::annexes {

/// Education annex V: education restos a pagar (outside FUNDEF) paid in the month from the accounts of resources collected in the following year (DESCON.TIPO 'ED').
class Ensino5_2005 : public tcecv::frame::RestosPagos {
public:
    explicit Ensino5_2005(const tcecv::frame::AnnexContext &context);

    static const Kind &kind();
    static QString paymentStatement();
    static tcecv::report::ReportLayout layout() { return RestosPagos::layout(kind()); }
};

using TFrmEnsino5_2005 = tcecv::frame::AnnexWindow<Ensino5_2005>;

} // namespace tcecv::annexes
