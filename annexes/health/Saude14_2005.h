#pragma once
#include "SaudeRestosPagos.h"

namespace tcecv::annexes {

/// Health annex XIV: restos a pagar paid in the month from the health accounts of own
/// resources (DESCON.TIPO 'SA').
class Saude14_2005 : public SaudeRestosPagos {
public:
    explicit Saude14_2005(const tcecv::frame::AnnexContext &context);

    static const Kind &kind();
    static tcecv::report::ReportLayout layout() { return SaudeRestosPagos::layout(kind()); }
};

using TFrmSaude14_2005 = tcecv::frame::AnnexWindow<Saude14_2005>;

} // namespace tcecv::annexes
