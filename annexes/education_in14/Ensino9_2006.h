#pragma once
#include "EnsinoPagamentos.h"

namespace tcecv::annexes {

/// Education annex IX from 2006: the month's other FUNDEF payments in fundamental education ('FO'), every account.
class Ensino9_2006 : public EnsinoPagamentos {
public:
    explicit Ensino9_2006(const tcecv::frame::AnnexContext &context);

    static const Shape &shape();
    static tcecv::report::ReportLayout layout() { return EnsinoPagamentos::layout(shape()); }
};

using TFrmEnsino9_2006 = tcecv::frame::AnnexWindow<Ensino9_2006>;

} // namespace tcecv::annexes
