#pragma once
#include "EnsinoPagamentos.h"

namespace tcecv::annexes {

/// Education annex II from 2006: the month's infant education payments ('EI'), accounts of type 'CE' left out.
class Ensino2_2006 : public EnsinoPagamentos {
public:
    explicit Ensino2_2006(const tcecv::frame::AnnexContext &context);

    static const Shape &shape();
    static tcecv::report::ReportLayout layout() { return EnsinoPagamentos::layout(shape()); }
};

using TFrmEnsino2_2006 = tcecv::frame::AnnexWindow<Ensino2_2006>;

} // namespace tcecv::annexes
