#pragma once
#include "EnsinoPagamentos.h"

namespace tcecv::annexes {

/// Education annex III A: the month's fundamental education payments ('EF' or subfunction '362'), accounts of type 'CE' left out.
class Ensino3A_2006 : public EnsinoPagamentos {
public:
    explicit Ensino3A_2006(const tcecv::frame::AnnexContext &context);

    static const Shape &shape();
    static tcecv::report::ReportLayout layout() { return EnsinoPagamentos::layout(shape()); }
};

using TFrmEnsino3A_2006 = tcecv::frame::AnnexWindow<Ensino3A_2006>;

} // namespace tcecv::annexes
