#pragma once
#include "SaudeRestosPagos.h"

namespace tcecv::annexes {

/// Health annex XV: restos a pagar paid in the month from the accounts of resources collected
/// in the following year (DESCON.TIPO 'SD').
class Saude15_2005 : public SaudeRestosPagos {
public:
    explicit Saude15_2005(const tcecv::frame::AnnexContext &context);

    static const Kind &kind();
    static tcecv::report::ReportLayout layout() { return SaudeRestosPagos::layout(kind()); }
};

using TFrmSaude15_2005 = tcecv::frame::AnnexWindow<Saude15_2005>;

} // namespace tcecv::annexes
